// expect-meaning: a script names a word key, and the label must show its meaning in the
// current language (shaped, for Arabic and Urdu) — scripts never hold shaped strings.
#include "localization/LocalizationScriptSteps.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Text.h"
#include "support/InPlaceScriptHost.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {
namespace {

using namespace platform::script;

using InPlaceHost = platform::test::InPlaceScriptHost;

class LocalizationScriptStepsTest : public LocalizationTest {
 protected:
  // Parses and runs a script text, returning its result. The localization steps must be in the
  // registry before parsing, because the parser resolves step names through it. A parse error is
  // reported as a test failure and returned as kScriptInvalid, so a caller still gets a message to
  // compare.
  RunResult Run(const std::string& text) {
    StepRegistry registry = StepRegistry::WithGenericSteps();
    AddLocalizationScriptSteps(registry);
    const auto parsed = ParseScript("words.script", text, registry);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    if (!parsed.Ok()) return {kScriptInvalid, parsed.Error(), 0};
    // The host moves the game on through the fixture's frames, so a waiting step does not wait in
    // real time.
    InPlaceHost host([this] { Frames(1); });
    return RunScript(*parsed, host);
  }
  platform::ui::Text* Label(const std::string& text) {
    platform::GameObject& canvas = platform::ui::UiFactory::CreateCanvas("Canvas")->gameObject();
    return platform::ui::UiFactory::CreateText(canvas, "Label", text);
  }
};

TEST_F(LocalizationScriptStepsTest, TheLabelMustShowTheKeysMeaningInTheCurrentLanguage) {
  LanguageManager* manager = Manager();
  // The label gets its text once and has no translator, so it keeps the Arabic after the language
  // changes.
  platform::ui::Text* label = Label(manager->GetMeaning("Close_Text"));  // Arabic, shaped
  EXPECT_EQ(Run("expect-meaning Label Close_Text\n").status, kScriptPassed);
  settings_->Language(3);
  // Language 3 is English, whose meaning is \"Close\". The label still shows the Arabic, so the
  // step runs out of time and fails.
  const RunResult english = Run("expect-meaning Label Close_Text within 2\n");
  EXPECT_EQ(english.status, kScriptFailed);
  EXPECT_EQ(english.message, "words.script:1: expect-meaning: \"Label\" shows \"" + label->text() +
                                 "\", not Close_Text \"Close\"");
  label->text("Close");
  EXPECT_EQ(Run("expect-meaning Label Close_Text\n").status, kScriptPassed);
  // An unknown key has itself as its meaning, so the label would have to read Missing_Key to pass.
  EXPECT_EQ(Run("expect-meaning Label Missing_Key within 0\n").message,
            "words.script:1: expect-meaning: \"Label\" shows \"Close\", not Missing_Key \"Missing_Key\"")
      << "an unknown key shows itself";
}

TEST_F(LocalizationScriptStepsTest, WithoutALanguageManagerTheStepSaysSo) {
  // Manager() is deliberately not called. The label does exist, so the message can be about the
  // manager alone.
  Label("Close");
  EXPECT_EQ(Run("expect-meaning Label Close_Text within 0\n").message,
            "words.script:1: expect-meaning: no LanguageManager is running");
}

}  // namespace
}  // namespace TeamplateGame::test
