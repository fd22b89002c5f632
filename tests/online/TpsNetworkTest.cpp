// The on-foot character in a room: the owner's shown state reaches every copy through the
// call and the stream, copies walk from the streamed pose, and a call from anyone but the
// owner is refused.
#include <gtest/gtest.h>

#include <memory>

#include "online/TpsNetwork.h"
#include "platform/character/CharacterInput.h"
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

constexpr const char* kTemplate = "TestWalker";

class TpsNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::Register(kTemplate, [] {
      GameObject* walker = GameObject::Create(kTemplate);
      walker->AddComponent<netview::NetworkView>();
      walker->AddComponent<CharacterInput>();
      walker->AddComponent<TpsNetwork>();
      return walker;
    });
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
    ASSERT_TRUE(Until([&] { return peer_->client.InRoom() && client().PlayerList().size() == 2; }));
  }
  netview::NetworkService& service() { return world_.engine().Service<netview::NetworkService>(); }
  net::RoomClient& client() { return service().Client(); }
  bool Until(const std::function<bool()>& done) {
    return world_.StepUntil([&] {
      client().Service(1);
      if (peer_) peer_->client.Service(1);
      return done();
    });
  }
  // The peer's character as this client sees it.
  GameObject& TheirCharacter() {
    const std::int32_t id = peer_->client.Instantiate(kTemplate, {1, 0, 1}, {0, 0, 0, 1}, 0, {});
    EXPECT_TRUE(Until([&] { return service().FindView(id) != nullptr; }));
    return service().FindView(id)->gameObject();
  }
  void PeerStreams(GameObject& copy, bool active, glm::vec3 at) {
    netview::ViewStream out;
    out.Send(net::Value(active));
    out.Send(at);
    out.Send(glm::quat(1, 0, 0, 0));
    out.Send(glm::vec3(2, 0, 0));
    out.Send(net::Value(true));
    ASSERT_TRUE(
        peer_->client.SendState(copy.GetComponent<netview::NetworkView>()->ViewId(), out.TakeValues()));
    ASSERT_TRUE(Until([&] { return copy.transform().Position() == at; }));
  }

  platform::test::HeadlessWorld world_;
  std::unique_ptr<net::test::Peer> peer_;
};

TEST_F(TpsNetworkTest, TheOwnerDrivesItsCharacterAndHidesItForEveryoneThroughTheCall) {
  Join();
  GameObject* mine = service().Instantiate(kTemplate, {0, 0, 0}, {0, 0, 0, 1}, 0, {});
  ASSERT_NE(mine, nullptr);
  auto* tps = mine->GetComponent<TpsNetwork>();
  EXPECT_TRUE(tps->isMine);
  EXPECT_TRUE(mine->GetComponent<CharacterInput>()->Enabled());
  const std::string id = std::to_string(mine->GetComponent<netview::NetworkView>()->ViewId());
  EXPECT_TRUE(mine->Name().ends_with(id));
  tps->SetActiveCharacter(false);
  ASSERT_TRUE(Until([&] { return !mine->ActiveSelf(); })) << "the call comes back to its sender too";
  EXPECT_FALSE(tps->isActive);
}

TEST_F(TpsNetworkTest, ACopyFollowsTheStreamAndObeysOnlyItsOwner) {
  Join();
  GameObject& copy = TheirCharacter();
  auto* tps = copy.GetComponent<TpsNetwork>();
  EXPECT_FALSE(tps->isMine);
  EXPECT_FALSE(copy.GetComponent<CharacterInput>()->Enabled()) << "nobody here steers their character";

  PeerStreams(copy, true, {4, 0, 3});
  EXPECT_EQ(tps->RemoteVelocity(), glm::vec3(2, 0, 0)) << "the walk state comes after the shown state";
  EXPECT_TRUE(tps->RemoteGrounded());

  const std::int32_t view = copy.GetComponent<netview::NetworkView>()->ViewId();
  ASSERT_TRUE(copy.GetComponent<netview::NetworkView>()->Call(TpsNetwork::kActiveCall, net::RpcTarget::All,
                                                              {net::Value(false)}));
  world_.Step(10);
  EXPECT_TRUE(copy.ActiveSelf()) << "a call from someone who does not own the character is refused";

  ASSERT_TRUE(
      peer_->client.RemoteCall(view, TpsNetwork::kActiveCall, net::RpcTarget::All, {net::Value(false)}));
  ASSERT_TRUE(Until([&] { return !copy.ActiveSelf(); }));
}

TEST_F(TpsNetworkTest, ACharacterHiddenByItsOwnerIsHiddenOnACopyThroughTheStream) {
  Join();
  GameObject& copy = TheirCharacter();
  PeerStreams(copy, false, {2, 0, 2});
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_FALSE(copy.GetComponent<TpsNetwork>()->isActive);
}

}  // namespace
}  // namespace TeamplateGame::test
