// The on-foot character in a room, with this engine's client and other clients on one server:
// the character manager makes one for the whole room in online play, the owner's shown state
// reaches every copy through the call and the stream (a late joiner's copy too), copies walk
// and glide from the streamed pose, and a call from anyone but the owner is refused.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/PlayTypeManager.h"
#include "gameplay/controls/CharacterDataManager.h"
#include "online/TpsNetwork.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/net/Recorder.h"
#include "platform/netview/NetworkService.h"
#include "platform/netview/NetworkView.h"
#include "platform/netview/ViewStream.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame::test {
namespace {

using namespace platform;

// Built like the level's character: it starts hidden, as the player starts in the car.
constexpr const char* kInCar = "TestWalker";
// One that starts shown.
constexpr const char* kOnFoot = "TestWalkerOnFoot";

// Walker templates are registered, then made either by this engine's client or by a second client,
// peer_, to test both the owner's side and the copy's side of TpsNetwork. SetUp leaves this client
// alone in a room with the peer connected outside it; tests that need both call Join. The peer
// runs no character components: it sends hand-built stream values and calls, and its log shows
// what the room was told. The later tests go through CharacterDataManager, which decides whether a
// character belongs to the room at all.
void RegisterWalker(const char* path, bool startsShown) {
  // The factory runs later, each time the template is created, and keeps path as a bare pointer,
  // so the text must live that long; the constants above do.
  Resources::Register(path, [path, startsShown] {
    GameObject* walker = GameObject::Create(path);
    walker->AddComponent<CharacterMotor>();
    walker->AddComponent<CharacterInput>();
    walker->AddComponent<netview::NetworkView>();
    // The starting state is set inside the factory, so it is in place before the view gets its id
    // and the character is hidden or shown.
    walker->AddComponent<TpsNetwork>()->isActive = startsShown;
    return walker;
  });
}

// The part of the streamed state that the tests vary; the remaining values are fixed in PeerSends.
struct Pose {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
};

class TpsNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both templates are registered before any client can create a character, since a creation
    // request carries just the template's name.
    RegisterWalker(kInCar, false);
    RegisterWalker(kOnFoot, true);
    ASSERT_TRUE(service().Connect());
    ASSERT_TRUE(Until([&] { return client().IsConnected(); }));
    ASSERT_TRUE(client().CreateRoom("walk", {}));
    ASSERT_TRUE(Until([&] { return client().InRoom(); }));
    peer_ = std::make_unique<net::test::Peer>(client().Settings(), "Bo");
    ASSERT_TRUE(peer_->client.ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return peer_->client.IsConnected(); }));
  }
  void Join() {
    ASSERT_TRUE(peer_->client.JoinRoom("walk"));
    // Waits for both sides: the peer must be in, and this client must list it as the second
    // player.
    ASSERT_TRUE(Until([&] { return peer_->client.InRoom() && client().PlayerList().size() == 2; }));
  }
  netview::NetworkService& service() { return world_.engine().Service<netview::NetworkService>(); }
  net::RoomClient& client() { return service().Client(); }
  // The second client is not part of the engine world, so it is serviced by hand in each round of
  // the wait; the null check covers the waits made before it exists.
  bool Until(const std::function<bool()>& done) {
    return world_.StepUntil([&] {
      client().Service(1);
      if (peer_) peer_->client.Service(1);
      return done();
    });
  }
  std::int32_t PeerCreates(const char* path) {
    return peer_->client.Instantiate(path, {1, 0, 1}, {0, 0, 0, 1}, 0, {});
  }
  // The peer's character as this client sees it.
  GameObject& TheirCharacter(const char* path = kInCar) {
    const std::int32_t id = PeerCreates(path);
    // The peer has its id at once, but the copy exists here only after the creation message
    // arrives.
    EXPECT_TRUE(Until([&] { return service().FindView(id) != nullptr; }));
    return service().FindView(id)->gameObject();
  }
  bool PeerSends(std::int32_t view, bool active, Pose pose) {
    // The values carry no names, so their order is the contract with the reader: shown state,
    // position, rotation, velocity, then two flags. Adding or moving one in TpsNetwork means
    // changing this list too.
    netview::ViewStream out;
    out.Send(net::Value(active));
    out.Send(pose.position);
    out.Send(glm::quat(1, 0, 0, 0));
    out.Send(pose.velocity);
    out.Send(net::Value(true));
    out.Send(net::Value(false));
    return peer_->client.SendState(view, out.TakeValues());
  }
  // The peer streams its character once; returns when this client has read it.
  void PeerStreams(GameObject& copy, bool active, Pose pose) {
    ASSERT_TRUE(PeerSends(copy.GetComponent<netview::NetworkView>()->ViewId(), active, pose));
    auto* tps = copy.GetComponent<TpsNetwork>();
    // Arrival is recognised by the values themselves, so a pose must differ from the one before in
    // velocity or shown state; otherwise the wait ends before the new one is read.
    ASSERT_TRUE(Until([&] { return tps->RemoteVelocity() == pose.velocity && tps->isActive == active; }));
  }
  // The last "ActiveCharacter" the peer was sent for `view`, with its sender.
  const net::RemoteCallInfo* LastCallSeenByPeer(std::int32_t view) const {
    const net::RemoteCallInfo* last = nullptr;
    for (const net::RemoteCallInfo& call : peer_->log.calls)
      if (call.viewId == view && call.method == TpsNetwork::kActiveCall) last = &call;
    return last;
  }

  platform::test::HeadlessWorld world_{{.physics = true}};
  std::unique_ptr<net::test::Peer> peer_;
};

