// The garage pages on a live car: controls take the car's limits and the record's values
// without raising their handlers, reset, refused typed values, presets, the hood, the
// light and preview buttons, swatches and the share-build page.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CarWorld.h"
#include "cars/BuildCode.h"
#include "cars/BuildCodeStore.h"
#include "cars/TextCar.h"
#include "cars/panels/ButtonColor.h"
#include "cars/panels/CarButtonPanel.h"
#include "cars/panels/ColorsPanel.h"
#include "cars/panels/DriftModePanel.h"
#include "cars/panels/GarageNavigation.h"
#include "cars/panels/PaintPanel.h"
#include "cars/panels/ShareBuildPanel.h"
#include "cars/panels/StearingAsistancePanel.h"
#include "cars/panels/TuningPanel.h"
#include "cars/panels/UpgreadCarPanel.h"
#include "cars/panels/WheelsPanel.h"
#include "cars/panels/WriteTexPanel.h"
#include "foundation/JsonHelper.h"
#include "localization/LanguageManager.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "scenes/GaragePanelsBuilder.h"

namespace TeamplateGame::test {
namespace {

using namespace platform;
using CarData = GameData::CarData;

// These tests drive the built garage pages against a live car and compare what the controls show
// with three other places: the car's record, the live vehicle or its wheel colliders, and the
// stored "CarData" text. The usual path is Garage(), CreateCar, Page to build a page in an
// inactive frame, Show to activate it, then Steps so its start-up work runs before a control is
// touched. Pages built in one test share that test's canvas, and the garage is the state they have
// in common.
class GaragePanelsTest : public CarWorld {
 protected:
  // A page built into its own frame, hidden until Show.
  template <class Panel>
  Panel& Page(Panel* (*build)(GameObject&)) {
    // The canvas is made on the first call and reused, so a test that builds several pages gets
    // them under one parent.
    if (canvas_ == nullptr) canvas_ = &ui::UiFactory::CreateCanvas("GarageCanvas")->gameObject();
    // The counter keeps frame names apart within a test: Frame0, Frame1 and so on.
    GameObject* frame = ui::UiFactory::CreateObject(*canvas_, "Frame" + std::to_string(frames_++));
    // The frame goes inactive before build runs, so a test can still prepare the garage or set
    // panel fields before the page is first activated.
    frame->SetActive(false);
    return *build(*frame);
  }
  template <class Panel>
  static void Show(Panel& panel, bool shown) {
    panel.gameObject().SetActive(shown);
  }
  GameObject* canvas_ = nullptr;
  int frames_ = 0;
};

// The content catalogue with car 1's wheel limits narrowed inside car 0's.
const DefaultCarsElements& NarrowSecondCar() {
  // The lambda runs once, on the first call; later calls return the same object, so references and
  // limits taken from it stay valid for the whole run.
  static const DefaultCarsElements catalogue = [] {
    nlohmann::json json = nlohmann::json::parse(
        Storage::ReadFile(Application::ContentPath() + "/cars.json").ValueOr(std::string("{}")));
    // Seven minimum and maximum pairs, in the order of WheelsPanel::Quantity: quantity q has its
    // limits at 2q and 2q + 1. The track width, q = 2, therefore runs from 0.7 to 0.8, and the
    // spring force, q = 5, from 30000 to 40000.
    json["cars"][1]["sliders"] = {0.9, 1.1, 0.9, 1.1, 0.7, 0.8, -2, 2, 0.1, 0.3, 30000, 40000, 3000, 4000};
    // The spring, damper and track values are moved along with the limits: 33000, 3500 and 0.75
    // lie inside the new ranges. The test compares slider and record exactly, which a record value
    // beyond its own limits would upset.
    json["cars"][1]["record"]["frontSuspentionSpringForce"] = 33000;
    json["cars"][1]["record"]["backSuspentionSpringForce"] = 33000;
    json["cars"][1]["record"]["frontSuspentionSpringDamp"] = 3500;
    json["cars"][1]["record"]["backSuspentionSpringDamp"] = 3500;
    json["cars"][1]["wheels"]["track"] = 0.75;
    return DefaultCarsElements::Parse(json.dump()).Value();
  }();
  return catalogue;
}

TEST_F(GaragePanelsTest, AfterASwitchEverySliderShowsTheNewCarsRangeAndValueAndWritesNothing) {
  CarDataManager& garage = Garage(NarrowSecondCar());
  garage.CreateCar(0, spawn_->transform());
  // Car 0 at the top of its wide ranges: outside every range of car 1.
  const WheelSliderLimits wide = NarrowSecondCar().DefaultCarsData[0].sliders;
  // The odd indices are the maxima, so these seven calls put the front axle at the upper end of
  // each quantity.
  garage.SizeWheelF(wide[1]);
  garage.WheelWidthF(wide[3]);
  garage.TrackWidthF(wide[5]);
  garage.WheelCamperF(wide[7]);
  garage.FrontsuSpentionDistance(wide[9]);
  garage.FrontSuspentionSpringForce(wide[11]);
  garage.FrontSuspentionSpringDamp(wide[13]);
  WheelsPanel& wheels = Page(&BuildWheelsPanel);
  Show(wheels, true);
  Steps(1);
  EXPECT_EQ(wheels.SliderOf(WheelsPanel::Size)->Value(), wide[1]);
  // The page is hidden across the switch, so its sliders still hold car 0's ranges and values when
  // car 1 arrives.
  Show(wheels, false);

  garage.CreateCar(1, spawn_->transform());
  // Both snapshots are taken after CreateCar, so whatever the switch itself writes is not blamed
  // on the page.
  const CarData before = garage.CurrentCarData();
  const std::string saved = Read("CarData");
  // No step runs between this and the checks: activating the page must by itself bring limits and
  // values up to date.
  Show(wheels, true);
  const WheelSliderLimits narrow = NarrowSecondCar().DefaultCarsData[1].sliders;
  for (int q = 0; q < WheelsPanel::kQuantities; ++q) {
    SCOPED_TRACE(q);
    const ui::Slider* slider = wheels.SliderOf(static_cast<WheelsPanel::Quantity>(q));
    EXPECT_EQ(slider->MinValue(), narrow[2 * q]);
    EXPECT_EQ(slider->MaxValue(), narrow[2 * q + 1]);
    EXPECT_EQ(slider->Value(), WheelsPanel::Read(before, static_cast<WheelsPanel::Quantity>(q), false));
  }
  // Going from car 0's maximum to car 1's narrower range changes a slider's value. A handler
  // raised by that change would write into car 1's record, so the record and the stored text are
  // both compared with their state before showing.
  EXPECT_EQ(garage.CurrentCarData(), before) << "showing the page raised a handler";
  EXPECT_EQ(Read("CarData"), saved);
}

TEST_F(GaragePanelsTest, ResetRestoresAllSevenQuantitiesOnBothAxlesAndTheCar) {
  CarDataManager& garage = Garage();
  garage.CreateCar(2, spawn_->transform());
  WheelsPanel& wheels = Page(&BuildWheelsPanel);
  Show(wheels, true);
  Steps(1);
  // This is the state Reset has to bring back, taken once the page is open and before a slider
  // moves.
  const CarData shown = garage.CurrentCarData();
  // One collider per axle is watched, the spring at the front and the damper at the rear, so a
  // reset that reached the record but not the car, or only one axle, would show.
  WheelCollider* frontLeft = garage.currentCustomizeCar->wheelsCollider[0].Get();
  WheelCollider* rearRight = garage.currentCustomizeCar->wheelsCollider[3].Get();
  const float spring = frontLeft->suspensionSpring.spring, damper = rearRight->suspensionSpring.damper;
  for (int q = 0; q < WheelsPanel::kQuantities; ++q) {
    ui::Slider* slider = wheels.SliderOf(static_cast<WheelsPanel::Quantity>(q));
    // A point 37% into the range is neither end, and it follows the car's own limits: a range of
    // 0.9 to 1.1 gives 0.974.
    slider->Value(slider->MinValue() + 0.37f * (slider->MaxValue() - slider->MinValue()));
  }
  // These two assertions prove that the sliders changed the record and the collider. Without them
  // the equalities after Reset could hold because nothing had moved.
  ASSERT_NE(garage.CurrentCarData(), shown);
  ASSERT_NE(frontLeft->suspensionSpring.spring, spring);
  wheels.ResetButton->onClick.Invoke();
  EXPECT_EQ(garage.CurrentCarData(), shown);
  EXPECT_EQ(frontLeft->suspensionSpring.spring, spring);
  EXPECT_EQ(rearRight->suspensionSpring.damper, damper);
}

TEST_F(GaragePanelsTest, AnAxleChoiceWritesOnlyThatAxle) {
  CarDataManager& garage = Garage();
  garage.CreateCar(0, spawn_->transform());
  WheelsPanel& wheels = Page(&BuildWheelsPanel);
  Show(wheels, true);
  Steps(1);
  const CarData shown = garage.CurrentCarData();
  // The choice of axle comes before the slider move, because it decides which record fields the
  // move writes.
  wheels.FrontWheels();
  wheels.trackWheel->Value(0.8f);
  EXPECT_EQ(garage.TrackWidthF(), 0.8f);
  EXPECT_EQ(garage.TrackWidthB(), shown.trackWidthB);
  // Changing the axle must also reload the sliders. The track slider stood at 0.8 for the front
  // and now has to show the untouched rear value.
  wheels.BackWheels();
  EXPECT_EQ(wheels.trackWheel->Value(), shown.trackWidthB) << "the slider shows the rear axle's value";
  // Now the rear is written, and the front distance, not touched so far, must still equal the one
  // in the first snapshot.
  wheels.suspentionDistanceWheel->Value(wheels.suspentionDistanceWheel->MinValue());
  EXPECT_EQ(garage.FrontsuSpentionDistance(), shown.frontSuSpentionDistance);
  // With both axles chosen, a single move writes the same number to front and rear.
  wheels.AlltWheels();
  wheels.sizeWheel->Value(1.2f);
  EXPECT_EQ(garage.SizeWheelF(), 1.2f);
  EXPECT_EQ(garage.SizeWheelB(), 1.2f);
}

TEST_F(GaragePanelsTest, TypedTuningValuesOutsideTheLimitsAreRefusedAndTheOldValueShown) {
  CarDataManager& garage = Garage();
  garage.CreateCar(0, spawn_->transform());
  TuningPanel& tuning = Page(&BuildTuningPanel);
  Show(tuning, true);
  Steps(1);
  // The number fields belong to a component on the Upgrade tab's object, so they are reached
  // through the tab and not through the tuning page itself.
  auto& numbers = *tuning.tabs[TuningPanel::Upgrade]->GetComponent<UpgreadCarPanel>();
  struct Typed {
    ui::InputField* field;
    std::string text;
    bool accepted;
  };
  // The cases run in order on one car, so each refusal is judged against the last accepted value:
  // after "250", the text "abc" must bring 250 back. Surrounding blanks and a leading plus are
  // accepted, while a fraction, an exponent, an empty text and a number too large for 32 bits are
  // refused. An accepted entry has to differ from the record's current value, since the loop
  // expects a change.
  const std::vector<Typed> cases{
      {numbers.maxSpeed.Get(), "250", true},    {numbers.maxSpeed.Get(), "abc", false},
      {numbers.maxSpeed.Get(), "", false},      {numbers.maxSpeed.Get(), "12.5", false},
      {numbers.maxSpeed.Get(), "-1", false},    {numbers.maxSpeed.Get(), "501", false},
      {numbers.mass.Get(), "0", false},         {numbers.mass.Get(), "99999999999", false},
      {numbers.mass.Get(), " 900 ", true},      {numbers.mass.Get(), "20001", false},
      {numbers.maxTorque.Get(), "5001", false}, {numbers.maxTorque.Get(), "+480", true},
      {numbers.maxBreaK.Get(), "20000", true},  {numbers.maxBreaK.Get(), "1e3", false},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.text);
    const CarData before = garage.CurrentCarData();
    // The live car's top speed is kept apart from the record, so a refused text that reached only
    // the vehicle is noticed too.
    const float topSpeed = garage.CurrentVehicleCar->maxspeed;
    // Filling the field silently and then raising onEndEdit by hand runs the handler for one
    // finished edit, without an extra change event.
    c.field->SetTextWithoutNotify(c.text);
    c.field->onEndEdit.Invoke(c.text);
    const CarData after = garage.CurrentCarData();
    if (c.accepted) {
      EXPECT_NE(after, before);
      // The field must show the parsed number and not the typed text: " 900 " becomes "900" and
      // "+480" becomes "480".
      EXPECT_EQ(c.field->text(), std::to_string(*UpgreadCarPanel::GetNumber(c.text)));
    } else {
      EXPECT_EQ(after, before);
      EXPECT_EQ(garage.CurrentVehicleCar->maxspeed, topSpeed);
      // The record field is picked by comparing field pointers, with the brake value as the
      // fallback. A case for another input field needs its own branch here, or it would be
      // compared with maxBreaK.
      const int32_t shown = c.field == numbers.mass.Get()        ? before.mass
                            : c.field == numbers.maxSpeed.Get()  ? before.maxSpeed
                            : c.field == numbers.maxTorque.Get() ? before.maxTorque
                                                                 : before.maxBreaK;
      EXPECT_EQ(c.field->text(), std::to_string(shown)) << "the old value is shown back";
    }
  }
  // The five refused speeds that followed 250 have left it in place, in the record and on the
  // vehicle.
  EXPECT_EQ(garage.MaxSpeed(), 250);
  EXPECT_EQ(garage.CurrentVehicleCar->maxspeed, 250.0f);
  EXPECT_EQ(garage.Mass(), 900);

