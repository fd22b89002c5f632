/*
 * Answers key lookups through an index from key to word position, then scans that word's
 * translations for the language. Left-to-right meanings are returned as stored; right-to-left ones
 * pass through a cache of shaped strings. The index and the cache both rely on word positions, so
 * the database must not be reordered after construction.
 */
#include "localization/WordList.h"

#include "platform/base/Log.h"
#include "platform/text/RtlShaper.h"

namespace TeamplateGame {

WordList::WordList(LanguageDatabase database) : database_(std::move(database)) {
  index_.reserve(database_.database.size());
  // emplace leaves an existing entry alone, so a repeated key keeps its first position.
  for (size_t i = 0; i < database_.database.size(); ++i) index_.emplace(database_.database[i].word, i);
}

WordList WordList::Load(const std::string& path) {
  platform::Result<LanguageDatabase> database = LanguageDatabase::Load(path);
  if (!database) {
    platform::Log::Error("word list {}: {}; every text shows its key", path, database.Error());
    return WordList();
  }
  return WordList(std::move(*database));
}

// wordIndex is written as soon as the key is found, even if the language is missing and null is
// returned.
const std::string* WordList::Stored(std::string_view key, Languages language, size_t& wordIndex) const {
  const auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  wordIndex = found->second;
  for (const WordTranslation& translation : database_.database[wordIndex].wordTranslation)
    if (translation.country == language) return &translation.meaning;
  return nullptr;
}

std::string WordList::Meaning(std::string_view key, Languages language) const {
  size_t wordIndex = 0;
  const std::string* meaning = Stored(key, language, wordIndex);
  if (!meaning) return std::string(key);
  if (!IsRightToLeft(language)) return *meaning;
  auto& cache = shaped_[language == Languages::Arabic ? 0 : 1];
  auto [entry, added] = cache.try_emplace(wordIndex);
  // Shaped only when the entry is new; Urdu for word 5 is kept in shaped_[1] under 5.
  if (added) entry->second = platform::RtlShaper::Shape(*meaning, true, true);
  return entry->second;
}

std::string WordList::FirstWord() const {
  return database_.database.empty() ? std::string() : database_.database.front().word;
}

}  // namespace TeamplateGame
