// One water per room: the master steps it on unscaled time and publishes each step; members,
// late joiners included, put their water and gauge exactly there, and a new master continues
// from the last step.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/water/IncreaseWater.h"
#include "online/RoomWater.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/Recorder.h"
#include "platform/netview/NetworkService.h"
#include "platform/ui/Slider.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame::test {
namespace {

using namespace platform;

// The engine's own client and a second client, peer_, share a room, and the water node is checked
// against the step and height in the room's properties. IncreaseWater, RoomWater and the gauge are
// wired up before either client connects, and each test then chooses who makes the room and so who
// is master. Until advances frames and services both clients, so published values travel while the
// test waits. Heights follow base plus rise times step.
constexpr float kBase = -2.0f;
// An eighth is exact in binary, as is the base, so heights such as -2 + 0.125 * 3 = -1.625 can be
// compared with plain equality.
constexpr float kRise = 0.125f;

class RoomWaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* node = GameObject::Create("Water");
    node->transform().Position({0.0f, kBase, 0.0f});
    rise_ = node->AddComponent<IncreaseWater>();
    rise_->valueIncrease = {kRise};
    gauge_ = GameObject::Create("WaterSlider")->AddComponent<ui::Slider>();
    rise_->WaterSlider = gauge_;
    water_ = node->AddComponent<RoomWater>();
    ASSERT_TRUE(service().Connect());
    ASSERT_TRUE(Until([&] { return client().IsConnected(); }));
    // The peer copies the engine client's settings, so both reach the same server.
    peer_ = std::make_unique<net::test::Peer>(client().Settings(), "Bo");
    ASSERT_TRUE(peer_->client.ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return peer_->client.IsConnected(); }));
  }
  // The time scale is global; without this a test that pauses would leave later tests paused.
  void TearDown() override { Time::TimeScale(1.0f); }

  netview::NetworkService& service() { return world_.engine().Service<netview::NetworkService>(); }
  net::RoomClient& client() { return service().Client(); }
  bool Until(const std::function<bool()>& done, int frames = 600) {
    return world_.StepUntil(
        [&] {
          client().Service(1);
          // SetUp already waits with Until before the peer exists, hence the null check.
          if (peer_) peer_->client.Service(1);
          return done();
        },
        frames);
  }
  // Both in one room, `first` made it (and is its master).
  void Room(net::RoomClient& first, net::RoomClient& second) {
    ASSERT_TRUE(first.CreateRoom("flood", {}));
    ASSERT_TRUE(Until([&] { return first.InRoom(); }));
    ASSERT_TRUE(second.JoinRoom("flood"));
    ASSERT_TRUE(Until([&] { return second.InRoom() && first.PlayerList().size() == 2; }));
  }
  // Empty both outside a room and when the room's properties hold no usable step.
  static std::optional<RoomWater::Step> Published(net::RoomClient& c) {
    return c.CurrentRoom() ? RoomWater::Published(c.CurrentRoom()->properties) : std::nullopt;
  }
  float Height() const { return rise_->transform().Position().y; }

  platform::test::HeadlessWorld world_;
  IncreaseWater* rise_ = nullptr;
  RoomWater* water_ = nullptr;
  ui::Slider* gauge_ = nullptr;
  std::unique_ptr<net::test::Peer> peer_;
};

TEST_F(RoomWaterTest, TheMasterStepsThroughItsOwnPauseAndEveryonesRoomHoldsTheStep) {
  Room(client(), peer_->client);
  Time::TimeScale(0.0f);  // the master's pause menu is open
  // Scaled time stands still here, so reaching step 3 shows that the steps are counted on unscaled
  // time.
  ASSERT_TRUE(Until([&] {
    auto theirs = Published(peer_->client);
    return theirs && theirs->step >= 3;
  }));
  const RoomWater::Step theirs = *Published(peer_->client);
  EXPECT_EQ(theirs.height, kBase + kRise * float(theirs.step)) << "height and step travel together";
  ASSERT_TRUE(Until([&] { return water_->CurrentStep() >= theirs.step; }));
  // The master may have moved on since the peer's copy was read, so its height is compared with
  // its own latest published step. The gauge shows the rise above the base: 0.375 at step 3.
  const RoomWater::Step mine = *Published(client());
  EXPECT_EQ(Height(), mine.height);
  EXPECT_FLOAT_EQ(gauge_->Value(), kRise * float(mine.step));
}

