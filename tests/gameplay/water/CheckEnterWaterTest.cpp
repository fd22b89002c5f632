// Water contact across overlapping volumes: one entry and one exit for the whole wet stretch,
// in every order the volumes are entered and left.
#include <string>
#include <vector>

#include "WaterFixture.h"
#include "gameplay/PlayerOwnership.h"
#include "gameplay/water/CheckEnterWater.h"

namespace TeamplateGame::test {
namespace {

using platform::GameObject;

// Writes down the water events as they come, with the flag as the handler saw it.
struct WaterEventLog : platform::Component {
  TIDECROSS_CLONEABLE(WaterEventLog)
  std::vector<std::string> events;
  int stays = 0;
  CheckEnterWater* sensor = nullptr;
  // The sensor is stored first because the handlers read its flag. They expect the flag to have
  // changed already when the event comes: true on entry, false on exit. A question mark in the log
  // means that the order was wrong.
  void Listen(CheckEnterWater* s) {
    sensor = s;
    CheckEnterWater::EnterWater.Add(
        *this, [this] { events.push_back(sensor->isEnteredWater ? "enter" : "enter?"); });
    CheckEnterWater::ExitWater.Add(*this,
                                   [this] { events.push_back(sensor->isEnteredWater ? "exit?" : "exit"); });
    CheckEnterWater::StayInWater.Add(*this, [this] { ++stays; });
  }
};

// Places a car with a trigger sensor among two overlapping water volumes and logs what the sensor
// raises. The log subscribes once, in the constructor, so tests clear its contents rather than
// listen again.
class CheckEnterWaterTest : public WaterFixture {
 protected:
  CheckEnterWaterTest() {
    // Two volumes overlapping over -2 < x < 2, as the maps' quarters meet.
    a = Volume("WaterVolume_0", -4.0f);
    b = Volume("WaterVolume_1", 4.0f);
    car = GameObject::Create("Car");
    // Starts on dry ground, so the first move into water is a true entry.
    car->transform().Position(kPlaces[kDry]);
    car->AddComponent<platform::BoxCollider>()->Size({1.8f, 1.0f, 4.0f});
    car->AddComponent<platform::Rigidbody>()->Mass(1200.0f);
    GameObject* sensorObject = GameObject::Create("WaterSensor");
    sensorObject->transform().SetParent(&car->transform(), false);
    auto* box = sensorObject->AddComponent<platform::BoxCollider>();
    box->Size({1.6f, 0.3f, 0.5f});
    box->IsTrigger(true);
    sensor = sensorObject->AddComponent<CheckEnterWater>();
    log = GameObject::Create("Log")->AddComponent<WaterEventLog>();
    log->Listen(sensor);
  }

