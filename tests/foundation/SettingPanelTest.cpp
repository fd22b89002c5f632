/*
 * Works the settings panel through its whole cycle: built hidden, shown, operated through its
 * widgets and hidden again. The first show passes the stored quality and controls through the same
 * handlers as a later choice, so the tests watch the reported events, the fields of settings_ and
 * the mixer parameters together. Hiding writes the settings file, restores the time scale and
 * closes the language chooser. Actions that lead out of the panel go through hooks in a level and
 * through the panel stack in the home scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HomeUiFixture.h"
#include "foundation/SettingPanel.h"
#include "foundation/SoundMixerManger.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "platform/core/Time.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SettingPanelBuilder.h"
#include "services/ScriptedAdNetwork.h"
#include "services/ads/AdsManager.h"

namespace TeamplateGame::test {
namespace {

using platform::ui::UiDriver;

// Takes just the option texts, in list order, so a whole dropdown can be compared in one
// expectation.
std::vector<std::string> OptionTexts(const platform::ui::Dropdown& list) {
  std::vector<std::string> texts;
  for (const auto& option : list.Options()) texts.push_back(option.text);
  return texts;
}

class SettingPanelTest : public HomeUiTest {
 protected:
  SettingPanelTest() {
    settings_->gameObject().AddComponent<SoundMixerManger>();
    // Fixes the language, since tests expect English texts such as "Low" and "Touch".
    Choose(Languages::English);
    Frames(1);  // the managers' first frame: stored values in force
    canvas_ = platform::ui::UiFactory::CreateCanvas("Home");
    // Discards what the set-up reported, so a test's first TakeEvents() holds only its own events.
    TakeEvents();
  }
  // The panel of kind, built hidden and then opened as the home stack would.
  SettingPanel& Open(SettingPanelKind kind = SettingPanelKind::Home) {
    platform::GameObject* frame =
        platform::ui::UiFactory::CreateObject(canvas_->gameObject(), "SettingPanel");
    frame->GetComponent<platform::ui::RectTransform>()->Stretch();
    // The frame stays inactive while the panel is built, so activating it is a real first show
    // with the widgets already in place.
    frame->SetActive(false);
    panel_ = BuildSettingPanel(*frame, kind);
    frame->SetActive(true);
    Frames(2);
    return *panel_;
  }
  // Works on panel_, so Open() must have run first.
  void Hide() {
    panel_->gameObject().SetActive(false);
    Frames(1);
  }
  float Param(const char* name) const {
    // Lies outside the ranges of both sliders, so a failed lookup cannot pass for a real level.
    float value = 999.0f;
    EXPECT_TRUE(SoundMixerManger::Instance()->audioMixer->GetFloat(name, value)) << name;
    return value;
  }
  // Stored values as a previous launch left them, the preset not yet applied.
  void Stored(int32_t quality, int32_t controls) {
    // Puts the stored numbers and the values in force out of step on purpose: the record says what
    // should apply, while the current values stay at those numbered 0. A first show that skipped
    // the handlers would leave them there.
    settings_->settingData.qualityGame = quality;
    settings_->settingData.mobileController = controls;
    settings_->CurrentQuality = QualityGame::LOAWQUALITY;
    settings_->CurrentControl = MobileController::TouchScreen;
  }

  platform::ui::Canvas* canvas_ = nullptr;
  SettingPanel* panel_ = nullptr;
};

TEST_F(SettingPanelTest, FirstShowRunsTheStoredValuesThroughTheHandlers) {
  // A stored 0 matches what Stored() leaves in force and reports nothing; any other number reports
  // its own event. So 1/2 gives both events, quality first, and 0/0 gives none.
  const struct {
    int32_t quality, controls;
    std::vector<std::string> events;
    QualityGame applied;
  } cases[] = {
      {2, 0, {"QualitySelect"}, QualityGame::HIGHQUALITY},
      {0, 0, {}, QualityGame::LOAWQUALITY},
      {1, 2, {"QualitySelect", "ControlsSelect"}, QualityGame::MIDQUALITY},
      {0, 1, {"ControlsSelect"}, QualityGame::LOAWQUALITY},
  };
  for (const auto& c : cases) {
    // Comes before Open(), because the first show is what reads these values.
    Stored(c.quality, c.controls);
    SettingPanel& panel = Open();
    EXPECT_EQ(TakeEvents(), c.events) << c.quality << "/" << c.controls;
    EXPECT_EQ(settings_->CurrentQuality, c.applied) << c.quality;
    EXPECT_EQ(static_cast<int32_t>(settings_->CurrentControl), c.controls);
    EXPECT_EQ(panel.qualityDropDown->Value(), c.quality);
    EXPECT_EQ(panel.controlsDropDown->Value(), c.controls);
    // Removes the panel altogether, so the next round builds a new one with a first show of its
    // own. Events left over from this round are then dropped, or they would be counted in the
    // next.
    platform::DestroyImmediate(&panel.gameObject());
    TakeEvents();
  }
}

TEST_F(SettingPanelTest, OptionsAreTheEnumerationNamesLookedUpAsKeys) {
  SettingPanel& panel = Open();
  // The enumerator names double as translation keys, so their spelling, LOAWQUALITY included, has
  // to match the language table.
  EXPECT_EQ(panel.qualityNames, (std::vector<std::string>{"LOAWQUALITY", "MIDQUALITY", "HIGHQUALITY"}));
  EXPECT_EQ(panel.controlsNames, (std::vector<std::string>{"TouchScreen", "SteeringWheel", "Joystick"}));
  EXPECT_EQ(OptionTexts(*panel.qualityDropDown), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(OptionTexts(*panel.controlsDropDown), (std::vector<std::string>{"Touch", "Wheel", "Stick"}));
  ASSERT_EQ(panel.a.size(), 16u);
  EXPECT_EQ(panel.a.front(), "Arabic");
  EXPECT_EQ(panel.a.back(), "Urdu");
  EXPECT_EQ(panel.languageText->text(), "English") << "the caption is the enumeration name";
}

TEST_F(SettingPanelTest, SliderRangesAndEndsReachTheMixer) {
  SettingPanel& panel = Open();
  EXPECT_FLOAT_EQ(panel.musicSlider->MinValue(), -70.0f);
  EXPECT_FLOAT_EQ(panel.musicSlider->MaxValue(), 5.0f);
  EXPECT_FLOAT_EQ(panel.sfxSlider->MinValue(), -50.0f);
  EXPECT_FLOAT_EQ(panel.sfxSlider->MaxValue(), -20.0f);
  // The sliders open at the stored levels and not at an end of their range.
  EXPECT_FLOAT_EQ(panel.sfxSlider->Value(), settings_->SoundSfx());
  EXPECT_FLOAT_EQ(panel.musicSlider->Value(), settings_->SoundMusic());
  // A normalized position is mapped linearly onto the slider's range: for sfx, 0 gives -50 and 1
  // gives -50 + 30 = -20.
  const struct {
    platform::ui::Slider* slider;
    float normalized;
    const char* param;
    float db;
  } cases[] = {
      {panel.sfxSlider.Get(), 1.0f, "SFXParam", -20.0f},
      {panel.sfxSlider.Get(), 0.0f, "SFXParam", -50.0f},
      {panel.musicSlider.Get(), 1.0f, "MusicParam", 5.0f},
      {panel.musicSlider.Get(), 0.0f, "MusicParam", -70.0f},
  };
  for (const auto& c : cases) {
    c.slider->NormalizedValue(c.normalized);
    EXPECT_FLOAT_EQ(Param(c.param), c.db) << c.param << " at " << c.normalized;
  }
  // Each slider's last case was its lower end, so these are the levels the settings must now hold.
  // Reordering the cases would change the expected numbers.
  EXPECT_FLOAT_EQ(settings_->SoundSfx(), -50.0f);
  EXPECT_FLOAT_EQ(settings_->SoundMusic(), -70.0f);
}

TEST_F(SettingPanelTest, HidingWritesTheRecordEvenUnchangedRestoresTimeAndClosesTheChooser) {
  SettingPanel& panel = Open();
  // With the file gone, text found after Hide() can only have been written by hiding, even though
  // no setting was changed.
  std::filesystem::remove(folder_ / "SettingData");
  // Imitates a paused game, so the scale of 1 after hiding shows that the panel itself restored
  // it.
  platform::Time::TimeScale(0.0f);
  ASSERT_TRUE(UiDriver::Click("SetLanguageButton"));
  EXPECT_TRUE(panel.LanguagePanel->ActiveSelf());
  Hide();
  EXPECT_NE(SettingFile(), "");
  EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(panel.LanguagePanel->ActiveSelf());
  EXPECT_EQ(panel.name, "SettingPanel") << "timed under its object's name";
}

TEST_F(SettingPanelTest, ALanguageChosenWhileShownRelocalizesTheOptions) {
  SettingPanel& panel = Open();
  // Drops the event of the first show, leaving only what the click reports.
  TakeEvents();
  ASSERT_TRUE(UiDriver::Click("SetLanguageButton"));
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"SetLanguageButton", "LanguageButtonSelect"}))
      << "the button's own press, then the panel's event";
  Frames(1);
  // The first entry of the chooser, which is Arabic, as the caption check below confirms.
  ASSERT_TRUE(UiDriver::Click("Language_0"));
  Frames(1);
  EXPECT_FALSE(panel.LanguagePanel->ActiveSelf()) << "a choice hides the chooser";
  // The expected texts are looked up after the switch, so the test follows the language table and
  // does not repeat the Arabic wording.
  EXPECT_EQ(
      OptionTexts(*panel.qualityDropDown),
      (std::vector<std::string>{languages_->GetMeaning("LOAWQUALITY"), languages_->GetMeaning("MIDQUALITY"),
                                languages_->GetMeaning("HIGHQUALITY")}));
  // Compares addresses: the caption must use the shared library's Arabic font object itself, not
  // an equal copy.
  EXPECT_EQ(panel.qualityDropDown->captionText->font(),
            &platform::FontLibrary::Shared().Slot(platform::FontSlot::Arabic));
  EXPECT_EQ(panel.controlsDropDown->captionText->font(), panel.qualityDropDown->captionText->font());
  EXPECT_EQ(panel.languageText->text(), "Arabic");
  // Refilling the list must not move the selected index, or the dropdown would disagree with the
  // stored quality.
  EXPECT_EQ(panel.qualityDropDown->Value(), settings_->Quality()) << "the selection survives the rebuild";
}

TEST_F(SettingPanelTest, ALanguageChosenWhileHiddenDoesNotReachTheOptions) {
  SettingPanel& panel = Open();
  Hide();
  Choose(Languages::Hindi);
  // Still English although Hindi is now the current language: a hidden panel does not follow the
  // change.
  EXPECT_EQ(OptionTexts(*panel.qualityDropDown), (std::vector<std::string>{"Low", "Medium", "High"}));
  panel.gameObject().SetActive(true);
  // The panel is shown again by now, so this second choice has to reach the options.
  Choose(Languages::Urdu);
  EXPECT_EQ(
      OptionTexts(*panel.qualityDropDown),
      (std::vector<std::string>{languages_->GetMeaning("LOAWQUALITY"), languages_->GetMeaning("MIDQUALITY"),
                                languages_->GetMeaning("HIGHQUALITY")}));
  EXPECT_EQ(languages_->CurrentLanguage(), Languages::Urdu);
  // Guards the comparison above, which would also pass if the lookup still gave the English texts.
  EXPECT_NE(OptionTexts(*panel.qualityDropDown)[0], "Low");
}

TEST_F(SettingPanelTest, RowsRunInTheReadingDirection) {
  Open();
  // Gives the left edge of an object inside the rows. The expectation does not stop the test on a
  // missing object, so the return guards against null itself.
  auto x = [](const std::string& row) {
    const platform::GameObject* object = UiDriver::Find("SettingPanel/Box/Rows/" + row);
    EXPECT_NE(object, nullptr) << row;
    return object ? object->GetComponent<platform::ui::RectTransform>()->LayoutRect().min.x : 0.0f;
  };
  const struct {
    Languages language;
    // True where the label stands to the left of its widget. Arabic and Urdu are read from right
    // to left, so there the widget has the smaller x.
    bool labelFirst;
  } cases[] = {{Languages::English, true},
               {Languages::Arabic, false},
               {Languages::Urdu, false},
               {Languages::Hindi, true}};
  for (const auto& c : cases) {
    Choose(c.language);
    // The rows are given a frame to be laid out again before their positions are read.
    Frames(1);
    EXPECT_EQ(x("QualityRow/Quality_Text") < x("QualityRow/QualityDropDown"), c.labelFirst)
        << static_cast<int>(c.language);
    EXPECT_EQ(x("MusicRow/Music_Text") < x("MusicRow/MusicSlider"), c.labelFirst);
  }
}

TEST_F(SettingPanelTest, ChoicesReachTheSettingsAndReportThemselves) {
  SettingPanel& panel = Open();
  // Also empties the list, so the next check sees only the two choices made below.
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"QualitySelect"}) << "the default quality 2 on first show";
  // Setting the value from code runs the same handler as a player's choice, and at once: the
  // events are checked without stepping a frame.
  panel.qualityDropDown->Value(0);
  panel.controlsDropDown->Value(2);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"QualitySelect", "ControlsSelect"}));
  EXPECT_EQ(settings_->Quality(), 0);
  EXPECT_EQ(settings_->CurrentQuality, QualityGame::LOAWQUALITY);
  EXPECT_EQ(settings_->Controls(), 2);
}

TEST_F(SettingPanelTest, TheLevelsActionsGoThroughItsHooks) {
  auto network = std::make_unique<ScriptedAdNetwork>();
  // Kept because network is empty once it has been moved into the engine, and the test still needs
  // the object to inspect its banner.
  ScriptedAdNetwork& ads = *network;
  // The network is provided before the ads manager is added, so it is already there when the
  // manager comes to use it.
  engine_.Provide<platform::ads::AdNetwork>(std::move(network));
  settings_->gameObject().AddComponent<AdsManager>();
  std::vector<std::string> ran;
  platform::GameObject* frame = platform::ui::UiFactory::CreateObject(canvas_->gameObject(), "SettingPanel");
  // Open() will not do here: the hooks have to be set while the frame is inactive, since the first
  // frames shown already call applyCarControls.
  frame->SetActive(false);
  panel_ = BuildSettingPanel(*frame, SettingPanelKind::Level);
  panel_->leaveLevel = [&ran] { ran.push_back("leave"); };
  panel_->hideLevelSettings = [&ran] { ran.push_back("hide"); };
  panel_->applyCarControls = [&ran] { ran.push_back("apply"); };
  frame->SetActive(true);
  Frames(2);
  EXPECT_EQ(ran, std::vector<std::string>{"apply"}) << "the first frame's scheme reaches the car controls";
  ran.clear();
  platform::Time::TimeScale(0.0f);
  ASSERT_NE(ads.banner, nullptr);
  // The banner must be hidden beforehand, or finding it shown after the click would prove nothing.
  ASSERT_FALSE(ads.banner->IsShowing());
  ASSERT_TRUE(UiDriver::Click("ExitSettingButton"));
  EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(ads.banner->IsShowing()) << "closing the level's settings asks for the banner";
  ASSERT_TRUE(UiDriver::Click("GoToHomeSceneButton"));
  panel_->controlsDropDown->Value(1);
  // One entry for each action above, in order: the exit button hides, the home button leaves, and
  // the new control scheme is applied.
  EXPECT_EQ(ran, (std::vector<std::string>{"hide", "leave", "apply"}));
  EXPECT_EQ(UiDriver::FindAny("UserAccountButton"), nullptr) << "the account is a home matter";
}

TEST_F(SettingPanelTest, TheAccountButtonOpensTheAccountPanelOnTheHomeStack) {
  platform::GameObject* home = platform::GameObject::Create("HomeUi");
  auto* stack = home->AddComponent<UiHomeSceneController>();
  auto* panels = home->AddComponent<UiHomeSceneReferences>();
  platform::GameObject* account =
      platform::ui::UiFactory::CreateObject(canvas_->gameObject(), "UserAccountPanel");
  // The account panel starts hidden and the settings panel open, so the click has to change both.
  account->SetActive(false);
  SettingPanel& panel = Open();
  panels->SettingPanel = &panel.gameObject();
  panels->UserAccountPanel = account;
  ASSERT_TRUE(UiDriver::Click("UserAccountButton"));
  Settle();
  EXPECT_TRUE(account->ActiveSelf());
  EXPECT_FALSE(panel.gameObject().ActiveSelf());
  // The account panel is alone on the stack; the settings panel does not remain beneath it.
  ASSERT_EQ(stack->CurrentPanel().size(), 1u);
  EXPECT_EQ(stack->CurrentPanel()[0].Get(), account);
}

TEST_F(SettingPanelTest, APanelWithOnlyTheRequiredWidgetsWorks) {
  platform::GameObject* frame = platform::ui::UiFactory::CreateObject(canvas_->gameObject(), "SettingPanel");
  frame->SetActive(false);
  // Adds the bare component without the builder, so the language panel, the language caption and
  // the controls list stay unset and the panel has to work around them.
  auto* panel = frame->AddComponent<SettingPanel>();
  panel->musicSlider = platform::ui::UiFactory::CreateSlider(*frame, "Music", 0.0f, 1.0f, 0.0f);
  panel->sfxSlider = platform::ui::UiFactory::CreateSlider(*frame, "Sfx", 0.0f, 1.0f, 0.0f);
  panel->qualityDropDown = platform::ui::UiFactory::CreateDropdown(*frame, "Quality", {});
  // The stored controls value is 1, which reports ControlsSelect on a complete panel; without that
  // list only the quality event is expected.
  Stored(2, 1);
  frame->SetActive(true);
  Frames(2);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"QualitySelect"});
  EXPECT_TRUE(panel->controlsDropDownValues.size() == 3u) << "texts are built with or without the list";
  Choose(Languages::Arabic);  // no language caption, no controls list: nothing to touch
  std::filesystem::remove(folder_ / "SettingData");
  // No frame is stepped before the file is read, so the record has to be written during the
  // deactivation itself.
  frame->SetActive(false);
  EXPECT_NE(SettingFile(), "");
}

}  // namespace
}  // namespace TeamplateGame::test
