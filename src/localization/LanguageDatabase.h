#pragma once
// The word list as stored in content/LanguageDB/LanguageDatabase.json: every key with its
// meaning in each language (written in reading order, never pre-shaped), and the
// translation requests of the word-list tool.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "localization/Languages.h"
#include "platform/base/Result.h"

namespace TeamplateGame {

struct WordTranslation {
  Languages country = Languages::Arabic;
  std::string meaning;
};

struct Word {
  std::string word;  // the key
  std::vector<WordTranslation> wordTranslation;
};

struct LanguageData {
  uint64_t translatedTo = 0;  // bit i: translate into the language of value i
  std::string word;
};

struct LanguageDatabase {
  std::vector<Word> database;
  std::vector<LanguageData> data;
  int32_t successfullDownloaded = 0;
  Languages sourceLanguage = Languages::English;

  // Limits for a file from disk: the real list is a few hundred KiB and five levels deep.
  static constexpr size_t kMaxBytes = 8u << 20;
  static constexpr int kMaxDepth = 8;

  // Reads word-list text. A failure says what and where for text that is not JSON, too
  // big or too deep, or holds a wrong type or a language outside 0..15.
  static platform::Result<LanguageDatabase> Parse(std::string_view text);
  // Reads the file at path; a missing or unreadable file is an error too.
  static platform::Result<LanguageDatabase> Load(const std::string& path);
  // Replaces every request for the same key with `request`, appended last.
  void Add(LanguageData request);
  // Removes the request at `index` and the word of its key; the done-counter goes down only
  // when that request was done, and the word list empties only when no request is left.
  // False (nothing changed) for an index past the requests.
  bool Remove(size_t index);
  // The text Parse reads back, one word and one request a line so that changes diff well.
  std::string Serialize() const;
};

}  // namespace TeamplateGame
