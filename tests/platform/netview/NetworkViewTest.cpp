// Views in a room: this engine's client and a second, bare client on the embedded server
// over loopback. Creations, state, remote calls and destruction in both directions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "../net/Recorder.h"
#include "platform/base/LogCapture.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/netview/NetworkService.h"
#include "platform/netview/NetworkView.h"
#include "support/HeadlessWorld.h"

namespace platform::netview {
namespace {

using net::Array;
using net::Value;

// A networked car: what it saw in Awake, the state it streams and the calls it answered.
class NetCar : public Component, public ViewObserver {
 public:
  TIDECROSS_CLONEABLE(NetCar)
  void Awake() override {
    // The view is fetched from the same object and used without a null check, so a NetworkView
    // must have been added before this component.
    NetworkView* view = GetView();
    // These are copied inside Awake so that a test can tell values present from the start from
    // values filled in later.
    idAtAwake = view->ViewId();
    ownerAtAwake = view->Owner();
    dataAtAwake = view->InstantiationData();
    view->Observe(*this);
    view->OnCall(*this, "Honk", [this](const Array& args, std::int32_t sender) {
      honks.push_back({args, sender});
    });
  }
  // One method serves both directions, so the order and types must agree: speed as a float first,
  // then lights as a vec3.
  void OnSerializeView(ViewStream& stream, bool writing) override {
    if (writing) {
      stream.Send(speed);
      stream.Send(lights);
      return;
    }
    // Both values go into locals first, so a half-readable state changes nothing. With {5.0f} the
    // speed is read, the lights are missing, and the car keeps its old speed while badReads goes
    // up by one.
    float s = 0;
    glm::vec3 l{};
    if (stream.Receive(s) && stream.Receive(l)) {
      speed = s;
      lights = l;
      ++goodReads;
    } else {
      ++badReads;
    }
  }
  NetworkView* GetView() const { return gameObject().GetComponent<NetworkView>(); }

  // -1 means that Awake has not run; 0 would not do, since a view without an id reports 0.
  std::int32_t idAtAwake = -1, ownerAtAwake = -1;
  Array dataAtAwake;
  float speed = 0;
  glm::vec3 lights{0.0f};
  int goodReads = 0, badReads = 0;
  std::vector<std::pair<Array, std::int32_t>> honks;
};

// A second listener on the same call, removed during the test.
class Horn : public Component {
 public:
  TIDECROSS_CLONEABLE(Horn)
  void Awake() override {
    // The component passed first is the handler's owner. The lambda holds a bare this, so the
    // handler must not run once this Horn is destroyed.
    gameObject().GetComponent<NetworkView>()->OnCall(*this, "Honk",
                                                     [this](const Array&, std::int32_t) { ++heard; });
  }
  int heard = 0;
};

// The order matters: NetCar looks up the NetworkView in its Awake, so the view is added first.
GameObject* BuildNetCar() {
  GameObject* car = GameObject::Create("NetCar");
  car->AddComponent<NetworkView>();
  car->AddComponent<NetCar>();
  return car;
}

// Puts two clients in one room: this engine's client, which also hosts the embedded server, and a
// bare peer whose log shows what the room passed on. Tests act on one side and wait with Until()
// for the effect on the other.
class NetworkViewTest : public ::testing::Test {
 protected:
  // The joining order fixes the numbers that the tests use: this client makes the room and is
  // player 1 and master, the peer joins second and is player 2. The template is registered before
  // any creation can ask for it.
  void SetUp() override {
    Resources::Register("Cars/Net", BuildNetCar);
    ASSERT_TRUE(service().Connect());
    ASSERT_TRUE(Until([&] { return client().IsConnected(); }));
    ASSERT_TRUE(client().CreateRoom("r", Options()));
    ASSERT_TRUE(Until([&] { return client().InRoom(); }));
    // The peer takes its settings from this client after Connect(), because only then do they hold
    // the embedded server's port.
    peer = std::make_unique<net::test::Peer>(client().Settings(), "Bo");
    ASSERT_TRUE(peer->client.ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return peer->client.IsConnected(); }));
    ASSERT_TRUE(peer->client.JoinRoom("r"));
    // Both sides are awaited: the peer must be in the room and this client must have heard of it,
    // or a test could start with only one player listed here.
    ASSERT_TRUE(Until([&] { return peer->client.InRoom() && client().PlayerList().size() == 2; }));
  }