TEST_F(TpsNetworkTest, TheOwnerDrivesItsCharacterAndShowsOrHidesItForEveryoneThroughTheCall) {
  Join();
  GameObject* mine = service().Instantiate(kInCar, {0, 0, 0}, {0, 0, 0, 1}, 0, {});
  ASSERT_NE(mine, nullptr);
  auto* tps = mine->GetComponent<TpsNetwork>();
  // The view id is the same number on every client, which lets the peer's log be searched for this
  // character.
  const std::int32_t view = mine->GetComponent<netview::NetworkView>()->ViewId();
  EXPECT_TRUE(tps->isMine);
  EXPECT_TRUE(mine->GetComponent<CharacterInput>()->Enabled());
  EXPECT_TRUE(mine->GetComponent<CharacterMotor>()->Enabled());
  EXPECT_TRUE(mine->Name().ends_with(std::to_string(view)));
  EXPECT_FALSE(mine->ActiveSelf()) << "it starts hidden, as offline";
  // Waiting for this first call also keeps it from being mistaken for the answer to the change
  // made below.
  ASSERT_TRUE(Until([&] { return LastCallSeenByPeer(view) != nullptr; }))
      << "the room is told it starts hidden";
  EXPECT_EQ(LastCallSeenByPeer(view)->args, net::Array{net::Value(false)});

  // The owner goes through the room like everyone else, so its own character is awaited here
  // rather than checked straight after the call.
  tps->SetActiveCharacter(true);
  ASSERT_TRUE(Until([&] { return mine->ActiveSelf(); })) << "the call comes back to its sender too";
  EXPECT_TRUE(tps->isActive);
  ASSERT_TRUE(Until([&] {
    // No null check is needed: the earlier wait found a call for this view, and the log only
    // grows.
    const net::RemoteCallInfo* call = LastCallSeenByPeer(view);
    return call->args == net::Array{net::Value(true)} && call->sender == service().LocalActor();
  }));
}

