/*
 * Builds the language chooser and the words gallery, presses their buttons by name, and checks
 * what a choice does to the saved setting, the listeners, the captions and the current scene. A
 * button is called "Language_" plus the number of its language, and that same number comes back as
 * the stored setting. The flag given to BuildLanguageChooser selects the mode: with true the
 * chooser starts hidden and closes after a choice, with false it can be clicked at once and stays
 * open. The first fixture offers a bare canvas on which each test builds its own chooser, while
 * the second loads the gallery scene with the content's word database.
 */
#include <gtest/gtest.h>

#include "foundation/ScenesManager.h"
#include "localization/IndexLanguage.h"
#include "localization/SelectLanguage.h"
#include "localization/TextTranslator.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Scene.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSystem.h"
#include "scenes/LanguageChooser.h"
#include "scenes/WordsGallery.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {
namespace {

using platform::ui::Text;
using platform::ui::UiDriver;

// The managers are made before the canvas, so they are already there when a test builds a chooser
// on it.
class LanguageChooserTest : public LocalizationTest {
 protected:
  LanguageChooserTest() {
    Manager();
    canvas_ = platform::ui::UiFactory::CreateCanvas("Canvas");
  }
  platform::ui::Canvas* canvas_ = nullptr;
};

TEST_F(LanguageChooserTest, SixteenButtonsCaptionedInTheirOwnLanguageAndFont) {
  SelectLanguage* chooser = BuildLanguageChooser(canvas_->gameObject(), false);
  // Asserted before the loop, since the loop goes by kLanguageCount and would not notice surplus
  // buttons.
  ASSERT_EQ(chooser->SetLanguageButton.size(), static_cast<size_t>(kLanguageCount));
  for (int32_t i = 0; i < kLanguageCount; ++i) {
    // The loop counter doubles as the enum value, so button i must belong to the language numbered
    // i.
    const Languages language = static_cast<Languages>(i);
    platform::GameObject* button = UiDriver::Find("Language_" + std::to_string(i));
    ASSERT_NE(button, nullptr) << i;
    EXPECT_EQ(button->GetComponent<IndexLanguage>()->index, i);
    const Text* caption = button->GetComponentInChildren<Text>(true);
    const std::string_view endonym = LanguageEndonym(language);
    // A right-to-left caption holds text that is already shaped, so the expected endonym goes
    // through the same shaper. The other captions must equal the endonym unchanged.
    EXPECT_EQ(caption->text(), IsRightToLeft(language) ? platform::RtlShaper::Shape(endonym, true, false)
                                                       : std::string(endonym));
    // Compares addresses: the caption has to use the shared library's own slot, not a font that
    // merely looks the same.
    EXPECT_EQ(caption->font(), &platform::FontLibrary::Shared().Slot(FontSlotFor(language)));
  }
  // The loop takes its expected captions from LanguageEndonym itself, so a wrong entry there would
  // go unnoticed. These literals pin two entries independently.
  EXPECT_EQ(LanguageEndonym(Languages::Hindi), "हिन्दी");
  EXPECT_EQ(LanguageEndonym(Languages::Urdu), "اردو");
}

TEST_F(LanguageChooserTest, InTheSettingsAChoiceSetsTheLanguageAndHidesTheChooser) {
  SelectLanguage* chooser = BuildLanguageChooser(canvas_->gameObject(), true);
  EXPECT_FALSE(chooser->gameObject().ActiveSelf()) << "the settings panel shows it on demand";
  // Built for the settings, the chooser is inactive, and it has to be shown before its buttons can
  // be clicked.
  chooser->gameObject().SetActive(true);
  int notified = 0;
  GameSettingManager::OnChangeLanguage.Add([&notified] { ++notified; });
  Frames(1);
  // Capturing starts only now, so the search at the end covers the click and the frame after it
  // but nothing logged during set-up.
  platform::LogCapture log;
  ASSERT_TRUE(UiDriver::Click("Language_5"));
  Frames(1);
  EXPECT_EQ(settings_->Language(), 5);
  // Matches the raw text, so it depends on the file being written without a space after the colon.
  // On failure the whole file is printed.
  EXPECT_NE(SettingFile().find(R"("language":5)"), std::string::npos) << SettingFile();
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(chooser->gameObject().ActiveSelf());
  EXPECT_FALSE(log.Contains("Language5")) << "setting-mode choices report nothing";
}

// The second click leaves the setting at 0, so a count of 2 shows that listeners are called for
// each choice and not only for a change.
TEST_F(LanguageChooserTest, ChoosingTheSameLanguageAgainStillNotifies) {
  BuildLanguageChooser(canvas_->gameObject(), false);
  int notified = 0;
  GameSettingManager::OnChangeLanguage.Add([&notified] { ++notified; });
  Frames(1);
  ASSERT_TRUE(UiDriver::Click("Language_0"));
  ASSERT_TRUE(UiDriver::Click("Language_0"));
  EXPECT_EQ(settings_->Language(), 0);
  EXPECT_EQ(notified, 2);
}

TEST_F(LanguageChooserTest, OnTheFirstLaunchAChoiceIsReportedAndLeadsHomeThroughTheLoadingScene) {
  // Both scenes are registered before the click that leads to them. Empty builders will do,
  // because only the scene names are checked.
  platform::SceneManager::AddToBuild("IntermediateLoadingScene", [](platform::Scene&) {});
  platform::SceneManager::AddToBuild("HomeScene", [](platform::Scene&) {});
  ScenesManager* scenes = settings_->gameObject().AddComponent<ScenesManager>();
  // Gives the manager a known starting name, so that reading "HomeScene" later can only be the
  // result of the choice.
  scenes->CurrentScene("SelectLanguages");
  SelectLanguage* chooser = BuildLanguageChooser(canvas_->gameObject(), false);
  Frames(1);
  ASSERT_TRUE(UiDriver::Click("Language_3"));
  EXPECT_EQ(settings_->Language(), 3);
  EXPECT_TRUE(chooser->gameObject().ActiveSelf()) << "the chooser stays until the scene goes";
  // ScenesManager names the destination straight after the click, whereas the active scene a few
  // frames later is still the loading scene on the way there.
  EXPECT_EQ(scenes->CurrentScene(), "HomeScene");
  Frames(3);
  EXPECT_EQ(platform::SceneManager::GetActiveScene()->Name(), "IntermediateLoadingScene");
}

TEST_F(LanguageChooserTest, WithoutTheSettingsManagerAChoiceChangesNothingAndSaysWhy) {
  SelectLanguage* chooser = BuildLanguageChooser(canvas_->gameObject(), true);
  // Shown first, because a chooser built for the settings starts hidden and the final check that
  // it is still active would otherwise mean nothing.
  chooser->gameObject().SetActive(true);
  // Destroyed immediately, so the settings manager is already gone when SetLanguage is called in
  // the same frame.
  platform::DestroyImmediate(&settings_->gameObject());
  platform::LogCapture log;
  chooser->SetLanguage(4);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no GameSettingManager"));
  EXPECT_TRUE(chooser->gameObject().ActiveSelf());
  EXPECT_EQ(LanguageManager::instance()->CurrentLanguage(), Languages::Arabic);
}

// The order matters: the database is read before the scene whose labels come from it is built, and
// the scene is registered before it is loaded. Two frames then pass before a test looks at it.
class WordsGalleryTest : public LocalizationTest {
 protected:
  WordsGalleryTest() {
    ManagerReading(std::string(TIDECROSS_SOURCE_DIR) + "/content/LanguageDB/LanguageDatabase.json");
    platform::SceneManager::AddToBuild(kWordsGalleryScene, BuildWordsGallery);
    platform::SceneManager::LoadScene(kWordsGalleryScene);
    Frames(2);
  }
};

TEST_F(WordsGalleryTest, EveryKeyIsALabelAndTheLanguagesButtonSwitchesThemAll) {
  const WordList& words = LanguageManager::instance()->Database();
  // An empty database would let the loop below pass without checking a single label.
  ASSERT_FALSE(words.Empty());
  EXPECT_EQ(UiDriver::Find("LanguageChooser"), nullptr) << "hidden until asked for";
  ASSERT_TRUE(UiDriver::Click("Languages"));
  Frames(1);
  ASSERT_NE(UiDriver::Find("LanguageChooser"), nullptr);
  // The labels are compared with the Hindi meanings afterwards, so this also relies on Hindi being
  // language 7.
  ASSERT_TRUE(UiDriver::Click("Language_7"));
  Frames(1);
  EXPECT_EQ(UiDriver::Find("LanguageChooser"), nullptr);
  // Each label object is named after its word's key, which is why the key itself serves for the
  // lookup.
  for (const Word& word : words.Database().database) {
    platform::GameObject* label = UiDriver::Find(word.word);
    ASSERT_NE(label, nullptr) << word.word;
    ASSERT_NE(label->GetComponent<TextTranslator>(), nullptr) << word.word;
    const Text* text = label->GetComponent<Text>();
    EXPECT_EQ(text->text(), words.Meaning(word.word, Languages::Hindi)) << word.word;
    EXPECT_EQ(text->font(), &platform::FontLibrary::Shared().Slot(platform::FontSlot::Hindi)) << word.word;
  }
}

// Every meaning fits its gallery cell in every language, at a readable size, and wraps only
// where a line may break (never inside a word): what translators look for in the gallery.
TEST_F(WordsGalleryTest, NoMeaningIsClippedOrBrokenInsideAWord) {
  const WordList& words = LanguageManager::instance()->Database();
  const float scale = UiDriver::Find("Words")->GetComponentInParent<platform::ui::Canvas>()->ScaleFactor();
  for (int32_t i = 0; i < kLanguageCount; ++i) {
    const Languages language = static_cast<Languages>(i);
    Choose(language);
    // Laid out again after each switch, so that the rectangles read below belong to the language
    // just chosen.
    platform::Service<platform::ui::UiSystem>().Build();
    for (const Word& word : words.Database().database) {
      platform::GameObject* label = UiDriver::Find(word.word);
      ASSERT_NE(label, nullptr) << word.word;
      Text* text = label->GetComponent<Text>();
      const platform::ui::Rect rect = label->GetComponent<platform::ui::RectTransform>()->ScreenRect();
      // Lays the text out for this cell and scale. It has to come before Layout and
      // ResolvedFontSize are read.
      text->Refresh(rect, scale);
      const std::string where = word.word + " in " + std::string(LanguageName(language));
      // Half a unit is allowed for rounding: in a cell 200 wide, a line of 200.5 still passes.
      EXPECT_LE(text->Layout().size.x, rect.size.x + 0.5f) << where;
      EXPECT_LE(text->Layout().size.y, rect.size.y + 0.5f) << where;
      // Text that shrinks to fit could meet both size checks while being too small to read, so the
      // size has a floor of its own.
      EXPECT_GE(text->ResolvedFontSize(), 18.0f) << where << " shrinks below a readable size";
      // Line edges count characters, not bytes. A Devanagari letter takes three bytes in UTF-8, so
      // indexing the raw string would test the wrong places.
      const std::u32string chars = platform::Utf8::Decode(text->text());
      for (const platform::TextLine& line : text->Layout().lines)
        for (uint32_t edge : {line.firstCluster, line.endCluster}) {
          // The start and end of the text are not breaks. For ten characters split into 0 to 6 and
          // 6 to 10, only edge 6 is tested, once for each line.
          if (edge == 0 || edge >= chars.size()) continue;
          EXPECT_TRUE(platform::TextLayout::BreakAllowedBefore(chars, edge))
              << where << ": broken inside a word";
        }
    }
  }
}

}  // namespace
}  // namespace TeamplateGame::test
