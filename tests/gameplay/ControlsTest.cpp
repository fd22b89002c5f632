// The driving and on-foot panels, the dashboard, resets and the two camera switchers.
#include <string>

#include "LevelFixture.h"
#include "cars/CustomizeCar.h"
#include "foundation/GameSettingManager.h"
#include "gameplay/UIGamePlayReferenes.h"
#include "gameplay/cameras/CameraRferenceManager.h"
#include "gameplay/cameras/SwitchCameraManager.h"
#include "gameplay/controls/CarControlsPanel.h"
#include "gameplay/controls/CharacterControlsPanel.h"
#include "gameplay/controls/CharacterDataManager.h"
#include "gameplay/controls/DisplayCarDashBorad.h"
#include "gameplay/controls/WheelAsphaltSmokeInit.h"
#include "platform/character/FollowCamera.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/WheelSmoke.h"
#include "platform/vehiclecontrols/VehicleJoystick.h"
#include "platform/vehiclecontrols/VehiclePressable.h"
#include "platform/vehiclecontrols/VehicleSteeringWheel.h"

namespace TeamplateGame::test {
namespace {

using platform::Input;

// Most tests call Drive first, which fills the pointers below; they are null until then. Tests
// then act through widgets, injected axes and the camera objects, and read the outcome from the
// vehicle or from which objects are active.
class ControlsTest : public LevelFixture {
 protected:
  // Injected axes are held in state shared by all tests, so a key left down here would drive the
  // car in the next one.
  ~ControlsTest() override { Input::Reset(); }

  // The level with a driving panel holding every widget, an on-foot panel, both cameras and
  // (in free play) a character template.
  void Drive(Playtype playType = Playtype::ChalengeType,
             MobileController scheme = MobileController::TouchScreen, bool nos = true) {
    Managers(playType);
    settings_ = platform::GameObject::Create("Settings")->AddComponent<GameSettingManager>();
    // The scheme has to be set before the panel is enabled further down, because enabling is what
    // applies it.
    settings_->CurrentControl = scheme;
    // The template is registered for either play type, and before the character manager is
    // created. Only free play makes a character from it; a challenge runs without one.
    platform::Resources::Register("Character", [] { return platform::GameObject::Create("Character"); });
    Level();
    platform::GameObject* characters = platform::GameObject::Create("CharacterDataManager");
    characters->AddComponent<CharacterDataManager>();

    platform::GameObject* carPanel = platform::GameObject::Create("CarControlPanel");
    carPanel->SetActive(false);  // enabled below, once its widgets are named
    panel_ = carPanel->AddComponent<CarControlsPanel>();
    panel_->canUseNos = nos;
    // The pressables may share one child name, since the panel reaches them through these
    // references and not by name.
    for (auto* slot :
         {&panel_->gasButton, &panel_->gradualGasButton, &panel_->brakeButton, &panel_->leftButton,
          &panel_->rightButton, &panel_->handbrakeButton, &panel_->NOSButton})
      *slot = Child(*carPanel, "Pressable")->AddComponent<platform::VehiclePressable>();
    panel_->steeringWheel = Child(*carPanel, "Wheel")->AddComponent<platform::VehicleSteeringWheel>();
    panel_->joystick = Child(*carPanel, "Joystick")->AddComponent<platform::VehicleJoystick>();
    panel_->ResetButton = Child(*carPanel, "Reset")->AddComponent<platform::ui::Button>();
    panel_->ExitButton = Child(*carPanel, "Exit")->AddComponent<platform::ui::Button>();

    platform::GameObject* footPanel = platform::GameObject::Create("CharacterControlPanel");
    footPanel->SetActive(false);
    foot_ = footPanel->AddComponent<CharacterControlsPanel>();

    platform::GameObject* tps = platform::GameObject::Create("TPSCamera");
    tps->AddComponent<platform::FollowCamera>();
    // The third-person camera starts off and the vehicle camera on, which is the state of somebody
    // driving.
    tps->SetActive(false);
    platform::GameObject* carCamera = platform::GameObject::Create("VehicleCamera");
    cameras_ = platform::GameObject::Create("Cameras")->AddComponent<CameraRferenceManager>();
    cameras_->TPSCamera = tps->GetRef();
    cameras_->VehicleCamera = carCamera->GetRef();

    auto* ui = platform::GameObject::Create("UI")->AddComponent<UIGamePlayReferenes>();
    ui->CarControlPanel = carPanel->GetRef();
    ui->CharacterControlPanel = footPanel->GetRef();
    // Enabled only now, when the widgets, cameras and UI references that the panel works with are
    // all in place.
    carPanel->SetActive(true);
    Steps();
  }

