// Cars in a room: the garage creates the car for the whole room with the current record as one
// JSON value, and every copy (this one and another player's) takes its look from that value,
// not from the local garage's records.
#include <gtest/gtest.h>

#include "CarWorld.h"
#include "foundation/JsonHelper.h"
#include "platform/net/Recorder.h"
#include "platform/netview/NetworkService.h"
#include "platform/netview/NetworkView.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace TeamplateGame::test {
namespace {

using namespace platform;
using CarData = GameData::CarData;

// Puts the local networking service in a room called "garage", spawns cars there through the
// garage or from a second client, and reads paint and speed back from the live car. Until pumps
// both clients by hand, because messages between them move only while each is serviced. The first
// test never makes peer_, so there the local player is alone in the room.
class CarRoomTest : public CarWorld {
 protected:
  // Each wait must finish before the next request: the room can be created only once connected. A
  // failed ASSERT here keeps the test body from running without a room.
  void SetUp() override {
    ASSERT_TRUE(service().Connect());
    ASSERT_TRUE(Until([&] { return client().IsConnected(); }));
    ASSERT_TRUE(client().CreateRoom("garage", {}));
    ASSERT_TRUE(Until([&] { return client().InRoom(); }));
  }
  netview::NetworkService& service() { return headless_.engine().Service<netview::NetworkService>(); }
  net::RoomClient& client() { return service().Client(); }
  bool Until(const std::function<bool()>& done) {
    return headless_.StepUntil([&] {
      client().Service(1);
      // peer_ is null during SetUp and in the tests without a second player, so the same loop
      // serves both cases.
      if (peer_) peer_->client.Service(1);
      return done();
    });
  }
  // Looks at one slot only, the first material of the first body part. Call it after a step, once
  // the car has applied its record.
  static glm::vec4 Paint(GameObject& car) {
    return car.GetComponent<CustomizeCar>()
        ->bodyParts[0]
        .partObjct->GetComponent<MeshRenderer>()
        ->Materials()[0]
        ->color();
  }
  std::unique_ptr<net::test::Peer> peer_;
};

TEST_F(CarRoomTest, TheCarIsMadeForTheRoomWithTheRecordAsItsOneValue) {
  CarDataManager& garage = Garage();
  garage.currrentCarIndex = 2;
  // No car has been created yet, so this colour can reach the one made below only through the
  // record.
  garage.FullCarColor({0.0f, 0.8f, 0.2f, 1.0f});
  GameObject* car = garage.CreateCar(2, spawn_->transform());
  ASSERT_NE(car, nullptr);
  const auto* view = car->GetComponent<netview::NetworkView>();
  ASSERT_NE(view, nullptr) << "made through the networking service";
  ASSERT_EQ(view->InstantiationData().size(), 1u);
  const std::string* json = view->InstantiationData()[0].As<std::string>();
  ASSERT_NE(json, nullptr);
  // The whole text is compared, so a field that differs between the record and the value sent to
  // the room fails here, not only the colour.
  EXPECT_EQ(*json, JsonHelper::ToJson(garage.CurrentCarData()));
  Steps(1);
  EXPECT_EQ(Paint(*car), glm::vec4(0.0f, 0.8f, 0.2f, 1.0f));
}

TEST_F(CarRoomTest, AnotherPlayersCarLooksAsItsValueSaysWhateverTheLocalRecordHolds) {
  CarDataManager& garage = Garage();
  peer_ = std::make_unique<net::test::Peer>(client().Settings(), "Bo");
  ASSERT_TRUE(peer_->client.ConnectUsingSettings());
  ASSERT_TRUE(Until([&] { return peer_->client.IsConnected(); }));
  ASSERT_TRUE(peer_->client.JoinRoom("garage"));
  // Both sides are awaited: the peer may know it has joined before this client's player list has
  // grown to 2.
  ASSERT_TRUE(Until([&] { return peer_->client.InRoom() && client().PlayerList().size() == 2; }));
  CarData theirs = Catalogue().DefaultCarsData[1].CarData;
  theirs.fullCarColor = {0.9f, 0.1f, 0.9f, 1.0f};
  // Colour and speed are changed only in this copy of the catalogue record, so a car built from
  // the local record would show other values.
  theirs.maxSpeed = 222;
  const std::int32_t id = peer_->client.Instantiate("Cars/" + garage.CarsName[1], {5, 0.05f, 0}, {0, 0, 0, 1},
                                                    0, {net::Value(JsonHelper::ToJson(theirs))});
  // The id is known to the peer at once, but the view appears here only after the message arrives.
  // The next line dereferences it, hence the ASSERT.
  ASSERT_TRUE(Until([&] { return service().FindView(id) != nullptr; }));
  GameObject& copy = service().FindView(id)->gameObject();
  Steps(1);
  EXPECT_EQ(Paint(copy), glm::vec4(0.9f, 0.1f, 0.9f, 1.0f));
  EXPECT_FLOAT_EQ(copy.GetComponent<VehicleController>()->maxspeed, 222.0f);
  EXPECT_NE(garage.carData[1].fullCarColor, theirs.fullCarColor)
      << "the local record is not what the copy shows";
}

}  // namespace
}  // namespace TeamplateGame::test