  // The drive drop-down: its four choices, showing the record's, and a choice writes the record.
  ui::Dropdown& drive = *numbers.DrivetrainMode;
  // An assertion, because choosing option 2 below makes sense only if the list has its four
  // entries.
  ASSERT_EQ(drive.Options().size(), 4u);
  EXPECT_EQ(drive.Value(), garage.DrivetrainMode());
  drive.Value(2);
  EXPECT_EQ(garage.DrivetrainMode(), 2);
}

TEST_F(GaragePanelsTest, APresetOutOfRangeChangesNothingAndOneThatExistsShowsOnTheAidsTab) {
  CarDataManager& garage = Garage();
  garage.CreateCar(0, spawn_->transform());
  TuningPanel& tuning = Page(&BuildTuningPanel);
  Show(tuning, true);
  Steps(1);
  auto& presets = *tuning.tabs[TuningPanel::DriveStyle]->GetComponent<DriftModePanel>();
  // The number of presets comes from the vehicle settings, so the test follows when one is added
  // or removed.
  const int count = int(Service<VehicleSettings>().behaviorTypes.size());
  EXPECT_EQ(presets.presetButtons.size(), size_t(count));
  const CarData before = garage.CurrentCarData();
  // One index below the range, the first one past its end, and one far beyond it.
  for (int index : {-1, count, 99}) {
    EXPECT_FALSE(presets.SetBehavior(index)) << index;
    EXPECT_EQ(garage.CurrentCarData(), before) << index;
  }
  // SetBehavior above was called straight on the component. The button press waits until its tab
  // is shown and a step has run.
  tuning.ShowTab(TuningPanel::DriveStyle);
  Steps(1);
  presets.presetButtons[1]->onClick.Invoke();  // drift
  // No step follows, so showing the Assists tab must itself load the toggles from the record the
  // preset has just changed.
  tuning.ShowTab(TuningPanel::Assists);
  auto& aids = *tuning.tabs[TuningPanel::Assists]->GetComponent<StearingAsistancePanel>();
  EXPECT_FALSE(aids.TCS->IsOn());
  EXPECT_FALSE(aids.ESP->IsOn());
  EXPECT_TRUE(aids.ABS->IsOn());
  // The toggle is also compared with the record, so the display and the stored setting have to
  // agree.
  EXPECT_EQ(aids.TCS->IsOn(), garage.TCS());
}

TEST_F(GaragePanelsTest, TheHoodButtonWritesTheHoodTextShapedOnce) {
  CarDataManager& garage = Garage();
  garage.CreateCar(0, spawn_->transform());
  WriteTexPanel& texts = Page(&BuildWriteTextPanel);
  Show(texts, true);
  Steps(1);
  // Each row ties a button to the record field it should write, through a pointer to member, and
  // to the index of the same text in textsCar on the model. The hood is place 2, the roof 3 and
  // the left door 6.
  const struct {
    ui::Button* button;
    std::string CarData::*field;
    int place;
  } places[] = {
      {texts.SelectHoodGlass.Get(), &CarData::hoodText, 2},
      {texts.SelectRoofGlass.Get(), &CarData::roofText, 3},
      {texts.SelectLeftDoorGlass.Get(), &CarData::leftDoorText, 6},
  };
  // Arabic is used because shaping changes it, which lets the test tell stored text from typed
  // text.
  const std::string typed = "مرحبا";
  for (const auto& p : places) {
    p.button->onClick.Invoke();
    texts.TextInputField->SetTextWithoutNotify(typed);
    texts.TextInputField->onEndEdit.Invoke(typed);
    const std::string stored = garage.CurrentCarData().*p.field;
    // The expected value is one pass of ArabicText over the typed text, so a further pass that
    // altered the shaped letters would fail here.
    EXPECT_EQ(stored, LanguageManager::ArabicText(typed)) << p.place;
    EXPECT_NE(stored, typed) << "stored shaped";
    EXPECT_EQ(garage.currentCustomizeCar->textCar->textsCar[p.place]->text(), stored);
    // The input is emptied after a text is taken, ready for the next place.
    EXPECT_EQ(texts.TextInputField->text(), "");
  }
  // Without a choice after showing, a text lands on the windshield.
  Show(texts, false);
  // The loop ended with the left door chosen. Hiding and showing the page must drop that choice,
  // or "GO" would land on the door.
  Show(texts, true);
  texts.TextInputField->SetTextWithoutNotify("GO");
  texts.TextInputField->onEndEdit.Invoke("GO");
  EXPECT_EQ(garage.FrontGlassText(), LanguageManager::ArabicText("GO"));
}

TEST_F(GaragePanelsTest, SmokeThenFlameKeepTheirOwnStateAndASwitchClearsBoth) {
  CarDataManager& garage = Garage();
  garage.CreateCar(0, spawn_->transform());
  // The buttons get a canvas and a frame of their own that is active from the start, so no Show
  // call is needed.
  GameObject* frame = ui::UiFactory::CreateObject(ui::UiFactory::CreateCanvas("C")->gameObject(), "F");
  CarButtonPanel& buttons = *BuildCarButtons(*frame);
  Steps(1);
  buttons.smokeButton->onClick.Invoke();
  EXPECT_TRUE(garage.SmokePreviewOn());
  buttons.flameButton->onClick.Invoke();
  EXPECT_TRUE(garage.FlamePreviewOn());
  EXPECT_TRUE(garage.SmokePreviewOn()) << "the flame button leaves the smoke alone";
  // A second press turns the flame off again, while the smoke keeps the state from its single
  // press.
  buttons.flameButton->onClick.Invoke();
  EXPECT_FALSE(garage.FlamePreviewOn());
  EXPECT_TRUE(garage.SmokePreviewOn());
  // Lights and indicators have their state on the vehicle, so they are read from CurrentVehicleCar
  // and not from the garage's preview flags.
  buttons.headLightsButton->onClick.Invoke();
  buttons.flisherButton->onClick.Invoke();
  EXPECT_TRUE(garage.CurrentVehicleCar->highBeamHeadLightsOn);
  EXPECT_EQ(garage.CurrentVehicleCar->indicatorsOn, IndicatorsOn::All);

  // The switch happens with smoke, headlights and indicators on, so a flag remembered by the
  // buttons would turn the next press into switching off.
  garage.CreateCar(1, spawn_->transform());
  Steps(1);
  EXPECT_FALSE(garage.SmokePreviewOn());
  // The first press on the new car switches each one on, never off a flag left from the old car.
  for (ui::Button* b :
       {buttons.smokeButton.Get(), buttons.headLightsButton.Get(), buttons.flisherButton.Get()})
    b->onClick.Invoke();
  EXPECT_TRUE(garage.SmokePreviewOn());
  EXPECT_TRUE(garage.CurrentVehicleCar->highBeamHeadLightsOn);
  EXPECT_EQ(garage.CurrentVehicleCar->indicatorsOn, IndicatorsOn::All);
}

TEST_F(GaragePanelsTest, ASwatchPaintsTheChosenPartAndHidingSaves) {
  CarDataManager& garage = Garage();
  garage.CreateCar(0, spawn_->transform());
  PaintPanel& paint = Page(&BuildPaintPanel);
  Show(paint, true);
  Steps(1);
  // The baseline is read with the page already open, so the later comparison covers only the
  // painting.
  const std::string saved = Read("CarData");
  GameObject& grid = paint.colorsPanel->gameObject();
  // The count is asserted before the first child is taken, since the rest of the test depends on
  // that swatch.
  ASSERT_EQ(grid.transform().ChildCount(), 24);
  GameObject& red = grid.transform().GetChild(0)->gameObject();
  const glm::vec4 redColor = red.GetComponent<ui::Image>()->color;
  // Each row pairs a part with the garage getter that reads its colour back, so one loop covers
  // different record fields.
  const struct {
    ColorPart part;
    Color (CarDataManager::*read)() const;
  } parts[] = {{ColorPart::Glass, &CarDataManager::GlassColor},
               {ColorPart::SmokeColor, &CarDataManager::ColorSmoke},
               {ColorPart::HeadLight, &CarDataManager::HeadLightColor},
               {ColorPart::FullBody, &CarDataManager::FullCarColor}};
  for (const auto& p : parts) {
    // The part is chosen first and the swatch pressed second: a swatch paints whichever part was
    // chosen last.
    paint.partButtons[int(p.part)]->onClick.Invoke();
    red.GetComponent<ui::Button>()->onClick.Invoke();
    // The swatch's colour is a glm::vec4 and the record's a Color, so it is converted for this
    // comparison. The picker is compared with the unconverted value.
    EXPECT_EQ((garage.*p.read)(), GarageNavigation::ToColor(redColor)) << int(p.part);
    EXPECT_EQ(paint.colorPicker->Color(), redColor);
  }
  EXPECT_EQ(Read("CarData"), saved) << "nothing is saved while the page is open";
  // Hiding is the point at which the page saves. No step follows, so the text must be written by
  // the time this call returns.
  Show(paint, false);
  // The stored text must be the whole carData array serialised, not just the painted car, and must
  // differ from the baseline.
  EXPECT_EQ(Read("CarData"), JsonHelper::SetJsonArray(garage.carData));
  EXPECT_NE(Read("CarData"), saved);
}

TEST_F(GaragePanelsTest, OpeningAndClosingEveryPageLeavesTheSavedGarageByteForByte) {
  CarDataManager& garage = Garage();
  garage.CreateCar(3, spawn_->transform());
  const std::string saved = Read("CarData");
  // The tuning page is kept by its own type because the loop has to call ShowTab on it; the others
  // are needed only as objects.
  TuningPanel& tuning = Page(&BuildTuningPanel);
  std::vector<GameObject*> pages{
      &Page(&BuildPaintPanel).gameObject(), &Page(&BuildWriteTextPanel).gameObject(),
      &Page(&BuildWheelsPanel).gameObject(), &tuning.gameObject(), &Page(&BuildShareBuildPanel).gameObject()};
  for (GameObject* page : pages) {
    page->SetActive(true);
    Steps(2);
    // Showing the tuning page does not visit its tabs one by one, so each is opened here to run
    // its own display code.
    if (page == &tuning.gameObject())
      for (int tab = 0; tab < TuningPanel::kTabs; ++tab) tuning.ShowTab(static_cast<TuningPanel::Tab>(tab));
    // The comparison comes after hiding, because a page may save at that moment. If it does, the
    // text has to come out identical.
    page->SetActive(false);
    EXPECT_EQ(Read("CarData"), saved) << page->Name();
  }
}

TEST_F(GaragePanelsTest, TheSharePageCopiesTheCodeAndAppliesAPastedOneToItsCar) {
  CarDataManager& garage = Garage();
  garage.CreateCar(0, spawn_->transform());
  ShareBuildPanel& share = Page(&BuildShareBuildPanel);
  // Set while the page is still hidden, so the panel has its spawn point before it is first
  // activated.
  share.carSpawnPoint = spawn_;
  Show(share, true);
  Steps(1);
  // With car 0 current, the page must show the same code that the store exports for index 0.
  EXPECT_EQ(share.Code(), *BuildCodeStore::Export(garage, 0));
  share.copyButton->onClick.Invoke();
  EXPECT_EQ(Clipboard::Current().GetText(), share.Code());

  // A damaged code: its reason shown, nothing changed or written.
  const std::string saved = Read("CarData");
  // Keeping only the first 20 characters makes a code that must be refused with a reason.
  share.codeField->SetTextWithoutNotify(share.Code().substr(0, 20));
  share.applyButton->onClick.Invoke();
  EXPECT_NE(share.statusText->text().find("damaged or cut short"), std::string::npos)
      << share.statusText->text();
  EXPECT_EQ(Read("CarData"), saved);

  // Another car's code: applied to that car, saved, and that car is shown.
  CarData pickup = garage.carData[2];
  pickup.fullCarColor = {0.1f, 0.9f, 0.2f, 1.0f};
  // The record holds text already shaped, so the new text is shaped before it is encoded and can
  // later be compared directly with the one on the car.
  pickup.roofText = LanguageManager::ArabicText("سيارة");
  pickup.mass = 2222;
  // The code is made for car 2 while car 0 is on show, so applying it must also change the current
  // car.
  const std::string code = BuildCode::Encode("Pickup", pickup);
  Clipboard::Current().SetText(code);
  share.pasteButton->onClick.Invoke();
  EXPECT_EQ(share.codeField->text(), code);
  // The paste check looks at the field alone; the code is then confirmed explicitly with the same
  // text.
  share.ConfirmCode(code);
  Steps(1);
  EXPECT_EQ(garage.currrentCarIndex, 2);
  // The whole record is compared, so encoding and decoding must preserve the fields left alone as
  // well as the three edited ones.
  EXPECT_EQ(garage.carData[2], pickup);
  EXPECT_EQ(Read("CarData"), JsonHelper::SetJsonArray(garage.carData));
  EXPECT_EQ(garage.currentCustomizeCar->textCar->textsCar[3]->text(), pickup.roofText);
  EXPECT_EQ(share.Code(), code) << "the page now shows the applied car's code";
}

}  // namespace
}  // namespace TeamplateGame::test