  // Goes through the pointer handlers, as a finger would. Passing false releases the button, which
  // lets a table of cases clear what the row before it held.
  static void Press(const platform::Ref<platform::VehiclePressable>& button, bool down = true) {
    if (down)
      button.Get()->OnPointerDown({});
    else
      button.Get()->OnPointerUp({});
  }
  // A missing object counts as hidden. Only the object's own flag is read, so a widget can be
  // shown here while the panel above it is off.
  static bool Shown(const platform::GameObject* object) { return object && object->ActiveSelf(); }
  template <class T>
  static bool Shown(const platform::Ref<T>& widget) {
    return widget.Get() && widget.Get()->gameObject().ActiveSelf();
  }
  platform::GameObject* Tps() const { return cameras_->TPSCamera.Get(); }
  platform::GameObject* CarCamera() const { return cameras_->VehicleCamera.Get(); }

  GameSettingManager* settings_ = nullptr;
  CarControlsPanel* panel_ = nullptr;
  CharacterControlsPanel* foot_ = nullptr;
  CameraRferenceManager* cameras_ = nullptr;
};

TEST_F(ControlsTest, EachSchemeShowsItsWidgetsAndTheBoostFollowsTheSceneSetting) {
  // The boost button needs both the scene's permission and a scheme other than the steering wheel,
  // which hides it even when `nos` is true.
  struct Case {
    MobileController scheme;
    bool nos;
    bool buttons, wheel, stick, boost;
  } cases[] = {
      {MobileController::TouchScreen, true, true, false, false, true},
      {MobileController::TouchScreen, false, true, false, false, false},
      {MobileController::SteeringWheel, true, false, true, false, false},
      {MobileController::SteeringWheel, false, false, true, false, false},
      {MobileController::Joystick, true, false, false, true, true},
      {MobileController::Joystick, false, false, false, true, false},
  };
  Drive();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.scheme) << " nos " << c.nos);
    settings_->CurrentControl = c.scheme;
    panel_->canUseNos = c.nos;
    // The rows share one panel, so each call must also hide the widgets that the previous scheme
    // had shown.
    panel_->SetControl();
    EXPECT_EQ(Shown(panel_->leftButton), c.buttons);
    EXPECT_EQ(Shown(panel_->rightButton), c.buttons);
    EXPECT_EQ(Shown(panel_->steeringWheel), c.wheel);
    EXPECT_EQ(Shown(panel_->joystick), c.stick);
    EXPECT_EQ(Shown(panel_->NOSButton), c.boost);
  }
}

TEST_F(ControlsTest, ReenablingThePanelReappliesTheScheme) {
  Drive(Playtype::ChalengeType, MobileController::TouchScreen);
  // Changing the setting does not touch the panel by itself; switching the panel off and on makes
  // it read the scheme again.
  settings_->CurrentControl = MobileController::Joystick;
  panel_->gameObject().SetActive(false);
  panel_->gameObject().SetActive(true);
  EXPECT_TRUE(Shown(panel_->joystick));
  EXPECT_FALSE(Shown(panel_->leftButton));
}