  // SetUp calls this rather than a constructor, so an override in a derived fixture takes effect.
  virtual net::RoomOptions Options() const { return {}; }
  NetworkService& service() { return world.engine().Service<NetworkService>(); }
  net::RoomClient& client() { return service().Client(); }
  // Frames run (the engine pumps its client) until `done`; both clients wait on their
  // sockets a little per frame so that the server thread's answers are there.
  bool Until(const std::function<bool()>& done) {
    return world.StepUntil([&] {
      client().Service(1);
      // The first waits in SetUp run before the peer exists.
      if (peer) peer->client.Service(1);
      return done();
    });
  }
  // A car of the peer's, and its copy here.
  std::int32_t PeerCar(Array values = {}) {
    // The id is known as soon as the peer asks, before the room or this client has seen the car. A
    // wait that fails is recorded but the id is still returned, so FindView may then give null.
    const std::int32_t id =
        peer->client.Instantiate("Cars/Net", {4, 0, 0}, {0, 0, 0, 1}, 2, std::move(values));
    EXPECT_TRUE(Until([&] { return service().FindView(id) != nullptr; }));
    return id;
  }
  NetCar* CopyOf(std::int32_t id) {
    NetworkView* view = service().FindView(id);
    return view ? view->gameObject().GetComponent<NetCar>() : nullptr;
  }

  test::HeadlessWorld world;
  // Declared after the world, so it is destroyed first, while the engine and its service still
  // exist.
  std::unique_ptr<net::test::Peer> peer;
};

TEST_F(NetworkViewTest, MyCreationHasItsIdOwnerAndValuesAtAwakeAndReachesTheRoom) {
  const Array values{Value("Cars/Rover"), Value(std::int32_t{7})};
  GameObject* car = NetworkInstantiate("Cars/Net", {1, 2, 3}, glm::quat(1, 0, 0, 0), 3, values);
  ASSERT_NE(car, nullptr);
  NetCar* mine = car->GetComponent<NetCar>();
  // The new car has the first id of player 1's range, because this is the first object that the
  // player makes.
  EXPECT_EQ(mine->idAtAwake, net::FirstViewIdOf(1));
  EXPECT_EQ(mine->ownerAtAwake, 1);
  EXPECT_EQ(mine->dataAtAwake, values);
  EXPECT_TRUE(mine->GetView()->IsMine());
  EXPECT_EQ(mine->GetView()->Group(), 3);

  ASSERT_TRUE(Until([&] { return !peer->log.created.empty(); }));
  const net::NetObject& seen = peer->log.created[0];
  EXPECT_EQ(seen.viewId, net::FirstViewIdOf(1));
  EXPECT_EQ(seen.owner, 1);
  EXPECT_EQ(seen.templateName, "Cars/Net");
  EXPECT_EQ(seen.data, values);
  EXPECT_EQ(seen.position, (std::array<float, 3>{1, 2, 3}));
}

TEST_F(NetworkViewTest, APeersCreationBecomesACopyThatIsNotMine) {
  // The single value travels with the creation, so the copy must have it in Awake just as a
  // locally made car does.
  const std::int32_t id = PeerCar({Value("blue")});
  NetCar* copy = CopyOf(id);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->idAtAwake, id);
  EXPECT_EQ(copy->ownerAtAwake, 2);
  EXPECT_EQ(copy->dataAtAwake, (Array{Value("blue")}));
  EXPECT_FALSE(copy->GetView()->IsMine());
  EXPECT_EQ(copy->transform().Position(), glm::vec3(4, 0, 0));
}

