// In a level: the sinking panel's restart and home buttons, and the out-of-bounds triggers.
#include "gameplay/LevelFixture.h"
#include "gameplay/PlayerOwnership.h"
#include "gameplay/water/FeelOutObject.h"
#include "gameplay/water/SinkingCar.h"
#include "gameplay/water/SinkingPanel.h"
#include "gameplay/water/SinkingScriptSteps.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "services/ads/AdsManager.h"

namespace TeamplateGame::test {
namespace {

using platform::GameObject;

// Builds a level with managers, spawn points, a car and a sinking panel, then presses the panel's
// buttons and checks the car, the ads asked for and the events sent. The managers come first
// because the ads component is added to one of their objects, and the two steps come last because
// the car exists only after them. Ads are compared as a difference from a count taken just before
// the press. The out-of-bounds fixture builds on this one and adds a trigger at the edge with a
// reset point.
class SinkRestartTest : public LevelFixture {
 protected:
  SinkRestartTest() {
    Managers();
    ads = levels_->gameObject().AddComponent<AdsManager>();
    Level();
    GameObject* holder = GameObject::Create("SinkingPanel");
    Child(*holder, "Panel")->SetActive(false);
    panel = holder->AddComponent<SinkingPanel>();
    Steps(2);  // the car spawns
  }
  AdsManager* ads = nullptr;
  SinkingPanel* panel = nullptr;
};

TEST_F(SinkRestartTest, RestartPutsTheCarOnASpawnDrivableAndAsksForTwoInterstitials) {
  Car()->transform().Position({200.0f, -3.0f, 50.0f});  // where it sank
  // Sets by hand the state of a sunk car, so the test shows that the restart gives control back.
  Vehicle()->canControl = false;
  panel->ActivePanel(true);
  // Taken after the panel has opened, so only what the button press asks for is counted.
  const int before = ads->Count();
  panel->RestartButtonClick();
  EXPECT_FALSE(panel->Shown());
  EXPECT_TRUE(Vehicle()->canControl);
  EXPECT_EQ(ads->Count() - before, 2) << "one from the car's reset, one from the panel";
  EXPECT_EQ(Sent("ClickResetButton"), 1);
  EXPECT_EQ(Sent("Reset_After_Sink"), 1);
  const glm::vec3 at = Car()->transform().Position();
  bool onSpawn = false;
  // Any spawn will do, as the test does not fix which one the reset picks. Half a metre allows for
  // the car settling.
  for (const auto& spawn : spawns_) onSpawn |= glm::distance(at, spawn->transform().Position()) < 0.5f;
  EXPECT_TRUE(onSpawn) << at.x << ", " << at.y << ", " << at.z;
}

TEST_F(SinkRestartTest, HomeLeavesTheLevelThroughTheLevelController) {
  platform::Time::TimeScale(0.0f);  // sunk with the pause screen's time still standing
  const int before = ads->Count();
  panel->BackToHomeButtonClick();
  EXPECT_EQ(Sent("Back_To_Home_After_Sink"), 1);
  // The scale was set to 0 above, so leaving the level has to set time going again.
  EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
  EXPECT_EQ(PlayTypeManager::Instance()->currentPLayType, Playtype::NonPlay);
  EXPECT_EQ(ads->Count() - before, 1) << "the controller's exit asks for one interstitial";
}

// The script step's view of the count: the player's car's probe, and the three forms.
TEST_F(SinkRestartTest, TheScriptStepReadsThePlayersCarProbe) {
  EXPECT_EQ(PlayerCarSinking(), nullptr) << "an undressed car has no probe";
  GameObject* other = GameObject::Create("OtherProbe");
  // A decoy made before the real probe: a search that took any SinkingCar in the scene would
  // return this one.
  other->AddComponent<SinkingCar>();
  GameObject* node = Child(*Car(), "SinkProbe");
  auto* probe = node->AddComponent<SinkingCar>();
  EXPECT_EQ(PlayerCarSinking(), probe) << "the player's car's own probe, not another's";
}

TEST(SinkingCountCheck, FormsAgainstTheMark) {
  struct Case {
    const char* form;
    float count, mark;
    bool passes;
  };
  // An empty result from the check means a pass, hence the negation below. In these rows "under"
  // passes for a count of 2 with the mark at 0 or at 5, so the mark does not matter to it. "held"
  // passes at 3 against 3 but not at 4 or 0, and "counting" needs to be past the mark, 4 against
  // 3.
  const Case cases[] = {
      {"under", 0.0f, 0.0f, false},   {"under", 2.0f, 0.0f, true},     {"under", 2.0f, 5.0f, true},
      {"held", 3.0f, 3.0f, true},     {"held", 4.0f, 3.0f, false},     {"held", 0.0f, 3.0f, false},
      {"counting", 4.0f, 3.0f, true}, {"counting", 3.0f, 3.0f, false}, {"counting", 1.0f, 3.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!CheckSinkingCount(c.form, c.count, c.mark).has_value(), c.passes)
        << c.form << " count " << c.count << " mark " << c.mark;
  }
}

// The base constructor has already spawned the car. The edge box covers x -30 to 30, y -10 to 10
// and z -105 to -95, far from the reset point, so a car that was put back cannot touch it again by
// itself.
class OutOfBoundsTest : public SinkRestartTest {
 protected:
  OutOfBoundsTest() {
    GameObject* reset = GameObject::Create("ResetPoint");
    reset->transform().Position({40.0f, 1.0f, 40.0f});
    GameObject* edge = GameObject::Create("Edge_0");
    edge->transform().Position({0.0f, 0.0f, -100.0f});
    auto* box = edge->AddComponent<platform::BoxCollider>();
    box->Size({60.0f, 20.0f, 10.0f});
    box->IsTrigger(true);
    // The field called transform is given the reset object, the place a car is sent back to.
    edge->AddComponent<FeelOutObject>()->transform = reset;
  }
};

TEST_F(OutOfBoundsTest, ThePlayersCarIsPutBackOncePerEntry) {
  // Inside the edge box, so the trigger meets the car within the next steps.
  Car()->transform().Position({0.0f, 1.0f, -100.0f});
  Steps(3);
  EXPECT_EQ(Sent("FeelOutLevel2"), 1) << "one car, several colliders: one reset";
  EXPECT_LT(glm::distance(Car()->transform().Position(), glm::vec3(40.0f, 1.0f, 40.0f)), 1.0f);
  // Waits out the hold that follows a reset; an entry during it would not be a fair test of a
  // second one.
  Steps(60);
  Car()->transform().Position({0.0f, 1.0f, -100.0f});
  Steps(3);
  EXPECT_EQ(Sent("FeelOutLevel2"), 2) << "a new entry after the hold";
}

TEST_F(OutOfBoundsTest, AnythingElseFallingOutMovesNoCar) {
  GameObject* crate = GameObject::Create("Crate");
  crate->transform().Position({0.0f, 1.0f, -100.0f});
  crate->AddComponent<platform::BoxCollider>()->Size(glm::vec3(1.0f));
  // The crate gets a collider and a body, as a car has, so it is turned away for not being the
  // player's car and not for lacking physics.
  crate->AddComponent<platform::Rigidbody>();
  const glm::vec3 carAt = Car()->transform().Position();
  Steps(3);
  EXPECT_EQ(Sent("FeelOutLevel2"), 0);
  // Half a metre allows for the car settling on its wheels, while a reset would move it much
  // further.
  EXPECT_LT(glm::distance(Car()->transform().Position(), carAt), 0.5f);
}

// Says no for every object, the spawned car included.
class NobodysOwnership : public PlayerOwnership {
 public:
  bool IsMine(const platform::GameObject&) const override { return false; }
};

TEST_F(OutOfBoundsTest, AnotherPlayersCarIsLeftAlone) {
  // Provided after the constructors have spawned the car, so the level is set up as usual and the
  // denial matters only at the edge.
  world_.engine().Provide<PlayerOwnership>(std::make_unique<NobodysOwnership>());
  Car()->transform().Position({0.0f, 1.0f, -100.0f});
  Steps(3);
  // The same move and the same three steps send one event when the car is the player's.
  EXPECT_EQ(Sent("FeelOutLevel2"), 0);
}

}  // namespace
}  // namespace TeamplateGame::test