TEST_F(ControlsTest, PedalsButtonsAndAxesSumIntoTheControllersRanges) {
  Drive();
  // Inputs for the same control are added and then limited. Gas, gradual gas and key up would make
  // 3 and give a throttle of 1; left and right give -1 + 1 = 0. A negative vertical axis becomes
  // brake, not negative throttle. Fields left out of `expected` are zero.
  struct Case {
    const char* what;
    bool gas, gradual, brake, left, right, handbrake;
    float vertical, horizontal;
    DriveInputs expected;
  } cases[] = {
      {"nothing", false, false, false, false, false, false, 0.0f, 0.0f, {}},
      {"gas, gradual gas and key up", true, true, false, false, false, false, 1.0f, 0.0f, {.throttle = 1.0f}},
      {"key up adds to nothing", false, false, false, false, false, false, 0.5f, 0.0f, {.throttle = 0.5f}},
      {"key down brakes", false, false, false, false, false, false, -1.0f, 0.0f, {.brake = 1.0f}},
      {"brake and key down", false, false, true, false, false, false, -1.0f, 0.0f, {.brake = 1.0f}},
      {"left and right cancel", false, false, false, true, true, false, 0.0f, 0.0f, {}},
      {"right and key right", false, false, false, false, true, false, 0.0f, 1.0f, {.steer = 1.0f}},
      {"left and key left", false, false, false, true, false, false, 0.0f, -1.0f, {.steer = -1.0f}},
      {"handbrake", false, false, false, false, false, true, 0.0f, 0.0f, {.handbrake = 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row sets all six buttons and both axes, so nothing stays held from the row before.
    Press(panel_->gasButton, c.gas);
    Press(panel_->gradualGasButton, c.gradual);
    Press(panel_->brakeButton, c.brake);
    Press(panel_->leftButton, c.left);
    Press(panel_->rightButton, c.right);
    Press(panel_->handbrakeButton, c.handbrake);
    Input::InjectAxis(CarControlsPanel::kVerticalAxis, c.vertical);
    Input::InjectAxis(CarControlsPanel::kHorizontalAxis, c.horizontal);
    Steps(200);  // the gradual pedal has ramped up
    const platform::VehicleController* car = Vehicle();
    EXPECT_FLOAT_EQ(car->gasInput, c.expected.throttle);
    EXPECT_FLOAT_EQ(car->brakeInput, c.expected.brake);
    EXPECT_FLOAT_EQ(car->steerInput, c.expected.steer);
    EXPECT_FLOAT_EQ(car->handbrakeInput, c.expected.handbrake);
  }
}

TEST_F(ControlsTest, GettingOutParksTheCarSwitchesCameraAndPanelsAndGettingInRestoresThem) {
  Drive(Playtype::FreePlayType);
  CharacterDataManager* characters = CharacterDataManager::Instance();
  ASSERT_TRUE(characters->HasCharacter()) << "free play has a character";
  platform::GameObject* character = characters->CurrentCharacter.Get();
  // Gas, steering and the key are held from here to the end of the test, so the zero inputs seen
  // after getting out show that the car ignores them and not that they were released.
  Press(panel_->gasButton);
  Press(panel_->rightButton);
  Input::InjectAxis(CarControlsPanel::kVerticalAxis, 1.0f);
  Steps(60);
  // The car has to be moving when the driver leaves, otherwise coming to rest later would prove
  // nothing.
  ASSERT_GT(Vehicle()->Speed(), 5.0f);

  // Taken before the exit, because getting out moves the character to the car but must leave its
  // rotation alone.
  const glm::quat facing = character->transform().Rotation();
  panel_->ExitButton.Get()->onClick.Invoke();
  EXPECT_TRUE(Shown(Tps()));
  EXPECT_FALSE(Shown(CarCamera()));
  EXPECT_FALSE(Shown(&panel_->gameObject()));
  EXPECT_TRUE(Shown(&foot_->gameObject()));
  EXPECT_TRUE(character->ActiveSelf());
  // No step runs between the click and this read, so the rolling car has not yet left the spot
  // where the character was put.
  const glm::vec3 getOut =
      Car()->GetComponent<CarPointsReference>()->GetOutTransform.Get()->transform().Position();
  EXPECT_LT(glm::distance(character->transform().Position(), getOut), 1e-3f);
  EXPECT_LT(glm::distance(glm::eulerAngles(character->transform().Rotation()), glm::eulerAngles(facing)),
            1e-4f)
      << "the character keeps its facing";

  Steps(250);  // the keys are still held, but nobody drives the car
  EXPECT_LT(Vehicle()->Speed(), 0.5f);
  EXPECT_EQ(Vehicle()->gasInput, 0.0f);
  EXPECT_EQ(Vehicle()->steerInput, 0.0f);
  EXPECT_EQ(Vehicle()->handbrakeInput, 1.0f);

  // The panel and camera checks follow at once because the switch happens within the call. The
  // driving inputs need the step further down before they reach the car.
  foot_->EnterCarButtonEvent();
  EXPECT_FALSE(Shown(Tps()));
  EXPECT_TRUE(Shown(CarCamera()));
  EXPECT_TRUE(Shown(&panel_->gameObject()));
  EXPECT_FALSE(Shown(&foot_->gameObject()));
  EXPECT_FALSE(character->ActiveSelf());
  Steps();
  // The held gas takes effect again without a new press, and the handbrake set on leaving is
  // released.
  EXPECT_EQ(Vehicle()->gasInput, 1.0f) << "driving again";
  EXPECT_EQ(Vehicle()->handbrakeInput, 0.0f);
}

TEST_F(ControlsTest, WithoutACharacterGettingOutDoesNothing) {
  Drive(Playtype::ChalengeType);
  EXPECT_FALSE(CharacterDataManager::Instance()->HasCharacter());
  // The click handler, and both character calls further down, must leave cameras and panels as
  // they were when there is nobody to put on foot.
  panel_->ExitCarButtonClick();
  EXPECT_TRUE(Shown(CarCamera()));
  EXPECT_FALSE(Shown(Tps()));
  EXPECT_TRUE(Shown(&panel_->gameObject()));
  CharacterDataManager::Instance()->ActiveCharacter(true);
  CharacterDataManager::Instance()->ResetTransform();
  EXPECT_FALSE(Shown(&foot_->gameObject()));
}

TEST_F(ControlsTest, AResetPressSendsOneEventAndMovesOnlyASlowCar) {
  Drive();
  Steps(50);
  platform::Rigidbody* body = Car()->GetComponent<platform::Rigidbody>();
  // Away from both spawn points and slow: the press puts it back on one.
  body->IsKinematic(true);
  // The body is kinematic while its transform is written, so the simulation does not work against
  // the move, and becomes dynamic again before the button is pressed.
  Car()->transform().Position({20.0f, 1.0f, 30.0f});
  body->IsKinematic(false);
  Steps();
  panel_->ResetButton.Get()->onClick.Invoke();
  EXPECT_EQ(Sent("ClickResetButton"), 1);
  // The two event names are counted separately: a press on this button sends the first and must
  // not send the second.
  EXPECT_EQ(Sent("ResetPostionButton"), 0);
  const glm::vec3 at = Car()->transform().Position();
  // From (20, 1, 30) both spawn points, at x 0 and x 40, are about 36.1 away, so either one is
  // accepted.
  EXPECT_LT(std::min(glm::distance(at, {0.0f, 1.0f, 0.0f}), glm::distance(at, {40.0f, 1.0f, 0.0f})), 1e-3f);

  // Fast: the press changes nothing but the event.
  Input::InjectAxis(CarControlsPanel::kVerticalAxis, 1.0f);
  // The step limit makes the test fail, instead of running on forever, if the car never gets fast
  // enough.
  ASSERT_TRUE(world_.StepUntil([&] { return Vehicle()->Speed() > 20.0f; }, 500, kStep));
  const glm::vec3 moving = Car()->transform().Position();
  panel_->ResetButtonClick();
  EXPECT_EQ(Sent("ClickResetButton"), 2);
  // Exact equality is possible because no step runs between the two reads; only the press itself
  // could have moved the car.
  EXPECT_EQ(Car()->transform().Position(), moving);
}

TEST_F(ControlsTest, ARestartResetHoldsTheCarForOneSecondOfGameTime) {
  Drive();
  Steps(20);
  // Puts the car back and holds it by making its body kinematic; a timer on game time lets it go
  // again.
  manager_->ResetMoveCarPostion();
  platform::Rigidbody* body = Car()->GetComponent<platform::Rigidbody>();
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(Car()->GetComponent<CarPlacement>()->ResetCar(spawns_[0].Get()->transform()))
      << "a held car is not reset again";
  // With a time scale of 0 the timer stands still, however many steps run. The scale is set back
  // to 1 before the rest of the second is counted.
  platform::Time::TimeScale(0.0f);
  Steps(100);
  EXPECT_TRUE(body->IsKinematic()) << "a paused game holds the release";
  platform::Time::TimeScale(1.0f);
  // These 45 steps fall short of one second and the 10 after them pass it, so the release has to
  // come between step 45 and step 55.
  Steps(45);
  EXPECT_TRUE(body->IsKinematic());
  Steps(10);
  EXPECT_FALSE(body->IsKinematic());
}

TEST_F(ControlsTest, TheDashboardShowsWholeKmhAndGearsOneToSix) {
  Drive();
  auto* dash = platform::GameObject::Create("Dash")->AddComponent<DisplayCarDashBorad>();
  dash->SpeeCarText = Child(dash->gameObject(), "Speed")->AddComponent<platform::ui::Text>();
  dash->GearText = Child(dash->gameObject(), "Gear")->AddComponent<platform::ui::Text>();
  dash->RpmSlider = Child(dash->gameObject(), "Rpm")->AddComponent<platform::ui::Slider>();
  Steps();
  // The slider's range is taken from the car and reaches 200 rpm beyond the engine's maximum.
  EXPECT_EQ(dash->RpmSlider.Get()->MaxValue(), Vehicle()->maxEngineRPM + 200.0f);
  // Speed is cut to whole numbers and not rounded: 59.9 shows 59 and 0.4 shows 0.
  struct Case {
    float kmh;
    const char* speed;
  } speeds[] = {{59.9f, "59"}, {0.4f, "0"}, {120.0f, "120"}};
  for (const Case& c : speeds) {
    // Setting KMH by hand and calling SetUI tests the text alone, apart from the speed of the real
    // car.
    dash->KMH = c.kmh;
    dash->SetUI();
    EXPECT_EQ(dash->SpeeCarText.Get()->text(), c.speed);
  }
  // The controller counts gears from 0 and the dashboard from 1, so 2 shows as 3. The result is
  // kept within 1 to 6: -1 would give 0 and shows 1, and 7 would give 8 and shows 6.
  struct GearCase {
    int controller, shown;
  } gears[] = {{-1, 1}, {0, 1}, {2, 3}, {5, 6}, {7, 6}};
  for (const GearCase& c : gears) {
    Vehicle()->SetGear(c.controller, 1);
    dash->GetValues(*Vehicle());
    EXPECT_EQ(dash->Gear, c.shown) << c.controller;
  }
}

TEST_F(ControlsTest, TheThirdPersonObjectAloneDecidesTheSwitch) {
  Drive();
  // Whichever way the car camera is set, an active third-person object switches to the car and an
  // inactive one switches to third person. The last two rows start with both on or both off and
  // still end with exactly one camera active.
  struct Case {
    bool tps, car;
    bool tpsAfter, carAfter;
  } cases[] = {{false, true, true, false},
               {true, false, false, true},
               {true, true, false, true},
               {false, false, true, false}};
  for (const Case& c : cases) {
    Tps()->SetActive(c.tps);
    CarCamera()->SetActive(c.car);
    cameras_->SwitchCamera();
    EXPECT_EQ(Tps()->ActiveSelf(), c.tpsAfter) << c.tps << c.car;
    EXPECT_EQ(CarCamera()->ActiveSelf(), c.carAfter) << c.tps << c.car;
  }
  platform::GameObject* target = platform::GameObject::Create("Target");
  // The target goes to the FollowCamera on the third-person object, which is where the check looks
  // for it.
  cameras_->SetFreeLockCameraTarget(target);
  EXPECT_EQ(Tps()->GetComponent<platform::FollowCamera>()->Target(), target);
}

TEST_F(ControlsTest, TheHomeSwitcherTogglesOrbitAndCarCameras) {
  // Drive is not called here: this switcher needs nothing but its two camera objects, so it can be
  // tested without a level.
  platform::GameObject* orbit = platform::GameObject::Create("CameraMove");
  platform::GameObject* car = platform::GameObject::Create("VehicleCamera");
  auto* switcher = platform::GameObject::Create("Switch")->AddComponent<SwitchCameraManager>();
  switcher->CameraMove = orbit->GetRef();
  switcher->VehicleCamera = car->GetRef();
  // The component is available through the static accessor as soon as it is added, before any
  // step.
  EXPECT_EQ(SwitchCameraManager::instamce(), switcher);
  orbit->SetActive(true);
  // Turning one camera on also turns the other off, so exactly one of the two is active after each
  // call in this test.
  switcher->ActiveVehicleCamera(true);  // the main menu shows the car
  EXPECT_FALSE(orbit->ActiveSelf());
  EXPECT_TRUE(car->ActiveSelf());
  switcher->SwitchCamera();
  EXPECT_TRUE(orbit->ActiveSelf());
  EXPECT_FALSE(car->ActiveSelf());
  switcher->SwitchCamera();
  EXPECT_FALSE(orbit->ActiveSelf());
  EXPECT_TRUE(car->ActiveSelf());
  switcher->ActiveCameraMove(true);
  EXPECT_TRUE(orbit->ActiveSelf());
  EXPECT_FALSE(car->ActiveSelf());
}

}  // namespace
}  // namespace TeamplateGame::test

