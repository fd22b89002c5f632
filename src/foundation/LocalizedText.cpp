/*
 * Looks captions up through the language manager and applies them to widgets. Text with direction
 * and font are set by separate functions, so a caller that needs both must call both.
 */
#include "foundation/LocalizedText.h"

#include "localization/LanguageManager.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

std::string Localized(std::string_view key) {
  const LanguageManager* languages = LanguageManager::instance();
  return languages ? languages->GetMeaning(key) : std::string(key);
}

void SetLocalizedText(platform::ui::Text* widget, std::string_view key) {
  if (!widget) return;
  widget->text(Localized(key));
  // Without a language manager the widget keeps the direction it already had.
  if (const LanguageManager* languages = LanguageManager::instance())
    widget->rightToLeft = IsRightToLeft(languages->CurrentLanguage());
}

void SetLanguageFont(platform::ui::Text* widget) {
  const LanguageManager* languages = LanguageManager::instance();
  if (widget && languages) widget->font(languages->GetFont());
}

}  // namespace TeamplateGame
