// The committed word list: complete, in the layout the game reads, drawable, and holding
// every key the game's code and built scenes ask for.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "localization/LanguageDatabase.h"
#include "localization/WordList.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"
#include "platform/text/Utf8.h"

namespace TeamplateGame::test {
namespace {

// Reads the whole file in binary mode, so line ends arrive unchanged. A file that cannot be opened
// gives an empty text, and it is the caller's checks that then fail.
std::string SourceFile(const std::string& relative) {
  std::ifstream in(std::string(TIDECROSS_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class WordListContent : public ::testing::Test {
 protected:
  // The list is parsed once for the suite, since the tests only read it. A parse error is reported
  // here with its reason.
  static void SetUpTestSuite() {
    auto db = LanguageDatabase::Parse(SourceFile("content/LanguageDB/LanguageDatabase.json"));
    ASSERT_TRUE(db) << db.Error();
    // Owned by the suite through a plain pointer: created here, deleted in `TearDownTestSuite`,
    // and to be used through `Db()` only between the two.
    database_ = new LanguageDatabase(std::move(*db));
  }
  static void TearDownTestSuite() {
    delete database_;
    database_ = nullptr;
  }
  static const LanguageDatabase& Db() { return *database_; }
  static inline LanguageDatabase* database_ = nullptr;
};

TEST_F(WordListContent, KeysTheCodeAsksForComeFirstInTheirOrder) {
  const std::vector<std::string> fixed = {"Close_Text",
                                          "Yes_Text",
                                          "No_Text",
                                          "Exit_Message",
                                          "Disconnected__Message",
                                          "Exit_SetText",
                                          "Rejoin_SetText",
                                          "TimeFinished_Text",
                                          "LevelCompleted_Text",
                                          "StartPlay_Text",
                                          "PlayerJoinedGame",
                                          "Player",
                                          "LOAWQUALITY",
                                          "MIDQUALITY",
                                          "HIGHQUALITY",
                                          "TouchScreen",
                                          "SteeringWheel",
                                          "Joystick"};
  // Must stop the test when the list is too short, because the loop below indexes the list up to
  // the length of `fixed`.
  ASSERT_GE(Db().database.size(), fixed.size());
  for (size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(Db().database[i].word, fixed[i]) << i;
  // The first keys are checked by position. The ones below only have to be present, so they are
  // looked up in a set and may stand anywhere.
  std::set<std::string> keys;
  for (const Word& word : Db().database) keys.insert(word.word);
  for (const char* named :
       {"Loading_Text", "Tip1_Message", "Tip2_Message", "Tip3_Message", "FollowUs_Message", "Connecting_Text",
        "RateUs_Message", "Rate_Text", "Skip_Text", "Share_Text", "SavedPicture_Message", "DailyReward_Text",
        "Claim_Text", "Reminder_Text", "Reminder_Message"})
    EXPECT_TRUE(keys.count(named)) << named;
}

TEST_F(WordListContent, EveryKeyOnceWithSixteenMeaningsInLanguageOrder) {
  std::set<std::string> seen;
  // Letters, digits and underscores only. The pattern that reads the key document further down
  // accepts the same characters, so a key outside this form could not be matched there.
  const std::regex keyForm(R"([A-Za-z0-9_]+)");
  for (const Word& word : Db().database) {
    EXPECT_TRUE(seen.insert(word.word).second) << "duplicate key " << word.word;
    EXPECT_TRUE(std::regex_match(word.word, keyForm)) << word.word;
    // A fatal check, because the loop below indexes the meanings by language number.
    ASSERT_EQ(word.wordTranslation.size(), static_cast<size_t>(kLanguageCount)) << word.word;
    for (int32_t i = 0; i < kLanguageCount; ++i) {
      const WordTranslation& t = word.wordTranslation[i];
      // The meaning at index i must belong to language i, so a missing or swapped language shows
      // even when the count is right.
      EXPECT_EQ(t.country, static_cast<Languages>(i)) << word.word;
      EXPECT_FALSE(t.meaning.empty()) << word.word << " " << i;
      EXPECT_EQ(t.meaning.find_first_of("\r\n\t"), std::string::npos) << word.word << " " << i;
      // Decoding and encoding again must give the same bytes. Malformed UTF-8 that is altered on
      // the way through shows up as a difference.
      EXPECT_EQ(t.meaning, std::string(platform::Utf8::Encode(platform::Utf8::Decode(t.meaning))))
          << word.word << " " << i << ": not clean UTF-8";
    }
  }
  EXPECT_EQ(Db().sourceLanguage, Languages::English);
  // Every request counts as finished, so a translation run started on this list would have nothing
  // to fetch.
  EXPECT_EQ(Db().successfullDownloaded, static_cast<int32_t>(Db().data.size()));
  ASSERT_EQ(Db().data.size(), Db().database.size()) << "one finished request per key";
  for (size_t i = 0; i < Db().data.size(); ++i) EXPECT_EQ(Db().data[i].word, Db().database[i].word);
}

TEST_F(WordListContent, RightToLeftMeaningsAreStoredInReadingOrderNotShaped) {
  for (const Word& word : Db().database)
    for (const WordTranslation& t : word.wordTranslation)
      for (char32_t c : platform::Utf8::Decode(t.meaning)) {
        // These two ranges are the Arabic presentation forms, letters already in their joined
        // shapes. Stored text must hold the base letters, since shaping happens later, when a
        // meaning is fetched for display.
        const bool presentationForm = (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
        EXPECT_FALSE(presentationForm) << word.word << " in " << LanguageName(t.country);
        // One report per meaning is enough; a shaped text would otherwise fail once for nearly
        // each letter.
        if (presentationForm) break;
      }
}

TEST_F(WordListContent, EveryMeaningIsDrawnByItsLanguagesOwnFont) {
  platform::FontLibrary& fonts = platform::FontLibrary::Shared();
  // Meanings are taken through the word list rather than from the raw data, so the glyphs checked
  // are those of the shaped text.
  WordList list(Db());
  for (const Word& word : Db().database) {
    for (const WordTranslation& t : word.wordTranslation) {
      const platform::Font& font = fonts.Slot(FontSlotFor(t.country));
      ASSERT_NE(font.Primary(), nullptr);
      // What the widget receives: right-to-left meanings arrive shaped.
      for (char32_t c : platform::Utf8::Decode(list.Meaning(word.word, t.country))) {
        // The space and the zero-width non-joiner (200C) and joiner (200D) draw nothing visible,
        // so a font without glyphs for them is accepted.
        if (c == U' ' || c == 0x200C || c == 0x200D) continue;
        // Asks the language's primary font alone, so a glyph that some other font could supply
        // does not count.
        EXPECT_TRUE(font.Primary()->HasGlyph(c))
            << word.word << " in " << LanguageName(t.country) << ": no glyph for U+" << std::hex
            << static_cast<uint32_t>(c) << " in " << font.Name();
      }
    }
  }
}

TEST_F(WordListContent, TheKeyListDocumentNamesExactlyTheseKeys) {
  const std::string doc = SourceFile("docs/word-keys.md");
  std::set<std::string> documented;
  // Matches a table cell holding nothing but a key in backquotes. Keys mentioned in running text
  // are not picked up.
  const std::regex row(R"(\| `([A-Za-z0-9_]+)` \|)");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), row); it != std::sregex_iterator(); ++it)
    documented.insert((*it)[1]);
  std::set<std::string> keys;
  for (const Word& word : Db().database) keys.insert(word.word);
  // Comparing whole sets catches both a key missing from the document and a documented key that is
  // no longer in the list.
  EXPECT_EQ(documented, keys);
}

}  // namespace
}  // namespace TeamplateGame::test
