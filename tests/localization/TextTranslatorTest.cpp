/*
 * Follows labels through language changes made in the game setting. A TextTranslator takes its key
 * from the name of its object, fetches the meaning and font from the language manager, and mirrors
 * the alignment for right-to-left languages. It subscribes to OnChangeLanguage, so the tests also
 * cover labels destroyed before or during a notification. SetText is the contrast: it fills a
 * label once from the scene's TextManager and then leaves it alone.
 */
#include <gtest/gtest.h>

#include "localization/SetText.h"
#include "localization/TextManager.h"
#include "localization/TextTranslator.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {
namespace {

using platform::FontSlot;
using platform::ui::Text;
using platform::ui::TextAnchor;

class TextTranslatorTest : public LocalizationTest {
 protected:
  // The manager is created first, so it is there when a label's translator looks up its text.
  TextTranslatorTest() {
    Manager();
    canvas_ = platform::ui::UiFactory::CreateCanvas("Canvas");
  }
  // A label named key with the given alignment, localizing itself.
  Text* Label(const std::string& key, TextAnchor alignment) {
    Text* text =
        platform::ui::UiFactory::CreateText(canvas_->gameObject(), key, "as built", 26.0f, alignment);
    // Added after the text has its alignment, since that is the side the translator mirrors from.
    // The text \"as built\" matches no expected meaning, so a label left untouched fails.
    text->gameObject().AddComponent<TextTranslator>();
    return text;
  }
  const platform::Font* Slot(FontSlot slot) { return &platform::FontLibrary::Shared().Slot(slot); }

