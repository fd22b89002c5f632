// A real car template in a room, driven by another player's stream: the copy follows the
// received pose, takes the owner's lights and inputs, survives crafted updates with its last
// good state, and the owner's own car keeps its controls.
#include <gtest/gtest.h>

#include "CarWorld.h"
#include "foundation/JsonHelper.h"
#include "online/CarNetworkSync.h"
#include "platform/net/Recorder.h"
#include "platform/netview/NetworkService.h"
#include "platform/netview/NetworkView.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame::test {
namespace {

using namespace platform;

class CarNetworkSyncTest : public CarWorld {
 protected:
  void SetUp() override {
    garage_ = &Garage();
    ASSERT_TRUE(service().Connect());
    ASSERT_TRUE(Until([&] { return client().IsConnected(); }));
    ASSERT_TRUE(client().CreateRoom("drive", {}));
    ASSERT_TRUE(Until([&] { return client().InRoom(); }));
    peer_ = std::make_unique<net::test::Peer>(client().Settings(), "Bo");
    ASSERT_TRUE(peer_->client.ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return peer_->client.IsConnected(); }));
    ASSERT_TRUE(peer_->client.JoinRoom("drive"));
    ASSERT_TRUE(Until([&] { return peer_->client.InRoom() && client().PlayerList().size() == 2; }));
  }
  netview::NetworkService& service() { return headless_.engine().Service<netview::NetworkService>(); }
  net::RoomClient& client() { return service().Client(); }
  bool Until(const std::function<bool()>& done) {
    return headless_.StepUntil([&] {
      client().Service(1);
      peer_ ? (void)peer_->client.Service(1) : void();
      return done();
    });
  }
  // The other player's car as this client sees it.
  GameObject& TheirCar() {
    const GameData::CarData record = Catalogue().DefaultCarsData[0].CarData;
    const std::int32_t id =
        peer_->client.Instantiate("Cars/" + garage_->CarsName[0], {0, 0.05f, 0}, {0, 0, 0, 1}, 0,
                                  {net::Value(JsonHelper::ToJson(record))});
    EXPECT_TRUE(Until([&] { return service().FindView(id) != nullptr; }));
    GameObject& copy = service().FindView(id)->gameObject();
    Steps(2);
    return copy;
  }
  // What the owner would stream: this copy's own state with `edit` applied.
  void Send(GameObject& car, const std::function<void(CarState&)>& edit) {
    CarState state = CarState::Capture(*car.GetComponent<VehicleController>(), car.transform(),
                                       car.GetComponent<Rigidbody>());
    edit(state);
    netview::ViewStream out;
    state.Serialize(out);
    const std::int32_t id = car.GetComponent<netview::NetworkView>()->ViewId();
    const int before = Received(car);
    ASSERT_TRUE(peer_->client.SendState(id, out.TakeValues()));
    ASSERT_TRUE(Until([&] { return Received(car) != before; }));
  }
  static int Received(GameObject& car) {
    const auto* sync = car.GetComponent<CarNetworkSync>();
    return sync->Dropped() * 100000 + int(sync->UpdateTime() * 1000.0);
  }

  CarDataManager* garage_ = nullptr;
  std::unique_ptr<net::test::Peer> peer_;
};

TEST_F(CarNetworkSyncTest, ACopyIsDrivenFromTheStreamAndCannotBeControlledHere) {
  GameObject& copy = TheirCar();
  auto* sync = copy.GetComponent<CarNetworkSync>();
  auto* car = copy.GetComponent<VehicleController>();
  EXPECT_FALSE(sync->isMine);
  EXPECT_TRUE(car->externalController);
  EXPECT_FALSE(car->canControl);
  const std::string id = std::to_string(copy.GetComponent<netview::NetworkView>()->ViewId());
  EXPECT_TRUE(copy.Name().ends_with(id)) << copy.Name();

  Send(copy, [](CarState& s) {
    s.lowBeam = true;
    s.indicators = 3;
    s.steer = -0.5f;
    s.gas = 0.8f;
  });
  Steps(1);
  EXPECT_TRUE(car->lowBeamHeadLightsOn) << "lights reach the copy";
  EXPECT_EQ(car->indicatorsOn, IndicatorsOn::All);
  EXPECT_FLOAT_EQ(car->steerInput, -0.5f);
  EXPECT_FLOAT_EQ(car->gasInput, 0.8f);
}