TEST_F(NetworkViewTest, UnknownTemplatesAreRefusedOnBothSides) {
  LogCapture log;
  // Here the refusal is immediate and gives a null object. The peer's request below still yields
  // an id, so that case is judged by no view appearing under it.
  EXPECT_EQ(NetworkInstantiate("Cars/Nowhere", {}, glm::quat(1, 0, 0, 0), 0, {}), nullptr);
  const std::int32_t id = peer->client.Instantiate("Cars/Nowhere", {0, 0, 0}, {0, 0, 0, 1}, 0, {});
  const std::int32_t good = PeerCar();  // arrives after the unknown one
  EXPECT_NE(CopyOf(good), nullptr);
  EXPECT_EQ(service().FindView(id), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no template is registered at \"Cars/Nowhere\""));
  EXPECT_TRUE(Until([&] { return peer->log.created.empty(); })) << "nothing reached the room from here";
}

TEST_F(NetworkViewTest, ACreationTheRoomRefusesIsUndoneHere) {
  LogCapture log;
  // Two blocks of 9 * 1024 = 9216 bytes carry 18432 bytes in all, which the room refuses. The car
  // is made here first and taken away when the refusal arrives.
  const Array tooLarge{Value(net::Bytes(9 * 1024, 1)), Value(net::Bytes(9 * 1024, 2))};
  // The Ref turns false when the object is destroyed, so the test can watch for the removal
  // without touching a dead pointer.
  const Ref<GameObject> car(NetworkInstantiate("Cars/Net", {}, glm::quat(1, 0, 0, 0), 0, tooLarge));
  ASSERT_TRUE(car);
  // Read now, while the car still exists; the checks after the removal need the id.
  const std::int32_t id = car->GetComponent<NetworkView>()->ViewId();
  ASSERT_TRUE(Until([&] { return !car; }));
  EXPECT_EQ(service().FindView(id), nullptr);
  EXPECT_FALSE(client().CurrentRoom()->objects.count(id));
  EXPECT_TRUE(log.Contains("refused view " + std::to_string(id)));
  // The id is free again, and the next creation reaches the room under it.
  GameObject* next = NetworkInstantiate("Cars/Net", {}, glm::quat(1, 0, 0, 0), 0, {});
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetComponent<NetworkView>()->ViewId(), id);
  ASSERT_TRUE(Until([&] { return peer->log.created.size() == 1; }));
  EXPECT_EQ(peer->log.created[0].viewId, id);
}

TEST_F(NetworkViewTest, StateGoesFromTheOwnerToTheCopiesAndBadOrForeignStateIsDropped) {
  NetCar* mine = NetworkInstantiate("Cars/Net", {}, glm::quat(1, 0, 0, 0), 0, {})->GetComponent<NetCar>();
  mine->speed = 12.5f;
  mine->lights = {1, 0, 0};
  ASSERT_TRUE(Until([&] { return !peer->log.states.empty(); }));
  // On the wire a state is a flat list in Send order, and the vec3 becomes a nested array of three
  // floats.
  EXPECT_EQ(peer->log.states.back(), (Array{12.5f, Array{1.0f, 0.0f, 0.0f}}));

  const std::int32_t id = PeerCar();
  NetCar* copy = CopyOf(id);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each bad state is followed by a good one on the same sequenced channel: once the good
  // one is read, the bad one was handled before it.
  struct Case {
    const char* what;
    Array bad;
  } cases[] = {{"a NaN speed", {nan, Array{0.0f, 0.0f, 0.0f}}},
               {"lights missing", {5.0f}},
               {"an int speed", {Value(std::int32_t{5}), Array{0.0f, 0.0f, 0.0f}}},
               {"no values", {}}};
  // Grows by one each round (1, 2, 3, 4, then 5 for the last check), so a wait cannot be met by
  // the speed left over from the round before.
  float good = 1.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int badBefore = copy->badReads;
    peer->client.SendState(id, c.bad);
    peer->client.SendState(id, {good, Array{0.0f, 1.0f, 0.0f}});
    ASSERT_TRUE(Until([&] { return copy->speed == good; }));
    // Exactly one more bad read shows that the bad state reached the reader and was turned down
    // there, even the one with no values.
    EXPECT_EQ(copy->badReads, badBefore + 1);
    good += 1.0f;
  }
  // The peer streams for my car, which it does not own: my car never reads it.
  const int myReads = mine->goodReads + mine->badReads;
  peer->client.SendState(mine->GetView()->ViewId(), {99.0f, Array{0.0f, 0.0f, 1.0f}});
  // This state for the peer's own car follows the foreign one; once the copy shows it, the foreign
  // one has been dealt with.
  peer->client.SendState(id, {good, Array{0.0f, 0.0f, 1.0f}});
  ASSERT_TRUE(Until([&] { return copy->speed == good; }));
  EXPECT_EQ(mine->goodReads + mine->badReads, myReads);
  EXPECT_EQ(mine->speed, 12.5f);
}