// The copy is first shown by the stream, then sent the same hide call twice, from this client and
// from the owner. Only the sender differs, so the different outcomes show that ownership decides.
TEST_F(TpsNetworkTest, ACopyFollowsTheStreamAndObeysOnlyItsOwner) {
  Join();
  GameObject& copy = TheirCharacter();
  auto* tps = copy.GetComponent<TpsNetwork>();
  EXPECT_TRUE(tps->IsCopy());
  EXPECT_FALSE(copy.GetComponent<CharacterInput>()->Enabled()) << "nobody here steers their character";
  EXPECT_FALSE(copy.GetComponent<CharacterMotor>()->Enabled()) << "its own motor would fight the stream";
  EXPECT_FALSE(copy.ActiveSelf()) << "a copy starts as the template does until its owner says otherwise";

  PeerStreams(copy, true, {{4, 0, 3}, {2, 0, 0}});
  EXPECT_TRUE(copy.ActiveSelf());
  // The copy was created at (1, 0, 1). Its first shown pose is taken exactly, with no glide from
  // there.
  EXPECT_EQ(copy.transform().Position(), glm::vec3(4, 0, 3)) << "shown where its owner is";
  EXPECT_TRUE(tps->RemoteGrounded()) << "the walk state comes after the shown state";

  const std::int32_t view = copy.GetComponent<netview::NetworkView>()->ViewId();
  // This client sends to everyone, itself included, so the refusal has to happen where the call is
  // received.
  ASSERT_TRUE(copy.GetComponent<netview::NetworkView>()->Call(TpsNetwork::kActiveCall, net::RpcTarget::All,
                                                              {net::Value(false)}));
  world_.Step(10);
  EXPECT_TRUE(copy.ActiveSelf()) << "a call from someone who does not own the character is refused";

  ASSERT_TRUE(
      peer_->client.RemoteCall(view, TpsNetwork::kActiveCall, net::RpcTarget::All, {net::Value(false)}));
  ASSERT_TRUE(Until([&] { return !copy.ActiveSelf(); }));
}

TEST_F(TpsNetworkTest, ACopyGlidesAlongTheStreamForAQuarterSecondAndJumpsWhenFarBehind) {
  Join();
  GameObject& copy = TheirCharacter();
  // The first pose sets a known start at the origin with no speed; the shown state changes with
  // it, so its arrival can be recognised although the velocity is zero.
  PeerStreams(copy, true, {{0, 0, 0}, {0, 0, 0}});
  ASSERT_EQ(copy.transform().Position(), glm::vec3(0, 0, 0));

  struct Case {
    const char* name;
    float ahead;  // metres the owner is ahead along x
    bool jumps;
  };
  // Traced through: from 0 the owner is at 2 with speed 1, and the copy ends near 2.25. From there
  // the owner is at 12.25 with speed 3.25, and the copy ends near 13.06.
  const Case cases[] = {{"two metres behind glides", 2.0f, false}, {"ten metres behind jumps", 10.0f, true}};
  float from = 0.0f;
  for (const Case& c : cases) {
    const float to = from + c.ahead;
    // The speed is built from the starting point so that it differs from the previous pose, which
    // PeerStreams relies on to notice the arrival.
    PeerStreams(copy, true, {{to, 0, 0}, {1.0f + from, 0, 0}});
    // A frame of one fixed step, so the copy follows exactly once whatever the wait took (a
    // 1/60 s frame runs no fixed step at all in some phases of the 0.02 s step).
    world_.Step(1, world_.options().fixedDelta);
    const float x = copy.transform().Position().x;
    // After one fixed step a jump must be within 0.2 of the owner, the margin leaving room for
    // movement along the velocity. A glide must have started but still be short of halfway, below
    // 1 in the first case.
    if (c.jumps)
      EXPECT_NEAR(x, to, 0.2f) << c.name;
    else
      EXPECT_TRUE(x > from && x < from + c.ahead / 2) << c.name << ": at " << x;
    // Three seconds of silence: carried along the velocity for a quarter second, then held.
    world_.Step(180);
    // A quarter second at the streamed speed is added to the last streamed position, so silence
    // neither stops the copy at once nor lets it run on for the full three seconds.
    EXPECT_NEAR(copy.transform().Position().x, to + 0.25f * (1.0f + from), 0.05f) << c.name;
    // The next distance is measured from where the copy really stopped, not from where it was
    // expected to.
    from = copy.transform().Position().x;
  }
}