  platform::ui::Canvas* canvas_ = nullptr;
};

// What the three labels must show after switching to language.
struct Step {
  Languages language;
  std::string play;  // the "Play_Text" label's text
  FontSlot font;
  TextAnchor left, right, centre;  // the three labels' alignment
};

TEST_F(TextTranslatorTest, LabelsFollowEveryLanguageChangeInTextFontAndSide) {
  Text* play = Label("Play_Text", TextAnchor::MiddleLeft);
  Text* right = Label("Close_Text", TextAnchor::UpperRight);
  Text* centre = Label("Unknown_Text", TextAnchor::LowerCenter);
  // The order matters. Arabic to Urdu goes between two right-to-left languages, where the sides
  // must stay mirrored and not flip back; Hindi then has to restore the original sides. Mirroring
  // swaps left and right and keeps the vertical part, so UpperRight becomes UpperLeft, while a
  // centred label stays as it is.
  const Step steps[] = {
      {Languages::English, "Play", FontSlot::Default, TextAnchor::MiddleLeft, TextAnchor::UpperRight,
       TextAnchor::LowerCenter},
      {Languages::Arabic, platform::RtlShaper::Shape("العب 3", true, true), FontSlot::Arabic,
       TextAnchor::MiddleRight, TextAnchor::UpperLeft, TextAnchor::LowerCenter},
      {Languages::Urdu, platform::RtlShaper::Shape("کھیلیں", true, true), FontSlot::Arabic,
       TextAnchor::MiddleRight, TextAnchor::UpperLeft, TextAnchor::LowerCenter},
      {Languages::Hindi, "खेलें", FontSlot::Hindi, TextAnchor::MiddleLeft, TextAnchor::UpperRight,
       TextAnchor::LowerCenter},
  };
  for (const Step& step : steps) {
    settings_->Language(static_cast<int32_t>(step.language));
    const std::string_view name = LanguageName(step.language);
    // The change must also have reached the settings file by the time the setter returns.
    EXPECT_NE(SettingFile().find("\"language\":" + std::to_string(static_cast<int>(step.language))),
              std::string::npos)
        << name << ": " << SettingFile();
    EXPECT_EQ(play->text(), step.play) << name;
    // An unknown key is shown as it stands, unshaped even in Arabic and Urdu.
    EXPECT_EQ(centre->text(), "Unknown_Text") << name;
    for (Text* label : {play, right, centre}) EXPECT_EQ(label->font(), Slot(step.font)) << name;
    EXPECT_EQ(play->alignment, step.left) << name;
    EXPECT_EQ(right->alignment, step.right) << name;
    EXPECT_EQ(centre->alignment, step.centre) << name;
    for (Text* label : {play, right, centre})
      EXPECT_EQ(label->rightToLeft, IsRightToLeft(step.language))
          << name << ": wrapped lines keep the reading order";
  }
  // The loop ended in Hindi, so this is the Hindi meaning of Close_Text.
  EXPECT_EQ(right->text(), "बंद करें");
}

TEST_F(TextTranslatorTest, ALabelLocalizesWhenCreatedInTheLanguageInForce) {
  // Chosen before the label exists, so no change notification can have filled it in.
  Choose(Languages::Hindi);
  Text* label = Label("Close_Text", TextAnchor::MiddleLeft);
  EXPECT_EQ(label->text(), "बंद करें");
  EXPECT_EQ(label->font(), Slot(FontSlot::Hindi));
}

TEST_F(TextTranslatorTest, ADestroyedLabelUnsubscribes) {
  // The event is shared and may have other subscribers, so counts are compared with this starting
  // value.
  const int before = GameSettingManager::OnChangeLanguage.Count();
  Text* label = Label("Play_Text", TextAnchor::MiddleLeft);
  EXPECT_EQ(GameSettingManager::OnChangeLanguage.Count(), before + 1);
  platform::DestroyImmediate(&label->gameObject());
  EXPECT_EQ(GameSettingManager::OnChangeLanguage.Count(), before);
  Choose(Languages::English);  // nothing left to call
}

TEST_F(TextTranslatorTest, ALabelDestroyedByAnEarlierSubscriberIsSkipped) {
  // The change notifies a snapshot of its subscribers, so the destroyed label's callback
  // still runs in this round and must find its label gone.
  platform::GameObject* doomed = nullptr;
  // Added before the labels so that it runs ahead of their callbacks. Clearing doomed keeps a
  // later change from destroying the object twice.
  GameSettingManager::OnChangeLanguage.Add([&doomed] {
    if (doomed) platform::DestroyImmediate(doomed);
    doomed = nullptr;
  });
  doomed = &Label("Play_Text", TextAnchor::MiddleLeft)->gameObject();
  Text* survivor = Label("Close_Text", TextAnchor::MiddleLeft);
  Choose(Languages::English);
  // Null shows that the subscriber did run; the label after the destroyed one must still be
  // updated.
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(survivor->text(), "Close");
}

TEST_F(TextTranslatorTest, SetTextReadsTheSceneTableOnceAndIgnoresLanguageChanges) {
  platform::GameObject* tableObject = platform::GameObject::Create("Texts");
  auto* table = tableObject->AddComponent<TextManager>();
  // Title appears twice and the first entry wins. Lookup is case-sensitive, and a key that is not
  // found is returned as it is.
  table->w = {{"Title", "Tidecross"}, {"Title", "Second"}, {"Version", "1.0"}};
  EXPECT_EQ(TextManager::Instance(), table);
  EXPECT_EQ(table->GetText("Title"), "Tidecross");
  EXPECT_EQ(table->GetText("title"), "title");
  Text* plain = platform::ui::UiFactory::CreateText(canvas_->gameObject(), "Version", "as built");
  plain->gameObject().AddComponent<SetText>();
  EXPECT_EQ(plain->text(), "as built") << "filled at its first frame, not when created";
  Frames(1);
  EXPECT_EQ(plain->text(), "1.0");
  // Alters the Version entry after the label was filled. Neither the language change nor another
  // frame may bring the new value in.
  table->w[2].translate = "2.0";
  Choose(Languages::English);
  Frames(1);
  EXPECT_EQ(plain->text(), "1.0");
  platform::DestroyImmediate(tableObject);
  // Destroying the table must clear the instance, or later callers would hold a dangling pointer.
  EXPECT_EQ(TextManager::Instance(), nullptr);
}

}  // namespace
}  // namespace TeamplateGame::test
