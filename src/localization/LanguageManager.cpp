/*
 * Answers text and font lookups for the language in force. The overloads without a language ask
 * CurrentLanguage on each call, so a changed setting shows at the next lookup, but texts already
 * fetched stay as they are. Meanings come from a word list that is loaded once and kept, fonts
 * from pointers taken at construction.
 */
#include "localization/LanguageManager.h"

#include <filesystem>

#include "foundation/GameConstant.h"
#include "foundation/GameSettingManager.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"

namespace TeamplateGame {

FontsLanguage FontsLanguage::FromLibrary() {
  platform::FontLibrary& fonts = platform::FontLibrary::Shared();
  using platform::FontSlot;
  // The values must follow the field order of FontsLanguage; two swapped here would draw a script
  // with the wrong font.
  return FontsLanguage{&fonts.Slot(FontSlot::Default), &fonts.Slot(FontSlot::Arabic),
                       &fonts.Slot(FontSlot::Japan),   &fonts.Slot(FontSlot::Chinese),
                       &fonts.Slot(FontSlot::Russian), &fonts.Slot(FontSlot::Hindi)};
}

const platform::Font* FontsLanguage::ForSlot(platform::FontSlot slot) const {
  switch (slot) {
    case platform::FontSlot::Arabic:
      return Arabic;
    case platform::FontSlot::Japan:
      return Japan;
    case platform::FontSlot::Chinese:
      return Chinese;
    case platform::FontSlot::Russian:
      return Russian;
    case platform::FontSlot::Hindi:
      return Hindi;
    case platform::FontSlot::Default:
      break;
  }
  // Reached by the Default slot and by a value that has no case above.
  return Default;
}

LanguageManager::LanguageManager()
    : fontsLanguage(FontsLanguage::FromLibrary()),
      databasePath((std::filesystem::path(platform::Application::ContentPath()) / "LanguageDB" /
                    "LanguageDatabase.json")
                       .string()) {}

Languages LanguageManager::CurrentLanguage() const {
  const GameSettingManager* settings = GameSettingManager::Instance();
  const int32_t stored = settings ? settings->Language() : GameConstant::language;
  if (const auto language = LanguageFromIndex(stored)) return *language;
  // The flag is never cleared, so a second bad value later on stays silent.
  if (!warnedLanguage_) {
    platform::Log::Warning("language setting {} is outside 0..{}; showing Arabic", stored,
                           kLanguageCount - 1);
    warnedLanguage_ = true;
  }
  return Languages::Arabic;
}

const WordList& LanguageManager::Database() const {
  // A databasePath set after this first load has no effect.
  if (!database_) database_ = WordList::Load(databasePath);
  return *database_;
}

std::string LanguageManager::GetMeaning(std::string_view sourceText) const {
  return GetMeaning(sourceText, CurrentLanguage());
}

std::string LanguageManager::GetMeaning(std::string_view sourceText, Languages targetLanguage) const {
  return Database().Meaning(sourceText, targetLanguage);
}

const platform::Font* LanguageManager::GetFont() const { return GetFont(CurrentLanguage()); }

const platform::Font* LanguageManager::GetFont(Languages language) const {
  return fontsLanguage.ForSlot(FontSlotFor(language));
}

std::string LanguageManager::ArabicText(std::string_view word) {
  return platform::RtlShaper::Fix(word, false, true);
}

std::string LanguageManager::ArabicTranslation(std::string_view word, Languages targetLanguage) {
  // Words of other languages come back unchanged, so callers need not test the language first;
  // ArabicText shapes whatever it is given.
  return IsRightToLeft(targetLanguage) ? platform::RtlShaper::Shape(word, true, true) : std::string(word);
}

}  // namespace TeamplateGame
