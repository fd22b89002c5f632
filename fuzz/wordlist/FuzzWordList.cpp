// Word-list text from a damaged or hostile content folder: reading must never crash or
// recurse deeply, and whatever reads as a list must answer every lookup of its own keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "localization/LanguageDatabase.h"
#include "localization/WordList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto database = TeamplateGame::LanguageDatabase::Parse(text);
  if (!database) return 0;
  const TeamplateGame::WordList words(*database);
  for (const TeamplateGame::Word& word : words.Database().database)
    for (int32_t language = 0; language < TeamplateGame::kLanguageCount; ++language)
      (void)words.Meaning(word.word, static_cast<TeamplateGame::Languages>(language));
  return 0;
}