  enum Place { kDry, kInA, kInB, kInBoth };
  // Indexed by Place, so the order must follow the enum. The volumes are centred at x -4 and 4 and
  // overlap between -2 and 2, so each reaches 6 to either side: -7 is in A alone, 7 in B alone, 0
  // in both and 30 in neither. The sensor is 1.6 wide and fits inside the overlap.
  static constexpr glm::vec3 kPlaces[] = {
      {30.0f, 0.0f, 0.0f}, {-7.0f, 0.0f, 0.0f}, {7.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};

  // Puts the car at a place and lets two physics steps run.
  void GoTo(Place place) {
    car->transform().Position(kPlaces[place]);
    // Frames of 0.02 s, two per move, which is the pace that the count of stays below relies on.
    world_.Step(2, 0.02f);
  }

  GameObject *a = nullptr, *b = nullptr, *car = nullptr;
  CheckEnterWater* sensor = nullptr;
  WaterEventLog* log = nullptr;
};

TEST_F(CheckEnterWaterTest, OneEntryAndOneExitInEveryOrderOfTwoVolumes) {
  struct Case {
    const char* name;
    std::vector<Place> route;  // ends dry
  };
  const Case cases[] = {
      {"A, B, leave A, leave B", {kInA, kInBoth, kInB, kDry}},
      {"A, B, leave B, leave A", {kInA, kInBoth, kInA, kDry}},
      {"B, A, leave A, leave B", {kInB, kInBoth, kInB, kDry}},
      {"B, A, leave B, leave A", {kInB, kInBoth, kInA, kDry}},
      {"both at once", {kInBoth, kDry}},
      {"back and forth", {kInA, kInBoth, kInA, kInBoth, kInB, kDry}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->events.clear();
    log->stays = 0;
    int wetSteps = 0;
    for (Place place : c.route) {
      GoTo(place);
      // The number of volumes touched, not of events: moving from A into the overlap raises the
      // contacts from 1 to 2 without a second entry.
      const int expected = place == kDry ? 0 : place == kInBoth ? 2 : 1;
      EXPECT_EQ(sensor->WaterContacts(), expected);
      EXPECT_EQ(sensor->isEnteredWater, place != kDry);
      if (place != kDry) wetSteps += 2;
    }
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "exit"}));
    // For A, both, B, dry there are three wet places of two steps each, so 6 wet steps and 5
    // stays. For "both at once" it is 2 steps and 1 stay. Touching two volumes does not double the
    // stays.
    EXPECT_EQ(log->stays, wetSteps - 1) << "once per step; the entry step has no stay";
  }
}

TEST_F(CheckEnterWaterTest, AVolumeSwitchedOffUnderTheCarCountsAsLeavingIt) {
  GoTo(kInBoth);
  // The car does not move, so the contact has to end because the volume is gone. The other volume
  // still holds the car, and no exit is due yet.
  a->SetActive(false);
  world_.Step(2, 0.02f);
  EXPECT_EQ(sensor->WaterContacts(), 1);
  EXPECT_TRUE(sensor->isEnteredWater);
  b->SetActive(false);
  world_.Step(2, 0.02f);
  EXPECT_EQ(sensor->WaterContacts(), 0);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "exit"}));
  // Water that returns around a standing car counts as a new entry.
  b->SetActive(true);
  world_.Step(2, 0.02f);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "exit", "enter"}));
}

TEST_F(CheckEnterWaterTest, HidingTheCarInTheWaterRaisesTheExitItsHandlersUndo) {
  GoTo(kInA);
  car->SetActive(false);
  // Checked without a step, so the exit must come from the hiding itself and not wait for the next
  // physics step.
  EXPECT_FALSE(sensor->isEnteredWater);
  car->SetActive(true);
  world_.Step(2, 0.02f);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "exit", "enter"}));
  // One contact and not two, so nothing from before the hiding was kept.
  EXPECT_EQ(sensor->WaterContacts(), 1);
}

TEST_F(CheckEnterWaterTest, UntaggedTriggersAreNotWater) {
  // The volume keeps its trigger and its place and loses only its tag, so the tag is what makes it
  // water. In the overlap B alone is counted.
  a->Tag("Untagged");
  GoTo(kInA);
  EXPECT_FALSE(sensor->isEnteredWater);
  GoTo(kInBoth);
  EXPECT_EQ(sensor->WaterContacts(), 1);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter"}));
}

// Says no for every object, so no car in the scene belongs to the player.
class NobodysOwnership : public PlayerOwnership {
 public:
  bool IsMine(const platform::GameObject&) const override { return false; }
};

TEST_F(CheckEnterWaterTest, AnotherPlayersCarRaisesNothing) {
  world_.engine().Provide<PlayerOwnership>(std::make_unique<NobodysOwnership>());
  // The same kind of route that gives one entry and one exit for an owned car; here even the flag
  // has to stay false.
  GoTo(kInBoth);
  GoTo(kDry);
  EXPECT_TRUE(log->events.empty());
  EXPECT_EQ(log->stays, 0);
  EXPECT_FALSE(sensor->isEnteredWater);
}

}  // namespace
}  // namespace TeamplateGame::test
