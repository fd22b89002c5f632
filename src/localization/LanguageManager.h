#pragma once
// Looks up every text the player reads: the meaning of a key in the chosen language and
// the font that draws it. Lives on its own root of "StartScene" for the whole run and
// reads the word list once, when first asked.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Singleton.h"
#include "localization/Languages.h"
#include "localization/WordList.h"
#include "platform/text/Font.h"

namespace TeamplateGame {

// The six fonts, one per slot of content/fonts.json; set in the scene.
struct FontsLanguage {
  const platform::Font* Default = nullptr;
  const platform::Font* Arabic = nullptr;
  const platform::Font* Japan = nullptr;
  const platform::Font* Chinese = nullptr;
  const platform::Font* Russian = nullptr;
  const platform::Font* Hindi = nullptr;

  // Every slot's font from the shared font library.
  static FontsLanguage FromLibrary();
  const platform::Font* ForSlot(platform::FontSlot slot) const;
};

class LanguageManager : public Singleton<LanguageManager> {
 public:
  TIDECROSS_CLONEABLE(LanguageManager)
  LanguageManager();

  FontsLanguage fontsLanguage;
  // The word list's file; the content's "LanguageDB/LanguageDatabase.json" unless the scene sets another.
  std::string databasePath;

  // The settings manager's language (a value outside 0..15 reads as Arabic, with one warning).
  Languages CurrentLanguage() const;
  // The word list, read on first use and kept.
  const WordList& Database() const;

  std::string GetMeaning(std::string_view sourceText) const;
  std::string GetMeaning(std::string_view sourceText, Languages targetLanguage) const;
  const platform::Font* GetFont() const;
  const platform::Font* GetFont(Languages language) const;

  // word shaped right to left with vowel marks off and Hindu digits on.
  static std::string ArabicText(std::string_view word);
  // For Arabic and Urdu word shaped (vowel marks and Hindu digits on); otherwise word.
  static std::string ArabicTranslation(std::string_view word, Languages targetLanguage);

 private:
  mutable std::optional<WordList> database_;  // read on first use
  mutable bool warnedLanguage_ = false;
};

}  // namespace TeamplateGame
