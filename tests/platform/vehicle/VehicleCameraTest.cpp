// The car camera's chase and cinematic modes, and behaviour presets reaching a car.
#include <cmath>
#include <string>

#include "platform/core/Object.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/VehicleWheel.h"
#include "samples/VehicleTestbed.h"
#include "support/PhysicsFixture.h"

namespace platform {
namespace {

// Every test gets a fresh fixture: SetUp lays the test ground, drops a default car at z = 1000 and
// aims a new camera at it. The camera is never moved by hand, so each position checked below comes
// from the steps run after a change.
class VehicleCameraTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    samples::VehicleTestbed::BuildGround();
    car_ = VehicleBuilder::Create(VehicleTuning{}, {0.0f, 1.0f, 1000.0f});
    camera_ = GameObject::Create("Camera")->AddComponent<VehicleCamera>();
    camera_->SetTarget(car_);
  }
  GameObject* car_ = nullptr;
  VehicleCamera* camera_ = nullptr;
};

TEST_F(VehicleCameraTest, ChaseSitsBehindAndAboveTheCarAndSwingsRoundAfterIt) {
  // 1.2 s of steps lets the car drop from y = 1 onto its springs and the damped camera catch up,
  // which the 5 cm tolerances need.
  Steps(60);
  const glm::vec3 carAt = car_->transform().Position();
  const glm::vec3 eye = camera_->transform().Position();
  EXPECT_NEAR(eye.z - carAt.z, camera_->distance, 0.05f);  // the car faces -z: behind is +z
  EXPECT_NEAR(eye.y - carAt.y, camera_->height, 0.05f);
  // A dot product of 0.9 allows about 26 degrees between the two headings, room for the camera to
  // look down at the car.
  EXPECT_GT(glm::dot(camera_->transform().Forward(), car_->transform().Forward()), 0.9f);
  // Turn the car round: the camera follows the turn with its damping, not in one frame.
  car_->transform().Rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  Steps(1);
  // The car now faces -x, so behind it is +x while the camera still hangs at +z. The dot product
  // starts near 0, and 0.5 leaves room for one step of damping.
  const glm::vec3 behind = -car_->transform().Forward();
  const glm::vec3 offset = glm::normalize(camera_->transform().Position() - car_->transform().Position());
  EXPECT_LT(glm::dot(glm::vec3(offset.x, 0.0f, offset.z), behind), 0.5f);
  Steps(200);
  const glm::vec3 settled = camera_->transform().Position() - car_->transform().Position();
  // The height is dropped before normalising, so only the heading counts; 0.99 is within about 8
  // degrees of straight behind.
  EXPECT_GT(glm::dot(glm::normalize(glm::vec3(settled.x, 0.0f, settled.z)), behind), 0.99f);
}

TEST_F(VehicleCameraTest, CinematicModeCutsToANewViewEverySwitchTime) {
  camera_->cinematicSwitchTime = 1.0f;
  // ChangeCamera toggles: this call goes from chase to cinematic, and the second one at the end
  // goes back.
  camera_->ChangeCamera();
  EXPECT_EQ(camera_->cameraMode, VehicleCamera::Mode::Cinematic);
  // The steps let the camera take its first cinematic place; recorded any earlier, the position
  // would still be the chase one.
  Steps(2);
  const glm::vec3 first = camera_->transform().Position();
  Steps(45);  // 0.92 s in: still the first view
  EXPECT_EQ(camera_->CinematicSwitchCount(), 0);
  Steps(10);  // past 1 s: the first cut
  EXPECT_EQ(camera_->CinematicSwitchCount(), 1);
  EXPECT_GT(glm::length(camera_->transform().Position() - first), 3.0f);
  // 2 + 45 + 10 + 75 = 132 steps, or 2.64 s, so the cuts at 1 s and 2 s have happened and the
  // third has not.
  Steps(75);  // about 2.6 s in all
  EXPECT_EQ(camera_->CinematicSwitchCount(), 2);
  const glm::vec3 look = camera_->transform().Forward();
  const glm::vec3 toCar = glm::normalize(car_->transform().Position() - camera_->transform().Position());
  EXPECT_GT(glm::dot(look, toCar), 0.95f);
  camera_->ChangeCamera();
  EXPECT_EQ(camera_->cameraMode, VehicleCamera::Mode::Chase);
}