namespace TeamplateGame::test {
namespace {

TEST_F(ControlsTest, TyreSmokeTakesItsOwnCarsRecordColour) {
  Drive();
  // Two cars with different colours show that each smoke finds the car it hangs under. A lookup
  // that took any car in the scene would give both wheels the same colour.
  const Color colours[] = {{0.9f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.2f, 0.9f, 1.0f}};
  std::vector<platform::WheelSmoke*> smokes;
  for (const Color& colour : colours) {
    platform::GameObject* car = platform::GameObject::Create("Car");
    auto* customize = car->AddComponent<CustomizeCar>();
    customize->carData.colorSmoke = colour;
    // The record is filled in and marked as present before the smoke component is added, so the
    // colour is there whenever that component first asks for it.
    customize->hasCarData = true;
    platform::GameObject* wheel = Child(*car, "Smoke_RL");
    smokes.push_back(wheel->AddComponent<platform::WheelSmoke>());
    wheel->AddComponent<WheelAsphaltSmokeInit>();
  }
  // The colour is read only after steps have run, which gives the smoke component time to start
  // and apply it.
  Steps();
  for (size_t i = 0; i < smokes.size(); ++i) {
    EXPECT_EQ(smokes[i]->Color(), glm::vec4(colours[i].r, colours[i].g, colours[i].b, colours[i].a)) << i;
  }
}

}  // namespace
}  // namespace TeamplateGame::test