TEST_F(CarNetworkSyncTest, FarBehindTheCopyJumpsAndNearItGlides) {
  GameObject& copy = TheirCar();
  const glm::vec3 start = copy.transform().Position();
  Send(copy, [&](CarState& s) { s.position = start + glm::vec3(20, 0, 0), s.velocity = {}; });
  Steps(1);
  EXPECT_NEAR(copy.transform().Position().x, start.x + 20.0f, 0.5f) << "20 units behind: a jump";

  const glm::vec3 here = copy.transform().Position();
  Send(copy, [&](CarState& s) { s.position = here + glm::vec3(5, 0, 0), s.velocity = {}; });
  Steps(1);
  const float moved = copy.transform().Position().x - here.x;
  EXPECT_GT(moved, 0.1f) << "5 units behind: toward the received position";
  EXPECT_LT(moved, 2.0f) << "a glide, not a jump";
}

// An owner resting on its wheels streams the same pose again and again: its copy rests there
// too, not sunk under it by its own physics pulling against the follow. The owner may sit
// higher than the copy would on its own (its suspension, a kerb under one wheel).
TEST_F(CarNetworkSyncTest, ACopyOfARestingCarRestsWhereItsOwnerDoes) {
  GameObject& copy = TheirCar();
  Steps(150);  // before any update the copy settles on its own wheels
  const glm::vec3 rest = copy.transform().Position();
  const glm::quat upright = copy.transform().Rotation();
  for (const float higher : {0.0f, 0.3f}) {
    const glm::vec3 owner = rest + glm::vec3(0.0f, higher, 0.0f);
    float lowest = owner.y;
    for (int update = 0; update < 30; ++update) {  // three seconds at ten updates a second
      Send(copy, [&](CarState& s) {
        s.position = owner;
        s.rotation = upright;
        s.velocity = {};
      });
      Steps(5);
      if (update >= 10) lowest = std::min(lowest, copy.transform().Position().y);
    }
    EXPECT_NEAR(copy.transform().Position().y, owner.y, 0.05f) << higher;
    EXPECT_GT(lowest, owner.y - 0.1f) << higher << ": the copy sank under its resting owner";
  }
}

TEST_F(CarNetworkSyncTest, ACraftedUpdateIsDroppedAndTheLastGoodStateKept) {
  GameObject& copy = TheirCar();
  auto* sync = copy.GetComponent<CarNetworkSync>();
  Send(copy, [](CarState& s) { s.highBeam = true; });
  ASSERT_EQ(sync->Dropped(), 0);
  Send(copy, [](CarState& s) {
    s.highBeam = false;
    s.totalGears = 40;
  });
  EXPECT_EQ(sync->Dropped(), 1);
  EXPECT_NE(sync->LastDropReason().find("gears"), std::string::npos);
  Steps(1);
  EXPECT_TRUE(copy.GetComponent<VehicleController>()->highBeamHeadLightsOn);
  EXPECT_EQ(copy.GetComponent<VehicleController>()->totalGears, sync->Received().totalGears);
}

TEST_F(CarNetworkSyncTest, TheOwnersCarKeepsItsControls) {
  GameObject* mine = garage_->CreateCar(0, spawn_->transform());
  ASSERT_NE(mine, nullptr);
  Steps(2);
  EXPECT_TRUE(mine->GetComponent<CarNetworkSync>()->isMine);
  EXPECT_FALSE(mine->GetComponent<VehicleController>()->externalController);
  EXPECT_TRUE(mine->GetComponent<VehicleController>()->canControl);
}

}  // namespace
}  // namespace TeamplateGame::test