TEST_F(VehicleCameraTest, AuthoredViewpointsAreVisitedInOrderFromTheSetCount) {
  const glm::vec3 spots[] = {
      {6.0f, 1.6f, 995.0f}, {-6.0f, 1.1f, 996.0f}, {-4.0f, 2.2f, 1006.0f}, {2.0f, 0.7f, 1007.0f}};
  for (int i = 0; i < 4; ++i) {
    GameObject* view = GameObject::Create("CinematicCamera_" + std::to_string(i));
    view->transform().Position(spots[i]);
    // Slot i holds spots[i], so the viewpoint column of the timeline indexes the list and the
    // array alike.
    camera_->cinematicViewpoints.emplace_back(view);
  }
  camera_->cinematicSwitchTime = 1.0f;
  camera_->ChangeCamera();
  camera_->CinematicSwitchCount(4);  // as the home menu sets it: four cuts in, the first view again
  const struct {
    int steps;      // frames of 0.02 s before the check, mid-way between cuts
    int count;      // the cut counter then
    int viewpoint;  // the view it shows
  } timeline[] = {{2, 4, 0}, {45, 4, 0}, {10, 5, 1}, {50, 6, 2}, {50, 7, 3}, {50, 8, 0}};
  // The steps add up from row to row: 2, 47, 57, 107, 157 and 207, or 0.04 s to 4.14 s. The view
  // shown is the count modulo 4, so count 5 gives view 1 and count 8 wraps to view 0.
  for (const auto& at : timeline) {
    Steps(at.steps);
    EXPECT_EQ(camera_->CinematicSwitchCount(), at.count);
    EXPECT_LT(glm::length(camera_->transform().Position() - spots[at.viewpoint]), 1e-3f)
        << "count " << at.count;
    // The aim point lies lookAtHeight above the car's origin; aiming at the bare origin would miss
    // the tight 0.999 limit at these short distances.
    const glm::vec3 toCar =
        glm::normalize(car_->transform().Position() + glm::vec3(0.0f, camera_->lookAtHeight, 0.0f) -
                       camera_->transform().Position());
    EXPECT_GT(glm::dot(camera_->transform().Forward(), toCar), 0.999f) << "framed on the car";
  }
  camera_->CinematicSwitchCount(-3);
  EXPECT_EQ(camera_->CinematicSwitchCount(), 0) << "a count below zero reads as none";
}

TEST_F(VehicleCameraTest, AGoneViewpointIsSkippedAndNoneLeftFallsBackToOwnViews) {
  GameObject* kept = GameObject::Create("CinematicCamera_0");
  kept->transform().Position({5.0f, 2.0f, 1000.0f});
  GameObject* gone = GameObject::Create("CinematicCamera_1");
  // Both references are taken while the objects live. The test then destroys one without removing
  // its entry, so the camera has to cope with a dead entry in its list.
  camera_->cinematicViewpoints = {Ref<GameObject>(gone), Ref<GameObject>(kept)};
  DestroyImmediate(gone);
  camera_->ChangeCamera();
  camera_->CinematicSwitchCount(1);
  Steps(2);
  EXPECT_LT(glm::length(camera_->transform().Position() - kept->transform().Position()), 1e-3f);
  DestroyImmediate(kept);
  Steps(1);
  const float away = glm::length(camera_->transform().Position() - car_->transform().Position());
  EXPECT_GT(away, camera_->cinematicDistance * 0.9f) << "its own view round the car";
}

TEST_F(VehicleCameraTest, SelectingAPresetAppliesItsAidsAndGripToTheCar) {
  VehicleController* c = car_->GetComponent<VehicleController>();
  VehicleSettings& settings = engine_.Service<VehicleSettings>();
  EXPECT_EQ(settings.verticalInput, "Vertical");
  EXPECT_EQ(settings.horizontalInput, "Horizontal");
  settings.SelectBehavior(1);  // drift: no ESP, counter-steering, looser rear
  // Nothing is called on the car itself: it picks up the new selection from the settings service
  // during its next step.
  Steps(1);
  EXPECT_FALSE(c->ESP);
  EXPECT_TRUE(c->counterSteering);
  EXPECT_FLOAT_EQ(c->AllWheels()[2]->Collider()->sidewaysFriction.stiffness,
                  settings.behaviorTypes[1].sidewaysStiffness);
  // The three values are far past the end, exactly one past the last index, and negative.
  for (int unknown : {99, int(settings.behaviorTypes.size()), -1}) {  // refused: the selection stays
    // Read before the call, so a refused selection that still bumped the revision would show.
    const int revision = settings.Revision();
    EXPECT_FALSE(settings.SelectBehavior(unknown)) << unknown;
    EXPECT_EQ(settings.behaviorSelectedIndex, 1) << unknown;
    EXPECT_EQ(settings.Revision(), revision) << unknown;
  }
  Steps(1);
  EXPECT_FALSE(c->ESP);
  // Preset 0 must switch both flags back, not just leave the drift values standing.
  EXPECT_TRUE(settings.SelectBehavior(0));
  Steps(1);
  EXPECT_TRUE(c->ESP);
  EXPECT_FALSE(c->counterSteering);
}

TEST_F(VehicleCameraTest, ACarAdoptsTheSelectedPresetAtOnceAndKeepsWhatIsSetAfter) {
  VehicleController* c = car_->GetComponent<VehicleController>();
  VehicleSettings& settings = engine_.Service<VehicleSettings>();
  c->AdoptBehavior();  // nothing selected yet: the car keeps its own tuning
  EXPECT_TRUE(c->ESP);
  ASSERT_TRUE(settings.SelectBehavior(1));
  c->AdoptBehavior();  // at once, before any step
  EXPECT_FALSE(c->ESP);
  EXPECT_TRUE(c->counterSteering);
  c->ESP = true;  // the car's own record, applied after the preset
  // AdoptBehavior counts as having taken this selection, so later steps must leave the hand-set
  // ESP flag alone.
  Steps(3);
  EXPECT_TRUE(c->ESP) << "a step applied the adopted preset again over the record";
  ASSERT_TRUE(settings.SelectBehavior(2));  // a newer selection still reaches the car
  Steps(1);
  // Preset 2 turns the steering helper off, which is the sign that it arrived.
  EXPECT_FALSE(c->steeringHelper);
}

}  // namespace
}  // namespace platform
