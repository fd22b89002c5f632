// The level's lost-connection handling in an online room: it removes itself in offline play,
// asks exit-or-rejoin when the connection goes, and a rejoin brings the player back as the
// same actor.
#include <gtest/gtest.h>

#include "foundation/ConfirmationPanel.h"
#include "foundation/PlayTypeManager.h"
#include "gameplay/GamePlayManager.h"
#include "online/CarNetworkSync.h"
#include "online/NetWorkGamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/net/Recorder.h"
#include "platform/netview/NetworkService.h"
#include "platform/netview/NetworkView.h"
#include "platform/ui/Text.h"
#include "scenes/DialogRoots.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {
namespace {

// Plays a lost connection through with a real client, the game's dialogs and the level's cars.
// SetUp stops at a connected client, so a test chooses the play type, enters a room and then calls
// Made, in that order, because the handler decides in its first frames whether to stay. The rejoin
// tests then disconnect, wait for the confirmation panel and answer it. The car test adds a level
// that spawns the car and a second member, whose view of the room shows what others are left
// holding.
constexpr const char* kCar = "Cars/TestCar";

// Decides how the level below spawns its car: a networked one while the client is connected and in
// a room, else a plain local one. Having no network service counts as not connected.
bool InConnectedRoom() {
  auto* network = platform::FindService<platform::netview::NetworkService>();
  return network && network->Client().InRoom() && network->Client().IsConnected();
}

class NetWorkGamePlayManagerTest : public LocalizationTest {
 protected:
  void SetUp() override {
    Choose(Languages::English);
    Manager(
        DatabaseJson({WordJson("Disconnected__Message", {{3, "Connection lost"}}),
                      WordJson("Exit_SetText", {{3, "Exit"}}), WordJson("Rejoin_SetText", {{3, "Rejoin"}})}));
    play_ = platform::GameObject::Create("PlayType")->AddComponent<PlayTypeManager>();
    roots_ = BuildDialogRoots();
    ASSERT_TRUE(network().Connect());
    ASSERT_TRUE(Until([&] { return client().IsConnected(); }));
  }
  platform::netview::NetworkService& network() {
    return engine_.Service<platform::netview::NetworkService>();
  }
  platform::net::RoomClient& client() { return network().Client(); }
  bool Until(const std::function<bool()>& done) {
    return world_.StepUntil([&] {
      client().Service(1);
      return done();
    });
  }
  void EnterRoom() {
    platform::net::RoomOptions options;
    // The player is the only member, so a rejoin needs both times: one keeps the player's place,
    // the other keeps the room while nobody is connected.
    options.playerTtlMs = 60000;
    options.emptyRoomTtlMs = 60000;
    ASSERT_TRUE(client().CreateRoom("level", options));
    ASSERT_TRUE(Until([&] { return client().InRoom(); }));
  }
  // Gives null when the handler has removed itself. Two frames let it start and let a destroy take
  // effect; after that the old pointer is compared but not followed, as the object may be gone.
  NetWorkGamePlayManager* Made() {
    auto* manager = platform::GameObject::Create("NetWork")->AddComponent<NetWorkGamePlayManager>();
    Frames(2);
    return platform::FindObjectOfType<NetWorkGamePlayManager>() == manager ? manager : nullptr;
  }

