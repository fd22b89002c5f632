/*
 * Feeds JSON texts straight to LanguageDatabase::Parse, without an engine or a language manager. A
 * table of bad texts must each be refused with one exact message, which gives the path of the
 * offending field where there is one. The remaining tests cover accepted input: how fields map to
 * the result, how nesting is counted, and what a text without its data list turns into.
 */
#include <gtest/gtest.h>

#include "localization/LanguageDatabase.h"
#include "platform/base/LogCapture.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {
namespace {

// One refused text and the full message expected for it. The name becomes part of the gtest test
// name, so it must be unique and hold just letters, digits or underscores.
struct BadTextCase {
  const char* name;
  std::string text;
  std::string error;
};

class BadTextTable : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(BadTextTable, IsRefusedWithWhatAndWhere) {
  const BadTextCase& c = GetParam();
  const auto parsed = LanguageDatabase::Parse(c.text);
  EXPECT_FALSE(parsed);
  EXPECT_EQ(parsed.Error(), c.error);
}

// Builds depth arrays inside each other, so Nested(2) is [[]].
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Several cases sit right at a limit. Countries 16 and -1 are the nearest numbers outside 0..15,
// and 4294967296 is 2^32. In TooDeep the outer object counts as a level, so Nested(8) inside it
// makes nine. TooBig is one byte over the limit and consists of blanks, which are not valid JSON
// either, so its message shows that the size is checked before the syntax.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadTextTable,
    ::testing::Values(
        BadTextCase{"Empty", "", "not valid JSON"}, BadTextCase{"NotJson", "database", "not valid JSON"},
        BadTextCase{"TopLevelArray", "[]", "top level: expected an object, found []"},
        BadTextCase{"DatabaseNotAList", R"({"database":{},"data":[]})",
                    "database: expected an array, found {}"},
        BadTextCase{"KeyNotText", R"({"database":[{"word":1}],"data":[]})",
                    "database[0].word: expected a string, found 1"},
        BadTextCase{
            "MeaningNotText",
            R"({"database":[{"word":"A","wordTranslation":[{"country":3,"meaning":false}]}],"data":[]})",
            "database[0].wordTranslation[0].meaning: expected a string, found false"},
        BadTextCase{
            "CountryPastUrdu",
            R"({"database":[{"word":"A","wordTranslation":[{"country":16,"meaning":"x"}]}],"data":[]})",
            "database[0].wordTranslation[0].country: expected a language number 0..15, found 16"},
        BadTextCase{
            "CountryNegative",
            R"({"database":[{"word":"A","wordTranslation":[{"country":-1,"meaning":"x"}]}],"data":[]})",
            "database[0].wordTranslation[0].country: expected a language number 0..15, found -1"},
        BadTextCase{
            "CountryAsText",
            R"({"database":[{"word":"A","wordTranslation":[{"country":"ar","meaning":"x"}]}],"data":[]})",
            "database[0].wordTranslation[0].country: expected a 32-bit integer, found \"ar\""},
        BadTextCase{"NegativeMask", R"({"database":[],"data":[{"translatedTo":-1,"word":"A"}]})",
                    "data[0].translatedTo: expected a bit mask, found -1"},
        BadTextCase{"CounterTooBig", R"({"database":[],"data":[],"successfullDownloaded":4294967296})",
                    "successfullDownloaded: expected a 32-bit integer, found 4294967296"},
        BadTextCase{"TooDeep", R"({"database":)" + Nested(8) + "}", "nested deeper than 8 levels"},
        BadTextCase{"TooBig", std::string(LanguageDatabase::kMaxBytes + 1, ' '),
                    "larger than 8388608 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageDatabaseParse, ReadsTheFourFieldsInOrder) {
  const auto db = LanguageDatabase::Parse(
      R"({"database":[{"word":"Yes_Text","wordTranslation":[{"country":3,"meaning":"Yes"},{"country":0,"meaning":"نعم"}]}],)"
      R"("data":[{"translatedTo":65527,"word":"Yes_Text"}],"successfullDownloaded":1,"sourceLanguage":3})");
  ASSERT_TRUE(db) << db.Error();
  ASSERT_EQ(db->database.size(), 1u);
  EXPECT_EQ(db->database[0].word, "Yes_Text");
  ASSERT_EQ(db->database[0].wordTranslation.size(), 2u);
  // Entries keep the order of the text: the second one has country 0, which is Arabic.
  EXPECT_EQ(db->database[0].wordTranslation[1].country, Languages::Arabic);
  EXPECT_EQ(db->database[0].wordTranslation[1].meaning, "نعم");
  ASSERT_EQ(db->data.size(), 1u);
  // 65527 is 65535 - 8, sixteen bits with bit 3 clear, and must come through unchanged.
  EXPECT_EQ(db->data[0].translatedTo, 65527u);
  EXPECT_EQ(db->successfullDownloaded, 1);
  EXPECT_EQ(db->sourceLanguage, Languages::English);
}

TEST(LanguageDatabaseParse, NestingUpToTheLimitAndBracketsInsideTextsAreFine) {
  // The word holds far more than eight opening brackets, with an escaped quote among them. Depth
  // must not be counted inside a string, and the escaped quote must not be taken for its end.
  const auto brackets =
      LanguageDatabase::Parse(R"({"database":[{"word":"[[[[[[[[[[\"{{{{","wordTranslation":[]}],"data":[]})");
  EXPECT_TRUE(brackets) << brackets.Error();
  // The object plus seven arrays makes exactly eight levels, the deepest accepted. The unknown key
  // x is ignored.
  const auto nested = LanguageDatabase::Parse(R"({"x":)" + Nested(7) + R"(,"database":[],"data":[]})");
  EXPECT_TRUE(nested) << nested.Error();
}

TEST(LanguageDatabaseParse, AListWithoutWordsOrRequestsIsEmptyAndSaysSo) {
  platform::LogCapture log;
  // The text has a word but no data list. Parsing still succeeds, yet the word is dropped and both
  // lists come out empty, so the log message is the sign that something was absent.
  const auto db = LanguageDatabase::Parse(R"({"database":[{"word":"A"}],"successfullDownloaded":2})");
  ASSERT_TRUE(db) << db.Error();
  EXPECT_TRUE(db->database.empty());
  EXPECT_TRUE(db->data.empty());
  EXPECT_TRUE(log.Contains("data is Null"));
}

}  // namespace
}  // namespace TeamplateGame::test
