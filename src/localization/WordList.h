#pragma once
// Looks meanings up in the word list: the first word whose key matches exactly (ordinal,
// case-sensitive), its first meaning for the language; Arabic and Urdu meanings come back
// shaped right to left (vowel marks and Hindu digits on). Keys are indexed once and each
// right-to-left meaning is shaped once, on first use.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "localization/LanguageDatabase.h"

namespace TeamplateGame {

class WordList {
 public:
  WordList() = default;
  explicit WordList(LanguageDatabase database);

  // The list read from path. A missing or damaged file logs an error naming it and gives
  // an empty list, so every text shows its key.
  static WordList Load(const std::string& path);

  const LanguageDatabase& Database() const { return database_; }
  bool Empty() const { return database_.database.empty(); }

  // The key's meaning in language, or the key itself when the key or its meaning is missing.
  std::string Meaning(std::string_view key, Languages language) const;
  // Whether a word has this key.
  bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }
  // The key of the first word ("Close_Text"), or empty.
  std::string FirstWord() const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  // The stored meaning, or null.
  const std::string* Stored(std::string_view key, Languages language, size_t& wordIndex) const;

  LanguageDatabase database_;
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;  // key -> its first word
  // Shaped meanings by word index: [0] Arabic, [1] Urdu.
  mutable std::array<std::unordered_map<size_t, std::string>, 2> shaped_;
};

}  // namespace TeamplateGame