  PlayTypeManager* play_ = nullptr;
  DialogRoots roots_;
};

TEST_F(NetWorkGamePlayManagerTest, OutsideAnOnlineRoomItRemovesItself) {
  struct Case {
    const char* name;
    bool room;
    Playtype type;
  };
  // Online type and room are both needed to stay, and these cases lack one or both. The room, once
  // entered, is not left again, so the cases without a room have to come first.
  const Case cases[] = {{"offline free play", false, Playtype::FreePlayType},
                        {"online type but no room", false, Playtype::OnlineType},
                        {"a room but a challenge", true, Playtype::ChalengeType}};
  for (const Case& c : cases) {
    if (c.room && !client().InRoom()) EnterRoom();
    play_->CurrentPlayType(c.type);
    EXPECT_EQ(Made(), nullptr) << c.name;
  }
  client().Disconnect();
  Frames(2);
  EXPECT_FALSE(roots_.confirmation->IsShown()) << "a later disconnect shows nothing";
}

TEST_F(NetWorkGamePlayManagerTest, ALostConnectionAsksExitOrRejoinAndRejoinComesBackAsTheSameActor) {
  play_->CurrentPlayType(Playtype::OnlineType);
  EnterRoom();
  NetWorkGamePlayManager* manager = Made();
  ASSERT_NE(manager, nullptr);
  const std::int32_t actor = network().LocalActor();
  client().Disconnect();
  ASSERT_TRUE(Until([&] { return roots_.confirmation->IsShown(); }));
  EXPECT_EQ(roots_.confirmation->msgText->text(), "Connection lost");
  EXPECT_EQ(roots_.confirmation->yesText->text(), "Exit");
  EXPECT_EQ(roots_.confirmation->noText->text(), "Rejoin");
  roots_.confirmation->AnswerNo();
  EXPECT_TRUE(manager->Rejoining());
  ASSERT_TRUE(Until([&] { return client().InRoom(); }));
  EXPECT_EQ(network().LocalActor(), actor);
  EXPECT_FALSE(manager->Rejoining());
}

// After a rejoin the player drives exactly one car, and the room holds exactly one of theirs.
TEST_F(NetWorkGamePlayManagerTest, ARejoinLeavesThePlayerExactlyOneCar) {
  platform::Resources::Register(kCar, [] {
    platform::GameObject* car = platform::GameObject::Create(kCar);
    car->AddComponent<platform::netview::NetworkView>();
    car->AddComponent<CarNetworkSync>();
    return car;
  });
  // TheSameCar means the same object and the same id. TheRoomsCopy fixes the id alone, since the
  // object may have been built again. ANewCar asks for a network id and for the first object to be
  // gone.
  enum class Keeps { TheSameCar, TheRoomsCopy, ANewCar };
  struct Case {
    const char* name;
    std::function<void(GamePlayManager&)> whileAway;  // after the connection went
    std::function<void(GamePlayManager&)> before;     // in the room, before it went
    Keeps keeps;
  };
  // The first function runs while away, the second while still in the room, and an empty one is
  // skipped. A car destroyed while away is still in the room's state and comes back with its id;
  // destroyed before the loss, it leaves the room as well, so the level has to spawn another.
  const Case cases[] = {
      {"nothing happened meanwhile", {}, {}, Keeps::TheSameCar},
      {"a car made locally meanwhile",
       [](GamePlayManager& level) { level.CreateCarPlayerCar(); },
       {},
       Keeps::TheRoomsCopy},
      {"the car went locally meanwhile",
       [](GamePlayManager& level) { platform::Destroy(level.CurrentCar()); },
       {},
       Keeps::TheRoomsCopy},
      {"the room's car went before",
       {},
       [](GamePlayManager& level) { platform::Destroy(level.CurrentCar()); },
       Keeps::ANewCar},
  };
  play_->CurrentPlayType(Playtype::OnlineType);
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string room = "level" + std::to_string(round++);
    platform::net::RoomOptions options;
    // No time for an empty room is set, as the watcher stays in it while the player is away.
    options.playerTtlMs = 60000;
    ASSERT_TRUE(client().CreateRoom(room, options));
    ASSERT_TRUE(Until([&] { return client().InRoom(); }));
    // Another member, who must never see two of the player's cars.
    platform::net::test::Peer watcher(client().Settings(), "Watcher");
    const auto both = [&](const std::function<bool()>& done) {
      return Until([&] {
        watcher.client.Service(1);
        return done();
      });
    };
    ASSERT_TRUE(watcher.client.ConnectUsingSettings());
    ASSERT_TRUE(both([&] { return watcher.client.IsConnected(); }));
    ASSERT_TRUE(watcher.client.JoinRoom(room));
    ASSERT_TRUE(both([&] { return watcher.client.InRoom(); }));

    platform::GameObject* spawn = platform::GameObject::Create("Spawn");
    auto* level = platform::GameObject::Create("Level")->AddComponent<GamePlayManager>();
    level->CarReference = {spawn};
    // The spawn point and this function are set before Made, whose frames let the level spawn its
    // first car.
    level->spawnCar = [](const platform::Transform& at) {
      return InConnectedRoom()
                 ? platform::netview::NetworkInstantiate(kCar, at.Position(), at.Rotation(), 0, {})
                 : platform::Instantiate(kCar, at.Position(), at.Rotation());
    };
    NetWorkGamePlayManager* manager = Made();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(level->CurrentCar(), nullptr);
    const std::int32_t actor = network().LocalActor();
    const std::int32_t first = level->CurrentCar()->GetComponent<platform::netview::NetworkView>()->ViewId();
    ASSERT_NE(first, 0);
    // A Ref turns false once its object is destroyed, so it can still be asked after the car is
    // gone, where a raw pointer could not.
    const platform::Ref<platform::GameObject> firstCar = level->CurrentCar()->GetRef();
    if (c.before) {
      c.before(*level);
      Frames(1);
    }

    client().Disconnect();
    ASSERT_TRUE(Until([&] { return roots_.confirmation->IsShown(); }));
    if (c.whileAway) {
      c.whileAway(*level);
      Frames(1);
    }
    roots_.confirmation->AnswerNo();
    ASSERT_TRUE(both([&] { return client().InRoom() && !manager->Rejoining(); }));
    Frames(2);

    // Passing true takes in inactive objects, so a spare car that was merely hidden would be
    // counted too.
    const auto cars = platform::FindObjectsOfType<CarNetworkSync>(true);
    ASSERT_EQ(cars.size(), 1u) << "exactly one car here";
    platform::GameObject* driven = level->CurrentCar();
    ASSERT_EQ(driven, &cars.front()->gameObject()) << "and it is the one the player drives";
    const std::int32_t id = driven->GetComponent<platform::netview::NetworkView>()->ViewId();
    switch (c.keeps) {
      case Keeps::TheSameCar:
        EXPECT_EQ(driven, firstCar.Get());
        EXPECT_EQ(id, first);
        break;
      case Keeps::TheRoomsCopy:
        EXPECT_EQ(id, first) << "the car the room kept, not a new one";
        break;
      case Keeps::ANewCar:
        EXPECT_NE(id, 0);
        EXPECT_FALSE(firstCar) << "a new car, as the room kept none";
        break;
    }
    const auto theirs = [&] {
      int count = 0;
      for (const auto& [view, object] : watcher.client.CurrentRoom()->objects) count += object.owner == actor;
      return count;
    };
    // The wait comes first, so that the count is not made before the watcher has heard of the
    // driven car. The count goes by the actor number from before the loss, in the watcher's own
    // copy of the room.
    ASSERT_TRUE(both([&] { return watcher.client.CurrentRoom()->objects.count(id) == 1; }));
    EXPECT_EQ(theirs(), 1) << "nobody holds two of the player's cars";

    // The round's objects go while the client is still in the room. The wait for the master at the
    // end matters because the next round creates a room straight away.
    platform::Destroy(&level->gameObject());
    platform::Destroy(&manager->gameObject());
    platform::Destroy(driven);
    Frames(1);
    ASSERT_TRUE(client().LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return client().State() == platform::net::ClientState::ConnectedToMaster; }));
  }
}

}  // namespace
}  // namespace TeamplateGame::test
