// The level's lost-connection handling in an online room: it removes itself in offline play,
// asks exit-or-rejoin when the connection goes, and a rejoin brings the player back as the
// same actor.
#include <gtest/gtest.h>

#include "foundation/ConfirmationPanel.h"
#include "foundation/PlayTypeManager.h"
#include "online/NetWorkGamePlayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/netview/NetworkService.h"
#include "platform/ui/Text.h"
#include "scenes/DialogRoots.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {
namespace {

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
    options.playerTtlMs = 60000;
    options.emptyRoomTtlMs = 60000;
    ASSERT_TRUE(client().CreateRoom("level", options));
    ASSERT_TRUE(Until([&] { return client().InRoom(); }));
  }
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

}  // namespace
}  // namespace TeamplateGame::test
