#pragma once
// Captions set from localization keys by code (dialogs, the settings panel): the key's
// meaning in the current language, drawn right to left for Arabic and Urdu. Without a
// language manager the key is shown as passed.
#include <string>
#include <string_view>

namespace platform::ui {
class Text;
}

namespace TeamplateGame {

// The meaning of key in the current language (key itself without a language manager).
std::string Localized(std::string_view key);
// widget's text <- Localized(key), its direction following the language; null is skipped.
void SetLocalizedText(platform::ui::Text* widget, std::string_view key);
// widget's font <- the current language's font; null is skipped.
void SetLanguageFont(platform::ui::Text* widget);

}  // namespace TeamplateGame
