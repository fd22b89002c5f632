/*
 * Fills a text widget with the font and meaning for the current language, at wake-up and after
 * each change. The alignment the widget had at wake-up is kept and serves as the base for every
 * later layout, so switching back and forth does not accumulate changes.
 */
#include "localization/TextTranslator.h"

#include "foundation/GameSettingManager.h"
#include "localization/LanguageManager.h"
#include "platform/core/GameObject.h"

namespace TeamplateGame {

namespace {

using platform::ui::TextAnchor;

// The same row of the anchor grid with left and right exchanged.
TextAnchor Mirrored(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
      return TextAnchor::UpperRight;
    case TextAnchor::UpperRight:
      return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft:
      return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight:
      return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft:
      return TextAnchor::LowerRight;
    case TextAnchor::LowerRight:
      return TextAnchor::LowerLeft;
    // Centred anchors have no side to exchange and stay as they are.
    default:
      return anchor;
  }
}

}  // namespace

void TextTranslator::Awake() {
  textWidget = gameObject().GetComponent<platform::ui::Text>();
  // Must be read before SetText below overwrites it. A label built UpperLeft turns UpperRight in
  // Arabic and returns to UpperLeft in English.
  if (textWidget) sceneAlignment_ = textWidget->alignment;
  platform::Ref<TextTranslator> self(this);
  subscription_ = GameSettingManager::OnChangeLanguage.Add([self] {
    if (TextTranslator* translator = self.Get()) translator->SetValues();
  });
  // The event only reports later changes, so the language already in force is applied here.
  SetFont();
  SetText();
}

void TextTranslator::OnDestroy() { GameSettingManager::OnChangeLanguage.Remove(subscription_); }

void TextTranslator::SetValues() {
  SetFont();
  SetText();
}

void TextTranslator::SetFont() {
  platform::ui::Text* widget = textWidget.Get();
  LanguageManager* languages = LanguageManager::instance();
  if (!widget || !languages) return;
  widget->font(languages->GetFont());
}

void TextTranslator::SetText() {
  platform::ui::Text* widget = textWidget.Get();
  LanguageManager* languages = LanguageManager::instance();
  if (!widget || !languages) return;
  // One reading serves meaning, alignment and direction, so the three cannot disagree.
  const Languages language = languages->CurrentLanguage();
  widget->text(languages->GetMeaning(gameObject().Name(), language));
  widget->alignment = IsRightToLeft(language) ? Mirrored(sceneAlignment_) : sceneAlignment_;
  widget->rightToLeft = IsRightToLeft(language);
}

}  // namespace TeamplateGame