TEST_F(TpsNetworkTest, ALateJoinersCopyShowsWhatTheOwnerLastSetThroughTheStream) {
  struct Case {
    const char* name;
    const char* path;
    bool ownerShows;
  };
  // In both rows the owner's choice is the opposite of the template's start, so a copy that merely
  // kept its starting state would fail.
  const Case cases[] = {{"shown at the start, hidden by its owner", kOnFoot, false},
                        {"hidden at the start, shown by its owner", kInCar, true}};
  for (const Case& c : cases) {
    // The roles are swapped: the peer makes the room while this client is still in another one,
    // the SetUp room or the previous case's.
    ASSERT_TRUE(peer_->client.CreateRoom(c.name, {}));
    ASSERT_TRUE(Until([&] { return peer_->client.InRoom(); }));
    const std::int32_t view = PeerCreates(c.path);
    ASSERT_NE(view, 0);
    // The owner's call happened before this client came: only the stream carries it.
    ASSERT_TRUE(peer_->client.RemoteCall(view, TpsNetwork::kActiveCall, net::RpcTarget::All,
                                         {net::Value(c.ownerShows)}));
    ASSERT_TRUE(client().LeaveRoom(false));
    // Leaving takes a while; the join is sent once the client is back in the state from which
    // rooms are joined.
    ASSERT_TRUE(Until([&] { return client().State() == net::ClientState::ConnectedToMaster; }));
    ASSERT_TRUE(client().JoinRoom(c.name));
    ASSERT_TRUE(Until([&] { return client().InRoom() && service().FindView(view) != nullptr; })) << c.name;
    GameObject& copy = service().FindView(view)->gameObject();
    PeerStreams(copy, c.ownerShows, {{3, 0, 3}, {0.5f, 0, 0}});
    world_.Step(5);
    EXPECT_EQ(copy.ActiveSelf(), c.ownerShows) << c.name;
    // The peer's leaving removes its character here and frees it to make the next case's room.
    ASSERT_TRUE(peer_->client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return !peer_->client.InRoom() && service().FindView(view) == nullptr; }))
        << c.name;
  }
}

TEST_F(TpsNetworkTest, TheCharacterManagerMakesOneForTheRoomOnlyInOnlinePlay) {
  Join();
  auto* play = GameObject::Create("PlayType")->AddComponent<PlayTypeManager>();
  auto* characters = GameObject::Create("Characters")->AddComponent<CharacterDataManager>();
  characters->CharacterTemplate = kInCar;
  GameObject* spawn = GameObject::Create("Spawn");
  spawn->transform().Position({5, 0, 5});
  world_.Step(1);

  enum class Made { None, Local, ForTheRoom };
  struct Case {
    const char* name;
    Playtype type;
    bool inRoom;
    Made made;
  };
  // The rows inside the room come first, because the room is left once and not joined again. A
  // None row after a row that made a character also requires that CurrentCharacter no longer holds
  // the earlier one.
  const Case cases[] = {{"online play in a room", Playtype::OnlineType, true, Made::ForTheRoom},
                        {"free play in a room", Playtype::FreePlayType, true, Made::None},
                        {"a challenge in a room", Playtype::ChalengeType, true, Made::None},
                        {"free play offline", Playtype::FreePlayType, false, Made::Local},
                        {"online play outside a room", Playtype::OnlineType, false, Made::None}};
  for (const Case& c : cases) {
    // Only this client leaves, and just at the first row that needs it; the peer stays in the
    // room.
    if (!c.inRoom && client().InRoom()) {
      ASSERT_TRUE(client().LeaveRoom(false));
      ASSERT_TRUE(Until([&] { return client().State() == net::ClientState::ConnectedToMaster; }));
    }
    play->CurrentPlayType(c.type);
    // The log keeps the creations of earlier cases, so growth past this size marks the one made
    // here.
    const std::size_t seenBefore = peer_->log.created.size();
    characters->SpawnCharceter(spawn->transform());
    world_.Step(1);
    GameObject* character = characters->CurrentCharacter.Get();
    EXPECT_EQ(character != nullptr, c.made != Made::None) << c.name;
    // CurrentTpsNetwork is set for a room character alone. A local one is made from the same
    // template but leaves it empty.
    EXPECT_EQ(static_cast<bool>(characters->CurrentTpsNetwork), c.made == Made::ForTheRoom) << c.name;
    if (character == nullptr) continue;
    EXPECT_EQ(character->transform().Position(), glm::vec3(5, 0, 5)) << c.name;
    EXPECT_FALSE(character->ActiveSelf()) << c.name << ": the player starts in the car";
    // A view id of 0 marks a character the network does not know; one made for the room has a real
    // id.
    const std::int32_t view = character->GetComponent<netview::NetworkView>()->ViewId();
    EXPECT_EQ(view != 0, c.made == Made::ForTheRoom) << c.name;
    if (c.made != Made::ForTheRoom) continue;
    ASSERT_TRUE(Until([&] { return peer_->log.created.size() > seenBefore; })) << c.name;
    EXPECT_EQ(peer_->log.created.back().viewId, view);
    EXPECT_EQ(peer_->log.created.back().templateName, kInCar);
    EXPECT_EQ(peer_->log.created.back().owner, service().LocalActor());
  }
}