TEST_F(RoomWaterTest, ALateJoinerTakesTheRoomsWaterAndANewMasterContinuesFromItsStep) {
  ASSERT_TRUE(peer_->client.CreateRoom("flood", {}));
  ASSERT_TRUE(Until([&] { return peer_->client.InRoom(); }));
  // Step 7 gives -2 + 0.875 = -1.125. The peer writes it by hand, since it has no water of its own
  // here.
  const float published = kBase + kRise * 7.0f;
  ASSERT_TRUE(peer_->client.SetRoomProperties(
      {{RoomWater::kStepKey, net::Value(std::int32_t{7})}, {RoomWater::kHeightKey, net::Value(published)}}));
  // The step must be in the room before this client joins, or it would arrive as an ordinary
  // update and not test a late join.
  ASSERT_TRUE(Until([&] { return Published(peer_->client).has_value(); }));
  ASSERT_TRUE(client().JoinRoom("flood"));
  ASSERT_TRUE(Until([&] { return water_->CurrentStep() == 7; }));
  EXPECT_EQ(Height(), published);
  EXPECT_FLOAT_EQ(gauge_->Value(), kRise * 7.0f);
  world_.Step(120);  // two seconds: a member that is not the master never steps
  EXPECT_EQ(water_->CurrentStep(), 7);
  EXPECT_EQ(Height(), published) << "and the local rise has stopped";

  // With the peer gone, this client is the one left to become master.
  peer_->client.Disconnect();
  ASSERT_TRUE(Until([&] { return client().IsMasterClient(); }));
  // Two steps past the 7 it took over, at height -0.875. The checks below expect exactly 9, so
  // they have to run before the next step is due.
  ASSERT_TRUE(Until([&] { return water_->CurrentStep() == 9; }));
  // The new master's own update comes back from the server a few frames later on a loaded machine.
  ASSERT_TRUE(Until([&] { return Published(client()).has_value() && Published(client())->step >= 9; }));
  EXPECT_EQ(Published(client())->step, 9);
  EXPECT_EQ(Height(), kBase + kRise * 9.0f);
}

TEST_F(RoomWaterTest, AMalformedStepLeavesTheWaterWhereItWas) {
  Room(peer_->client, client());
  const float good = kBase + kRise * 2.0f;
  ASSERT_TRUE(peer_->client.SetRoomProperties(
      {{RoomWater::kStepKey, net::Value(std::int32_t{2})}, {RoomWater::kHeightKey, net::Value(good)}}));
  ASSERT_TRUE(Until([&] { return water_->CurrentStep() == 2; }));
  // One fault per entry: a step sent as text, an infinite height, a negative step. The other value
  // in each has the right type, so it alone must not move the water from step 2 at -1.75.
  const net::Properties bad[] = {
      {{RoomWater::kStepKey, net::Value(std::string("3"))}, {RoomWater::kHeightKey, net::Value(5.0f)}},
      {{RoomWater::kStepKey, net::Value(std::int32_t{3})},
       {RoomWater::kHeightKey, net::Value(std::numeric_limits<float>::infinity())}},
      {{RoomWater::kStepKey, net::Value(std::int32_t{-4})}, {RoomWater::kHeightKey, net::Value(5.0f)}},
  };
  for (const net::Properties& props : bad) {
    ASSERT_TRUE(peer_->client.SetRoomProperties(props));
    ASSERT_TRUE(Until([&] { return Published(client()) == std::nullopt; }));
    world_.Step(2);
    EXPECT_EQ(water_->CurrentStep(), 2);
    EXPECT_EQ(Height(), good);
  }
  EXPECT_EQ(RoomWater::Published({}), std::nullopt);
}

TEST_F(RoomWaterTest, OutsideARoomTheLevelsOwnRiseRuns) {
  // Both clients are connected but Room is never called. The water climbs by more than one rise,
  // yet the step count stays 0 because it counts room steps alone.
  world_.Step(90);
  EXPECT_GT(Height(), kBase + kRise) << "the offline rise is untouched";
  EXPECT_EQ(water_->CurrentStep(), 0);
}

}  // namespace
}  // namespace TeamplateGame::test