TEST_F(NetworkViewTest, RemoteCallsReachTheirHandlersWithTheSenderPerTarget) {
  NetCar* mine = NetworkInstantiate("Cars/Net", {}, glm::quat(1, 0, 0, 0), 0, {})->GetComponent<NetCar>();
  const std::int32_t myId = mine->GetView()->ViewId();
  ASSERT_TRUE(Until([&] { return !peer->log.created.empty(); }));

  // The counts run on from row to row. After "peer to all" both sides stand at 1; "peer to others"
  // raises only this side to 2, since the sender is left out; "me to others" raises only the
  // peer's count, from 1 to 2. A new row must continue from the totals above it.
  struct Case {
    const char* what;
    net::RpcTarget target;
    bool fromPeer;
    int hereAfter;   // honks my car has heard after the call
    int thereAfter;  // calls the peer has seen after it
    std::int32_t sender;
  } cases[] = {
      {"peer to all", net::RpcTarget::All, true, 1, 1, 2},
      {"peer to others", net::RpcTarget::Others, true, 2, 1, 2},
      {"peer to the master (here)", net::RpcTarget::MasterClient, true, 3, 1, 2},
      {"me to others", net::RpcTarget::Others, false, 3, 2, 1},
      {"me to all", net::RpcTarget::All, false, 4, 3, 1},
  };
  std::int32_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Numbers the calls 1 to 5, so equal arguments prove that the entry belongs to this row and
    // not to an earlier one.
    const Array args{Value(++n)};
    if (c.fromPeer)
      ASSERT_TRUE(peer->client.RemoteCall(myId, "Honk", c.target, args));
    else
      ASSERT_TRUE(mine->GetView()->Call("Honk", c.target, args));
    ASSERT_TRUE(Until([&] {
      return static_cast<int>(mine->honks.size()) == c.hereAfter &&
             static_cast<int>(peer->log.calls.size()) == c.thereAfter;
    }));
    const auto& last = mine->honks.back();
    // Only rows delivered here are compared. After "me to others", call 4, the last honk here is
    // still call 3 from the peer.
    if (c.fromPeer || c.target == net::RpcTarget::All) {
      EXPECT_EQ(last.first, args);
      EXPECT_EQ(last.second, c.sender);
    }
    // The same on the peer's side: after "peer to others", call 2, its last entry is still call 1.
    if (!c.fromPeer || c.target == net::RpcTarget::All) {
      EXPECT_EQ(peer->log.calls.back().sender, c.sender);
      EXPECT_EQ(peer->log.calls.back().viewId, myId);
      EXPECT_EQ(peer->log.calls.back().args, args);
    }
  }
}

TEST_F(NetworkViewTest, ACallNeverReachesADestroyedHandler) {
  GameObject* car = NetworkInstantiate("Cars/Net", {}, glm::quat(1, 0, 0, 0), 0, {});
  // Car and horn now both listen for "Honk" on one view, and a single call must run both handlers.
  Horn* horn = car->AddComponent<Horn>();
  const Ref<Horn> hornRef(horn);
  NetCar* mine = car->GetComponent<NetCar>();
  const std::int32_t id = mine->GetView()->ViewId();
  ASSERT_TRUE(Until([&] { return !peer->log.created.empty(); }));
  peer->client.RemoteCall(id, "Honk", net::RpcTarget::All, {});
  ASSERT_TRUE(Until([&] { return mine->honks.size() == 1; }));
  EXPECT_EQ(horn->heard, 1);

  Destroy(horn);
  // Destroy() takes effect at the end of a frame, so one frame has to pass before the horn is
  // really gone and the second call can test anything.
  world.Step();
  ASSERT_FALSE(hornRef);
  peer->client.RemoteCall(id, "Honk", net::RpcTarget::All, {});
  ASSERT_TRUE(Until([&] { return mine->honks.size() == 2; })) << "the car still answers";
}

