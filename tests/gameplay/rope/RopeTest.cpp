// Rope towing: when the button shows, what the button, Space and R do, a hidden anchor, a tie
// point seen long ago, the gearbox, and a long tow that keeps its offset.
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/PlayerOwnership.h"
#include "gameplay/rope/DrawRope.h"
#include "gameplay/rope/FollowOtherTarget.h"
#include "gameplay/rope/RopePanel.h"
#include "gameplay/water/WaterFixture.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"

namespace TeamplateGame::test {
namespace {

using platform::GameObject;
using platform::Input;
using platform::Key;

// Builds a car with a rope anchor and a rope panel, then ties and unties a log through the panel's
// button, the keys or the anchor itself. A test first calls Towable, which sets tow and tie, and
// then steps the world so that the anchor can see the tie point; only then can a tie succeed.
// Distances run along negative z from the anchor at z -2.4. The tests read the outcome from the
// anchor's flag and line, the tow's parent and follower, and the car's gearbox.
class RopeTest : public WaterFixture {
 protected:
  // Used both to register the layer name and to mark the tie point, so the two cannot drift apart.
  static constexpr int kRopePlace = 9;

  RopeTest() {
    platform::Layers::Register("RopePlace", kRopePlace);
    GameObject* holder = GameObject::Create("DrawRopePanel");
    GameObject* shown = GameObject::Create("Panel");
    shown->transform().SetParent(&holder->transform());
    GameObject* button = GameObject::Create("DrawRopeButton");
    button->transform().SetParent(&shown->transform());
    shown->SetActive(false);
    panel = holder->AddComponent<RopePanel>();
    panel->DrawRopeButton = button->AddComponent<platform::ui::Button>();
    car = Car({0.0f, 0.0f, 0.0f});
    controller = car->GetComponent<platform::VehicleController>();
    GameObject* anchorObject = GameObject::Create("RopeAnchor");
    anchorObject->transform().SetParent(&car->transform(), false);
    anchorObject->transform().LocalPosition({0.0f, 0.0f, -2.4f});
    // Added switched off and ahead of DrawRope, so the line is already there and hidden when the
    // anchor component arrives.
    anchorObject->AddComponent<platform::LineRenderer>()->Enabled(false);
    anchor = anchorObject->AddComponent<DrawRope>();
  }

  // A log 300 kg with its tie point `ahead` metres in front of the anchor.
  GameObject* Towable(float ahead) {
    tow = GameObject::Create("Tow_0");
    // With ahead = 5 the log's centre is at z -8.4 and the tie point, 0.9 nearer, at -7.5. Its box
    // is 0.6 deep, so the near face is at -7.2, which is 4.8 m from the anchor. The face is thus
    // 0.2 m closer than the number passed in.
    tow->transform().Position({0.0f, 0.0f, -2.4f - ahead - 1.0f});
    tow->AddComponent<platform::BoxCollider>()->Size({3.0f, 0.6f, 0.6f});
    tow->AddComponent<platform::Rigidbody>()->Mass(300.0f);
    // The follower starts disabled; tying is what switches it on, and the tests use its state as a
    // sign of the tie.
    tow->AddComponent<FollowOtherTarget>()->Enabled(false);
    tie = GameObject::Create("TiePoint");
    tie->Layer(kRopePlace);
    tie->transform().SetParent(&tow->transform(), false);
    tie->transform().LocalPosition({0.0f, 0.0f, 0.9f});
    auto* box = tie->AddComponent<platform::BoxCollider>();
    box->Size(glm::vec3(0.6f));
    box->IsTrigger(true);
    return tow;
  }

  // Holds the key for one frame and releases it for another, so a second Press of the same key is
  // a new press. It therefore moves the world on by two frames.
  void Press(Key key) {
    Input::InjectKey(key, true);
    world_.Step(1);
    Input::InjectKey(key, false);
    world_.Step(1);
  }
  // Asks for both the flag and the parent, so a half-made tie does not pass. It reads tow, so
  // Towable must have run and the log must still exist.
  bool Tied() const { return anchor->isDrawLine && tow->transform().Parent() == &car->transform(); }