TEST_F(TpsNetworkTest, TheCharacterManagerShowsAndHidesThePlayersOwnCharacterForTheWholeRoom) {
  Join();
  GameObject::Create("PlayType")->AddComponent<PlayTypeManager>()->CurrentPlayType(Playtype::OnlineType);
  auto* characters = GameObject::Create("Characters")->AddComponent<CharacterDataManager>();
  characters->CharacterTemplate = kInCar;
  world_.Step(1);
  characters->SpawnCharceter(GameObject::Create("Spawn")->transform());
  GameObject* character = characters->CurrentCharacter.Get();
  ASSERT_NE(character, nullptr);
  const std::int32_t view = character->GetComponent<netview::NetworkView>()->ViewId();

  // The character starts hidden, so each value is a change. The last true needs a call of its own,
  // because by then the newest call seen by the peer says false.
  for (const bool shown : {true, false, true}) {
    characters->ActiveCharacter(shown);
    ASSERT_TRUE(Until([&] {
      const net::RemoteCallInfo* call = LastCallSeenByPeer(view);
      // Both ends are checked together: the character here has changed, and the newest call the
      // peer received carries the same value.
      return character->ActiveSelf() == shown && call != nullptr &&
             call->args == net::Array{net::Value(shown)};
    })) << "shown "
        << shown;
  }
}

TEST_F(TpsNetworkTest, GettingOutWhileTheConnectionIsGoneHoldsAfterTheRejoin) {
  ASSERT_TRUE(client().LeaveRoom(false));
  ASSERT_TRUE(Until([&] { return client().State() == net::ClientState::ConnectedToMaster; }));
  net::RoomOptions options;
  // The SetUp room was made with default options, so it is left for one that holds a dropped
  // player's place for 60 seconds; the rejoin below depends on that.
  options.playerTtlMs = 60000;
  ASSERT_TRUE(client().CreateRoom("back", options));
  ASSERT_TRUE(Until([&] { return client().InRoom(); }));
  GameObject::Create("PlayType")->AddComponent<PlayTypeManager>()->CurrentPlayType(Playtype::OnlineType);
  auto* characters = GameObject::Create("Characters")->AddComponent<CharacterDataManager>();
  characters->CharacterTemplate = kInCar;
  world_.Step(1);
  characters->SpawnCharceter(GameObject::Create("Spawn")->transform());
  // A Ref can be tested after the object may have been destroyed, which a raw pointer cannot. It
  // is tested again after the rejoin for that reason.
  const Ref<GameObject> character = characters->CurrentCharacter;
  ASSERT_TRUE(character);

  client().Disconnect();
  ASSERT_TRUE(Until([&] { return !client().IsConnected(); }));
  // With no connection the change cannot travel through the room, so the character has to be shown
  // locally.
  characters->ActiveCharacter(true);  // the player gets out meanwhile
  world_.Step(2);
  EXPECT_TRUE(character->ActiveSelf());

  ASSERT_TRUE(client().ReconnectAndRejoin());
  ASSERT_TRUE(Until([&] { return client().InRoom(); }));
  // The rejoin brings back the room's own record, in which the character was last hidden. These
  // frames give that older state time to arrive and be applied before the check.
  world_.Step(30);
  ASSERT_TRUE(character) << "the room kept the character";
  EXPECT_TRUE(character->ActiveSelf()) << "the character the player walks stays shown";
}

}  // namespace
}  // namespace TeamplateGame::test