TEST_F(NetworkViewTest, WhatItsOwnerDestroysGoesForTheRoom) {
  GameObject* car = NetworkInstantiate("Cars/Net", {}, glm::quat(1, 0, 0, 0), 0, {});
  const std::int32_t myId = car->GetComponent<NetworkView>()->ViewId();
  const std::int32_t peerId = PeerCar();
  // The car must be known to the peer before it is destroyed, or there would be no removal for the
  // peer to hear about.
  ASSERT_TRUE(Until([&] { return !peer->log.created.empty(); }));

  Destroy(car);
  ASSERT_TRUE(Until([&] { return !peer->log.destroyed.empty(); }));
  EXPECT_EQ(peer->log.destroyed[0], myId);
  EXPECT_EQ(service().FindView(myId), nullptr);
  EXPECT_FALSE(client().CurrentRoom()->objects.count(myId));

  // Taken while the view can still be found; after the peer's destroy FindView gives null and
  // could not be dereferenced.
  const Ref<GameObject> copy(&service().FindView(peerId)->gameObject());
  ASSERT_TRUE(peer->client.Destroy(peerId));
  ASSERT_TRUE(Until([&] { return !copy; })) << "the peer's destroy removes the copy here";
  EXPECT_EQ(service().FindView(peerId), nullptr);
  EXPECT_EQ(peer->log.destroyed.size(), 1u) << "destroying a copy sends nothing";
}

TEST_F(NetworkViewTest, SceneViewsHaveFixedIdsOwnedByTheMaster) {
  GameObject* chat = GameObject::Create("Chat");
  NetworkView* view = chat->AddComponent<NetworkView>();
  // A scene view gets its id from the caller and is not announced to the room as a creation; it
  // can be found under that id at once.
  view->SetSceneViewId(net::kChatViewId);
  std::vector<std::int32_t> senders;
  // The view itself serves as the handler's owner, as no other component is there to take that
  // part.
  view->OnCall(*view, "Say", [&](const Array&, std::int32_t sender) { senders.push_back(sender); });
  EXPECT_EQ(service().FindView(net::kChatViewId), view);
  EXPECT_TRUE(view->IsMine()) << "this client made the room";
  EXPECT_EQ(view->Owner(), 1);
  ASSERT_TRUE(peer->client.RemoteCall(net::kChatViewId, "Say", net::RpcTarget::All, {Value("hi")}));
  ASSERT_TRUE(Until([&] { return senders.size() == 1; }));
  EXPECT_EQ(senders[0], 2);

  LogCapture log;
  GameObject* second = GameObject::Create("Chat2");
  NetworkView* clash = second->AddComponent<NetworkView>();
  clash->SetSceneViewId(net::kChatViewId);
  EXPECT_EQ(service().FindView(net::kChatViewId), view) << "the first holder keeps the id";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "View id 500 is taken"));
  // These values lie on both sides of the usable range, in which 500 is already held by the chat.
  // A refused id leaves the view at 0, which stands for no id.
  for (std::int32_t bad : {0, -1, 1000, 1001}) {
    NetworkView* other = GameObject::Create("Bad")->AddComponent<NetworkView>();
    other->SetSceneViewId(bad);
    EXPECT_EQ(other->ViewId(), 0) << bad;
  }
}