  RopePanel* panel = nullptr;
  GameObject *car = nullptr, *tow = nullptr, *tie = nullptr;
  platform::VehicleController* controller = nullptr;
  DrawRope* anchor = nullptr;
};

TEST_F(RopeTest, TheButtonShowsForATiePointWithinFifteenMetresAndStaysWhileTheCarLooksAtSomethingElse) {
  struct Case {
    float ahead;
    bool shown;
  };
  // The near faces lie about 13.8, 15.3 and 2.8 m from the anchor, so the first two cases sit on
  // either side of the fifteen metres.
  for (const Case c : {Case{14.0f, true}, Case{15.5f, false}, Case{3.0f, true}}) {
    SCOPED_TRACE(c.ahead);
    Towable(c.ahead);
    world_.Step(2);
    EXPECT_EQ(panel->Shown(), c.shown);
    // The tie point is a child and goes with the log, which leaves nothing ahead and keeps the
    // next round from finding two.
    platform::DestroyImmediate(tow);
    world_.Step(2);
    EXPECT_FALSE(panel->Shown()) << "open space hides it";
  }
  Towable(5.0f);
  world_.Step(2);
  Solid({0.0f, 0.0f, -7.6f}, "Rock");  // now the anchor sees a rock first
  world_.Step(2);
  EXPECT_TRUE(panel->Shown()) << "looking at another object keeps it";
}

TEST_F(RopeTest, TheButtonSpaceAndRTieAndUntieWhateverTheOtherDid) {
  Towable(5.0f);
  world_.Step(2);
  struct Step {
    const char* what;
    bool tiedAfter;
  };
  // One log serves the whole sequence, so each row starts from the state the previous one left.
  // The button toggles, Space only ties and R only unties: the second "space" finds the rope tied
  // already and the last "R" finds it loose, and neither changes anything.
  const Step steps[] = {{"button", true}, {"button", false}, {"space", true}, {"R", false},
                        {"button", true}, {"space", true},   {"R", false},    {"R", false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (std::string(s.what) == "button")
      panel->DrawRopeButtonClick();
    else
      Press(std::string(s.what) == "space" ? Key::Space : Key::R);
    // The button branch has not stepped the world by itself, so this gives it a frame before the
    // state is read.
    world_.Step(1);
    EXPECT_EQ(Tied(), s.tiedAfter);
    EXPECT_EQ(anchor->ropeLine->Enabled(), s.tiedAfter);
    EXPECT_EQ(tow->GetComponent<FollowOtherTarget>()->Enabled(), s.tiedAfter);
    EXPECT_TRUE(panel->Shown()) << "the button stays for untying and the tie point is still ahead";
  }
}

TEST_F(RopeTest, HidingTheAnchorUntiesTheTow) {
  Towable(5.0f);
  world_.Step(2);
  panel->DrawRopeButtonClick();
  ASSERT_TRUE(Tied());
  // No step follows, so the untying has to happen inside this call and not in a later update.
  anchor->gameObject().SetActive(false);
  EXPECT_FALSE(anchor->isDrawLine);
  EXPECT_EQ(tow->transform().Parent(), nullptr);
  EXPECT_FALSE(tow->GetComponent<FollowOtherTarget>()->Enabled());
  EXPECT_TRUE(controller->automaticGear);
}

TEST_F(RopeTest, ATiePointSeenLongAgoCannotBeTied) {
  Towable(5.0f);
  world_.Step(2);
  // The anchor is a child of the car and moves along, while the log stays where it was.
  car->transform().Position({100.0f, 0.0f, 0.0f});
  world_.Step(2);
  EXPECT_FALSE(anchor->DrawRopeLine()) << "100 m away now";
  Press(Key::Space);
  EXPECT_FALSE(anchor->isDrawLine);
  car->transform().Position({0.0f, 0.0f, 0.0f});
  world_.Step(1);
  // The step before let the anchor see the tie point again. Destroying the log without another
  // step means DrawRopeLine itself must notice that its target is gone.
  platform::DestroyImmediate(tow);
  EXPECT_FALSE(anchor->DrawRopeLine()) << "destroyed";
}

TEST_F(RopeTest, TyingPutsTheGearboxInManualOneGearLowerAndUntyingRestoresTheModeOnly) {
  struct Case {
    bool automaticBefore;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.automaticBefore);
    Towable(5.0f);
    world_.Step(2);
    controller->automaticGear = c.automaticBefore;
    // Gear index 2, driving forward. Tying takes it to 1, and untying hands back only the
    // automatic or manual mode.
    controller->SetGear(2, 1);
    panel->DrawRopeButtonClick();
    // The gear is read after thirty frames, so a shift that is spread over several of them has
    // finished.
    world_.Step(30);
    EXPECT_FALSE(controller->automaticGear);
    EXPECT_EQ(controller->CurrentGear(), 1);
    panel->DrawRopeButtonClick();
    world_.Step(30);
    EXPECT_EQ(controller->automaticGear, c.automaticBefore);
    // Checked for manual mode alone, since an automatic gearbox may pick another gear once it is
    // back in charge.
    if (!c.automaticBefore) {
      EXPECT_EQ(controller->CurrentGear(), 1) << "no shift back up";
    }
    platform::DestroyImmediate(tow);
    world_.Step(1);
  }
}

TEST_F(RopeTest, TyingInFirstGearStaysInFirstInsteadOfShiftingIntoReverse) {
  Towable(5.0f);
  world_.Step(2);
  // Index 0 is first gear, so going one lower would give -1; the gear must stay at 0 and the
  // direction at 1.
  controller->SetGear(0, 1);
  panel->DrawRopeButtonClick();
  world_.Step(30);
  EXPECT_FALSE(controller->automaticGear);
  EXPECT_EQ(controller->CurrentGear(), 0);
  EXPECT_EQ(controller->Gearbox().Direction(), 1) << "still forward";
}

// Denies every object, the player's own car included, as if the whole scene belonged to someone
// else.
class NobodysOwnership : public PlayerOwnership {
 public:
  bool IsMine(const platform::GameObject&) const override { return false; }
};

TEST_F(RopeTest, AnotherPlayersAnchorIgnoresKeysAndThePanel) {
  // Provided before the first step, so there is no frame in which the anchor counts as the
  // player's and the panel could open.
  world_.engine().Provide<PlayerOwnership>(std::make_unique<NobodysOwnership>());
  Towable(5.0f);
  world_.Step(2);
  EXPECT_FALSE(panel->Shown());
  Press(Key::Space);
  EXPECT_FALSE(anchor->isDrawLine);
}

TEST_F(RopeTest, ATowKeepsItsWorldOffsetThroughTwentySecondsOfDrivingAndTurning) {
  Towable(4.0f);
  world_.Step(2);
  panel->DrawRopeButtonClick();
  ASSERT_TRUE(Tied());
  // The offset is kept in world axes. The log is a child of the car, and without the follower it
  // would swing round with it: at 7.4 m from the car, half a turn would move it by 14.8 m.
  const glm::vec3 offset = tow->transform().Position() - car->transform().Position();
  auto* body = car->GetComponent<platform::Rigidbody>();
  float worst = 0.0f;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    const float turn = frame < 600 ? 0.4f : -0.6f;  // a left bend, then a right one
    // Both velocities are set again each frame, so drag or contacts cannot slow the car and make
    // the run easier.
    body->Velocity(car->transform().Forward() * 12.0f);
    body->AngularVelocity({0.0f, turn, 0.0f});
    world_.Step(1);
    const glm::vec3 now = tow->transform().Position() - car->transform().Position();
    ASSERT_TRUE(std::isfinite(now.x) && std::isfinite(now.y) && std::isfinite(now.z)) << frame;
    // Keeps the largest deviation of the whole run, so a brief jump counts even if the log is back
    // in place at the end.
    worst = std::max(worst, glm::distance(now, offset));
  }
  EXPECT_LT(worst, 0.1f);
  const glm::vec3 line = anchor->ropeLine->GetPosition(1);
  EXPECT_LT(glm::distance(line, tie->transform().Position()), 1e-4f) << "the rope ends at the tie point";
  // At 12 m/s the two bends have radii of about 30 m and 20 m, so the car ends far nearer than the
  // 240 m it covers. The bound only rules out a car that stood still.
  EXPECT_GT(glm::distance(car->transform().Position(), glm::vec3(0.0f)), 50.0f) << "the car did drive";
}

TEST_F(RopeTest, TheTowedDistanceCountsTheGroundTheTowCoversSinceTying) {
  Towable(4.0f);
  world_.Step(2);
  auto* body = car->GetComponent<platform::Rigidbody>();
  // Driving untied counts nothing.
  body->Velocity(car->transform().Forward() * 6.0f);
  world_.Step(30);
  EXPECT_EQ(anchor->TowedDistance(), 0.0f);
  body->Velocity(glm::vec3(0.0f));
  // Restores the spacing that Towable(4.0f) gives, -2.4 - 4 - 1 = -7.4, because the car has moved
  // since the log was placed.
  tow->transform().Position(car->transform().Position() + glm::vec3(0.0f, 0.0f, -7.4f));
  world_.Step(2);
  panel->DrawRopeButtonClick();
  ASSERT_TRUE(Tied());
  const glm::vec3 start = tie->transform().Position();
  // Five seconds at 10 m/s make about 50 m, and the 40 m asked for below leaves room for a slower
  // start.
  for (int frame = 0; frame < 5 * 60; ++frame) {
    body->Velocity(car->transform().Forward() * 10.0f);
    world_.Step(1);
  }
  const glm::vec3 moved = tie->transform().Position() - start;
  // Height is left out because the count is of ground covered. The car drives straight, so start
  // to end equals the path.
  const float straight = glm::length(glm::vec3(moved.x, 0.0f, moved.z));
  ASSERT_GT(straight, 40.0f) << "the car did tow";
  EXPECT_NEAR(anchor->TowedDistance(), straight, 0.5f);
  // Untied, the count stands; tied again, it starts over.
  Press(Key::R);
  ASSERT_FALSE(anchor->isDrawLine);
  const float atUntie = anchor->TowedDistance();
  // The car's velocity has not been cleared yet, so the count has to stand still because the rope
  // is off and not because nothing moves.
  world_.Step(10);
  EXPECT_EQ(anchor->TowedDistance(), atUntie);
  body->Velocity(glm::vec3(0.0f));
  world_.Step(2);
  panel->DrawRopeButtonClick();
  ASSERT_TRUE(anchor->isDrawLine);
  world_.Step(1);
  // The earlier tow left a count of around 40 m or more, so a value this small shows that tying
  // started it over.
  EXPECT_LT(anchor->TowedDistance(), 0.5f);
}

}  // namespace
}  // namespace TeamplateGame::test
