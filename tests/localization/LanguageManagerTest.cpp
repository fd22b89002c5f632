/*
 * Checks how LanguageManager turns a word key and a language into display text and a font. Lookups
 * go through a small word list written to a temporary folder, and the language is either passed in
 * or taken from the game setting. Arabic and Urdu meanings come back shaped by RtlShaper, and a
 * key without a meaning comes back as itself. Further tests cover a setting out of range, a list
 * that is read once, unreadable lists, fonts set by the scene and a second manager.
 */
#include <gtest/gtest.h>

#include "localization/LanguageManager.h"
#include "platform/base/LogCapture.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {
namespace {

// expected is a std::string because the Arabic and Urdu rows compute theirs with RtlShaper::Shape.
struct MeaningCase {
  const char* name;
  const char* key;
  Languages language;
  std::string expected;
};

class MeaningTable : public LocalizationTest, public ::testing::WithParamInterface<MeaningCase> {};

TEST_P(MeaningTable, GivesTheFirstExactMatchOrTheKey) {
  const MeaningCase& c = GetParam();
  EXPECT_EQ(Manager()->GetMeaning(c.key, c.language), c.expected);
}

// The word list holds Play_Text twice, the later entry with the English meaning \"Second copy\",
// and Twice holds two English meanings; in both cases the earlier one must win. Keys are compared
// exactly, so a different case or a trailing blank counts as unknown. A known key without the
// asked language, such as Close_Text in Urdu, also gives the key, with no fallback to another
// language.
INSTANTIATE_TEST_SUITE_P(
    Keys, MeaningTable,
    ::testing::Values(MeaningCase{"English", "Play_Text", Languages::English, "Play"},
                      MeaningCase{"HindiAsStored", "Play_Text", Languages::Hindi, "खेलें"},
                      MeaningCase{"ArabicShapedWithHinduDigits", "Play_Text", Languages::Arabic,
                                  platform::RtlShaper::Shape("العب 3", true, true)},
                      MeaningCase{"UrduShaped", "Play_Text", Languages::Urdu,
                                  platform::RtlShaper::Shape("کھیلیں", true, true)},
                      MeaningCase{"OtherCaseIsNotFound", "play_text", Languages::English, "play_text"},
                      MeaningCase{"TrailingBlankIsNotFound", "Play_Text ", Languages::English, "Play_Text "},
                      MeaningCase{"MissingKeyShowsItself", "Nowhere_Text", Languages::English,
                                  "Nowhere_Text"},
                      MeaningCase{"MissingLanguageShowsTheKey", "Close_Text", Languages::Urdu, "Close_Text"},
                      MeaningCase{"DuplicateKeyFirstWordWins", "Play_Text", Languages::English, "Play"},
                      MeaningCase{"DuplicateCountryFirstMeaningWins", "Twice", Languages::English, "First"},
                      MeaningCase{"EmptyKey", "", Languages::English, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, CurrentLanguageFollowsTheSettingAndDefaultsToArabic) {
  LanguageManager* manager = Manager();
  // No language has been chosen yet at this point.
  EXPECT_EQ(manager->CurrentLanguage(), Languages::Arabic);
  EXPECT_EQ(manager->GetMeaning("Close_Text"), platform::RtlShaper::Shape("إغلاق", true, true));
  Choose(Languages::English);
  EXPECT_EQ(manager->GetMeaning("Close_Text"), "Close");
  // A language passed in wins over the current one, which is English here.
  EXPECT_EQ(manager->GetMeaning("Close_Text", Languages::Hindi), "बंद करें");
}

TEST_F(LocalizationTest, ALanguageOutsideTheListReadsAsArabicWithOneWarning) {
  LanguageManager* manager = Manager();
  platform::LogCapture log;
  // The nearest values on either side of 0..15. Both read as Arabic, but the two together log a
  // single warning.
  for (int32_t stored : {16, -1}) {
    settings_->Language(stored);
    EXPECT_EQ(manager->CurrentLanguage(), Languages::Arabic) << stored;
  }
  EXPECT_EQ(log.Count("outside 0..15"), 1);
}

TEST_F(LocalizationTest, TheWordListIsReadOnce) {
  LanguageManager* manager = Manager();
  EXPECT_EQ(manager->GetMeaning("Play_Text", Languages::English), "Play");
  // Replaces the file after the lookup above has made the manager read it. The temporary stream
  // closes at the end of the statement, so the new text is on disk before the next lookup. The new
  // list has a different Play_Text and no Close_Text, so a second read would show in either check.
  std::ofstream(folder_ / "words.json", std::ios::binary)
      << DatabaseJson({WordJson("Play_Text", {{3, "Changed"}})});
  EXPECT_EQ(manager->GetMeaning("Play_Text", Languages::English), "Play");
  // A key only the first list had still resolves: nothing was read again.
  EXPECT_EQ(manager->GetMeaning("Close_Text", Languages::English), "Close");
}

TEST_F(LocalizationTest, AShapedMeaningIsTheSameEveryTime) {
  LanguageManager* manager = Manager();
  const std::string first = manager->GetMeaning("Play_Text", Languages::Arabic);
  EXPECT_NE(first, "العب 3") << "Arabic comes back shaped, not as stored";
  // The repeated lookup must not shape text that has been shaped already.
  EXPECT_EQ(manager->GetMeaning("Play_Text", Languages::Arabic), first);
  EXPECT_NE(manager->GetMeaning("Play_Text", Languages::Urdu), first) << "Urdu has its own meaning and cache";
}

// reason is a piece of the expected log message, not the whole of it.
struct BrokenListCase {
  const char* name;
  std::string text;  // empty: no file at all
  const char* reason;
};

class BrokenListTable : public LocalizationTest, public ::testing::WithParamInterface<BrokenListCase> {};

TEST_P(BrokenListTable, EveryKeyShowsItselfAndTheErrorNamesTheFile) {
  const BrokenListCase& c = GetParam();
  const std::string path = (folder_ / "LanguageDatabase.json").string();
  // An empty text writes nothing, so the path names a file that does not exist.
  if (!c.text.empty()) std::ofstream(path, std::ios::binary) << c.text;
  // Capturing starts before the manager exists, so the error is caught whether it comes at
  // creation or at the first lookup.
  platform::LogCapture log;
  LanguageManager* manager = ManagerReading(path);
  EXPECT_EQ(manager->GetMeaning("Play_Text", Languages::English), "Play_Text");
  EXPECT_EQ(manager->GetMeaning("Close_Text", Languages::Arabic), "Close_Text");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, path)) << "the error names the file";
  EXPECT_TRUE(log.Contains(c.reason));
  // Two lookups in two languages have run by now, so a manager that retried the failed file would
  // have logged twice.
  EXPECT_EQ(log.Count("word list"), 1) << "logged once, not once per lookup";
}

// The WrongType row shows that the field path reported by the parser reaches the log.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenListTable,
    ::testing::Values(BrokenListCase{"Missing", "", "cannot be opened"},
                      BrokenListCase{"Truncated", R"({"database":[{"word":"Play_Text")", "not valid JSON"},
                      BrokenListCase{"WrongType", R"({"database":[{"word":7}],"data":[]})",
                                     "database[0].word"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, FontsFollowTheLanguage) {
  LanguageManager* manager = Manager();
  platform::FontLibrary& fonts = platform::FontLibrary::Shared();
  using platform::FontSlot;
  // Indexed by language number: 0 is Arabic, 3 English, 7 Hindi and 15 Urdu, which shares the
  // Arabic font.
  const FontSlot expected[kLanguageCount] = {
      FontSlot::Arabic,  FontSlot::Chinese, FontSlot::Default, FontSlot::Default,
      FontSlot::Default, FontSlot::Default, FontSlot::Default, FontSlot::Hindi,
      FontSlot::Default, FontSlot::Default, FontSlot::Japan,   FontSlot::Default,
      FontSlot::Russian, FontSlot::Default, FontSlot::Default, FontSlot::Arabic};
  for (int32_t i = 0; i < kLanguageCount; ++i) {
    settings_->Language(i);
    // Compares addresses, so the manager must hand out the library's own font object and not an
    // equal copy.
    EXPECT_EQ(manager->GetFont(), &fonts.Slot(expected[i])) << LanguageName(static_cast<Languages>(i));
  }
}

TEST_F(LocalizationTest, AFontSetInTheSceneIsTheOneHandedOut) {
  LanguageManager* manager = Manager();
  const platform::Font& naskh = platform::FontLibrary::Shared().Family("Noto Naskh Arabic");
  // An Arabic family is set for Hindi on purpose: it cannot be mistaken for the font the Hindi
  // slot would give. The manager keeps a plain pointer to a font the shared library owns.
  manager->fontsLanguage.Hindi = &naskh;
  EXPECT_EQ(manager->GetFont(Languages::Hindi), &naskh);
}

// Both functions are static, so no manager is needed. The second argument of Shape is the
// difference between them: false drops the vowel marks, true keeps them.
TEST(LanguageManagerShaping, ArabicTextDropsVowelMarksAndArabicTranslationKeepsThem) {
  const std::string voweled = "بِسْمِ 12";
  EXPECT_EQ(LanguageManager::ArabicText(voweled), platform::RtlShaper::Shape(voweled, false, true));
  EXPECT_EQ(LanguageManager::ArabicTranslation(voweled, Languages::Urdu),
            platform::RtlShaper::Shape(voweled, true, true));
  // The language decides, not the letters: for English even Arabic text comes back unchanged.
  EXPECT_EQ(LanguageManager::ArabicTranslation(voweled, Languages::English), voweled);
}

TEST_F(LocalizationTest, ASecondManagerLogsAndGoes) {
  LanguageManager* first = Manager();
  platform::LogCapture log;
  platform::GameObject::Create("LanguageManager(2)")->AddComponent<LanguageManager>();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "[Singelton]Destroying: LanguageManager(2)"));
  // The error is logged as soon as the component is added; the frame gives a deferred destruction
  // time to happen before the instance is checked.
  Frames(1);
  EXPECT_EQ(LanguageManager::instance(), first);
}

}  // namespace
}  // namespace TeamplateGame::test