// Room traffic during a synchronized load waits for the scene: the creation, then the call
// on it, in order, and only the newest of the states sent meanwhile.
TEST_F(NetworkViewTest, TrafficDuringALoadArrivesAfterItInOrderWithTheNewestState) {
  SceneManager::AddToBuild("Track", [](Scene&) {});
  std::shared_ptr<AsyncOperation> load;
  service().SetSceneLoader({"Track"}, [&](const std::string& scene) {
    load = SceneManager::LoadSceneAsync(scene);
    // Holding back activation keeps the load open for as long as the test needs, so that the
    // peer's messages surely arrive in the middle of it.
    load->allowSceneActivation = false;
    return true;
  });
  client().LoadLevel("Track");
  ASSERT_EQ(service().LoadingScene(), "Track");

  const std::int32_t id = peer->client.Instantiate("Cars/Net", {4, 0, 0}, {0, 0, 0, 1}, 0, {});
  peer->client.RemoteCall(id, "Honk", net::RpcTarget::All, {Value(std::int32_t{1})});
  for (float speed : {1.0f, 2.0f, 3.0f}) peer->client.SendState(id, {speed, Array{0.0f, 0.0f, 0.0f}});
  ASSERT_TRUE(Until([&] {
    // Two things are awaited: the held state is the third one sent, and the room's own object list
    // has the car. The room's data thus runs ahead of the scene, which has no view yet.
    const Array* held = service().HeldState(id);
    return held && held->at(0) == Value(3.0f) && client().CurrentRoom()->objects.count(id);
  }));
  // A few more frames give a creation made too early the chance to show itself.
  world.Step(5);
  EXPECT_EQ(service().FindView(id), nullptr) << "nothing is made before the scene is active";

  load->allowSceneActivation = true;
  ASSERT_TRUE(Until([&] { return !service().LoadingScene(); }));
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Track");
  NetCar* copy = CopyOf(id);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->honks.size(), 1u) << "the call came after the creation it needs";
  EXPECT_EQ(copy->honks[0].second, 2);
  EXPECT_EQ(copy->speed, 3.0f);
  // Speeds 1 and 2 were replaced by 3 while held, so the copy reads once and not three times.
  EXPECT_EQ(copy->goodReads, 1) << "only the newest state is applied";
  EXPECT_EQ(service().HeldState(id), nullptr);
}

TEST_F(NetworkViewTest, AnUnloadedSceneTakesMyObjectsOutOfTheRoom) {
  SceneManager::AddToBuild("Track", [](Scene&) {});
  service().SetSceneLoader({"Track"},
                           [](const std::string& scene) { return SceneManager::LoadScene(scene); });
  const std::int32_t mine =
      NetworkInstantiate("Cars/Net", {}, glm::quat(1, 0, 0, 0), 0, {})->GetComponent<NetworkView>()->ViewId();
  const std::int32_t theirs = PeerCar();
  ASSERT_TRUE(Until([&] { return !peer->log.created.empty(); }));
  client().LoadLevel("Track");  // between frames: loads at once
  EXPECT_FALSE(service().LoadingScene());
  ASSERT_TRUE(Until([&] { return !peer->log.destroyed.empty(); }));
  // The unload also took the copy of the peer's car, but only the owner's removal is sent to the
  // room, so the list holds just one id.
  EXPECT_EQ(peer->log.destroyed, (std::vector<std::int32_t>{mine}));
  // The peer's car is still in the room: the new scene holds its copy again.
  ASSERT_NE(CopyOf(theirs), nullptr);
  EXPECT_EQ(CopyOf(theirs)->gameObject().GetScene(), SceneManager::GetActiveScene());
}

// The same two clients in a room that keeps a departed player's place for a minute, so that a
// client can leave inactive and come back as the same player.
class RejoinTest : public NetworkViewTest {
 protected:
  net::RoomOptions Options() const override {
    net::RoomOptions options;
    options.playerTtlMs = 60000;
    return options;
  }
  // Waits until the server has handled everything the peer sent before: a call the peer
  // sends to everybody comes back to it after those.
  bool PeerSettled() {
    // Counted before sending, so that the wait ends only on a call that comes in afterwards.
    const std::size_t before = peer->log.calls.size();
    peer->client.RemoteCall(999, "Settle", net::RpcTarget::All, {});
    return Until([&] { return peer->log.calls.size() > before; });
  }
};

