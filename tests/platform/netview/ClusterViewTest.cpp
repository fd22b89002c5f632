// Views when the room lives on another node of a cluster: the engine's client reaches it by
// following a redirect, on a connection of its own, and the scene is reconciled with the room
// as after any join.
#include <gtest/gtest.h>

#include <memory>

#include "../net/LoopbackCluster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/netview/NetworkService.h"
#include "platform/netview/NetworkView.h"
#include "support/HeadlessWorld.h"

namespace platform::netview {
namespace {

GameObject* BuildCar() {
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<NetworkView>();
  return car;
}

class ClusterViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::Register("Cars/Plain", BuildCar);
    const net::HostPort a = cluster.A().Address();
    service().Configure(
        {.server = a.host + ":" + std::to_string(a.port), .appId = net::ClientSettings{}.appId});
    client().SetNickName("Ada");  // what a node's ticket is bound to
    ASSERT_TRUE(service().Connect());
    ASSERT_TRUE(Until([&] { return client().IsConnected(); }));
    cluster.Heartbeat(*world.clock());  // A has a client, B none: a new room goes to B
  }

  NetworkService& service() { return world.engine().Service<NetworkService>(); }
  net::RoomClient& client() { return service().Client(); }
  // Frames run (the engine pumps its client) with the nodes served and the peer pumped.
  bool Until(const std::function<bool()>& done) {
    return world.StepUntil([&] {
      cluster.Pump();
      client().Service(1);
      if (peer) peer->client.Service(1);
      return done();
    });
  }
  bool OnLobbyNode() {
    return client().State() == net::ClientState::ConnectedToMaster &&
           client().Server() == cluster.A().Address();
  }

  test::HeadlessWorld world;
  net::test::LoopbackCluster cluster{*world.clock()};
  std::unique_ptr<net::test::Peer> peer;
};

TEST_F(ClusterViewTest, ARejoinThroughARedirectKeepsMyCarAndTheSceneHoldsExactlyTheRoomsObjects) {
  net::RoomOptions options;
  options.playerTtlMs = 60000;

  ASSERT_TRUE(client().CreateRoom("r", options));
  ASSERT_TRUE(Until([&] { return client().InRoom(); }));
  ASSERT_EQ(client().Server(), cluster.B().Address()) << "the room was placed on the other node";
  peer = net::test::ConnectedTo(cluster, cluster.B(), "Bo", *world.clock());
  ASSERT_TRUE(peer->client.JoinRoom("r"));
  ASSERT_TRUE(Until([&] { return peer->client.InRoom() && client().PlayerList().size() == 2; }));

  const Ref<GameObject> myCar(NetworkInstantiate("Cars/Plain", {}, glm::quat(1, 0, 0, 0), 0, {}));
  const std::int32_t myId = myCar->GetComponent<NetworkView>()->ViewId();
  const std::int32_t gone = peer->client.Instantiate("Cars/Plain", {4, 0, 0}, {0, 0, 0, 1}, 0, {});
  ASSERT_TRUE(Until([&] { return service().FindView(gone) != nullptr && !peer->log.created.empty(); }));
  const Ref<GameObject> staleCopy(&service().FindView(gone)->gameObject());

  ASSERT_TRUE(client().LeaveRoom(true));
  ASSERT_TRUE(Until([&] { return OnLobbyNode() && peer->log.Saw("playerLeft"); }));
  EXPECT_TRUE(myCar) << "leaving inactive keeps the car";
  // While this client is away the peer swaps its car.
  const std::int32_t fresh = peer->client.Instantiate("Cars/Plain", {8, 0, 0}, {0, 0, 0, 1}, 0, {});
  ASSERT_TRUE(peer->client.Destroy(gone));

  ASSERT_TRUE(client().RejoinRoom());  // the lobby node redirects it to the room's node
  ASSERT_TRUE(Until([&] { return client().InRoom() && service().FindView(fresh) != nullptr; }));
  EXPECT_EQ(client().Server(), cluster.B().Address());
  world.Step();  // the stale copy goes at the end of the frame
  EXPECT_FALSE(staleCopy) << "the room no longer has it";
  ASSERT_TRUE(myCar) << "the same object, not a second car";
  EXPECT_EQ(service().FindView(myId), myCar->GetComponent<NetworkView>());
  EXPECT_TRUE(myCar->GetComponent<NetworkView>()->IsMine());
  EXPECT_EQ(peer->log.created.size(), 1u) << "the room saw my car made once";
  EXPECT_TRUE(client().CurrentRoom()->objects.count(myId));
}

}  // namespace
}  // namespace platform::netview