// An owner who leaves inactive may come back, so its car stays; one who leaves for good
// takes its cars with it.
TEST_F(RejoinTest, AnInactiveOwnerKeepsItsObjectsAndALeaverLosesThem) {
  const std::int32_t id = PeerCar();
  const Ref<GameObject> copy(&service().FindView(id)->gameObject());
  ASSERT_TRUE(peer->client.LeaveRoom(true));
  // A car wrongly removed also ends this wait, so the check below reports it instead of the wait
  // running out.
  ASSERT_TRUE(Until([&] { return client().PlayerList().size() == 1 || !copy; }));
  world.Step();
  EXPECT_TRUE(copy) << "an inactive owner's car stays";

  ASSERT_TRUE(peer->client.RejoinRoom());
  ASSERT_TRUE(Until([&] { return peer->client.InRoom(); }));
  // The rejoin has to be settled at the server before the final leave, so that the two are not
  // mixed up.
  ASSERT_TRUE(PeerSettled());
  // False means leaving for good: the place is not kept, and the player's objects go with it.
  ASSERT_TRUE(peer->client.LeaveRoom(false));
  ASSERT_TRUE(Until([&] { return !copy; })) << "a leaver's car goes";
  EXPECT_EQ(service().FindView(id), nullptr);
}

TEST_F(RejoinTest, ARejoinerKeepsItsOwnCarAndTheSceneHoldsExactlyTheRoomsObjects) {
  const Ref<GameObject> myCar(NetworkInstantiate("Cars/Net", {}, glm::quat(1, 0, 0, 0), 0, {}));
  const std::int32_t myId = myCar->GetComponent<NetworkView>()->ViewId();
  const std::int32_t gone = PeerCar();
  const Ref<GameObject> staleCopy(&service().FindView(gone)->gameObject());
  ASSERT_TRUE(Until([&] { return !peer->log.created.empty(); }));

  ASSERT_TRUE(client().LeaveRoom(true));
  // The peer must have heard of the departure too, so that its car swap below really happens while
  // this client is away.
  ASSERT_TRUE(Until([&] { return !client().InRoom() && peer->log.Saw("playerLeft"); }));
  EXPECT_TRUE(myCar) << "leaving inactive keeps the car";
  // While this client is away the peer swaps its car.
  // (Made first: the peer's next id would otherwise be the one it frees.)
  const std::int32_t fresh = peer->client.Instantiate("Cars/Net", {8, 0, 0}, {0, 0, 0, 1}, 0, {});
  ASSERT_TRUE(peer->client.Destroy(gone));
  // The server must have handled the swap before the rejoin, or the rejoining client could still
  // be told of the old car.
  ASSERT_TRUE(PeerSettled());
  EXPECT_TRUE(staleCopy) << "nothing told this client yet";

  ASSERT_TRUE(client().RejoinRoom());
  // The fresh car was made while this client was away, so its view can only come from matching the
  // scene with the room after the rejoin.
  ASSERT_TRUE(Until([&] { return client().InRoom() && service().FindView(fresh) != nullptr; }));
  world.Step();  // the stale copy goes at the end of the frame
  EXPECT_FALSE(staleCopy) << "the room no longer has it";
  ASSERT_TRUE(myCar) << "the same object, not a second car";
  EXPECT_EQ(service().FindView(myId), myCar->GetComponent<NetworkView>());
  EXPECT_TRUE(myCar->GetComponent<NetworkView>()->IsMine());
  int carsWithMyId = 0;
  // FindView gives one view for an id and would hide a duplicate, so the views themselves are
  // counted.
  for (NetworkView* view : FindObjectsOfType<NetworkView>(true)) carsWithMyId += view->ViewId() == myId;
  EXPECT_EQ(carsWithMyId, 1);
  // A second creation of the car, had one been sent, would have reached the peer by now, which
  // makes the count below meaningful.
  ASSERT_TRUE(PeerSettled());
  EXPECT_EQ(peer->log.created.size(), 1u) << "the room saw my car made once";
  EXPECT_TRUE(client().CurrentRoom()->objects.count(myId));
}

}  // namespace
}  // namespace platform::netview
