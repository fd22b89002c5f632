// The word-list tools of the game binary: --shape over standard input and --meaning.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/text/RtlShaper.h"
#include "support/TempFolder.h"

namespace {

// A status of -1 means that the run did not end by a normal exit; a refusal by the tool shows up
// as its own exit status instead.
struct ToolRun {
  int status = -1;
  std::string out, err;
};

// Input, output and errors pass through three files in one folder, which the next Run overwrites.
// Run therefore returns their contents as strings, and earlier results stay valid after a later
// call.
class WordToolsTest : public ::testing::Test {
 protected:
  // Runs the binary with arguments (shell-quoted by the caller) and input on standard input.
  ToolRun Run(const std::string& arguments, const std::string& input = "",
              const std::string& environment = "") {
    std::ofstream(folder_ / "in", std::ios::binary) << input;
    // The environment text comes first, so the shell applies an assignment such as
    // TIDECROSS_CONTENT_DIR='...' to this one command. Standard input is redirected even when
    // empty, so the tool cannot wait on a terminal.
    const std::string command = environment + " '" + TIDECROSS_GAME_BINARY + "' " + arguments + " < '" +
                                (folder_ / "in").string() + "' > '" + (folder_ / "out").string() + "' 2> '" +
                                (folder_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code, so it has to be unpacked before it can
    // be compared with 0 or 1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read("out"), Read("err")};
  }
  std::string Read(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream text;
    // For an empty file this sets the fail bit on `text`, but str() still returns "", which is
    // what the checks for empty output need.
    text << in.rdbuf();
    return text.str();
  }
  TempFolder folder_;
};

// Sentences of the shaper's own tests: joined letters, lam-alef, vowel marks, digits, mixed text.
const char* const kSentences[] = {"مرحبا بالعالم",    "لا إله",       "بِسْمِ اللَّهِ 786", "سلام Ali 2024",
                                  "پاکستان زندہ باد", "Good morning", "(مرحبا)"};

// `flags` goes to the binary and the two bools to the shaper called in this process, so both must
// describe the same choice: "--western-digits" goes with hinduDigits false.
struct ShapeCase {
  const char* name;
  const char* flags;
  bool vowels, hinduDigits;
};

class ShapeToolTable : public WordToolsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeToolTable, EveryLineComesOutAsTheShaperGivesIt) {
  const ShapeCase& c = GetParam();
  // All sentences go through one process, line by line, so the comparison also covers the order of
  // the lines and the newline after each.
  std::string input, expected;
  for (const char* sentence : kSentences) {
    input += std::string(sentence) + "\n";
    expected += platform::RtlShaper::Shape(sentence, c.vowels, c.hinduDigits) + "\n";
  }
  const ToolRun run = Run(std::string("--shape ") + c.flags, input);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
}

// The first case passes no flag and expects both options on, which pins the defaults. The names
// become part of the test names, so they must be unique and free of blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Options, ShapeToolTable,
                         ::testing::Values(ShapeCase{"AsLabelsGetIt", "", true, true},
                                           ShapeCase{"NoVowelMarks", "--no-vowel-marks", false, true},
                                           ShapeCase{"WesternDigits", "--western-digits", true, false},
                                           ShapeCase{"Both", "--western-digits --no-vowel-marks", false,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordToolsTest, ShapeReportsEachInvalidLineByNumberAndPassesItOn) {
  // The literal is split after \xfe because a hex escape takes in every hex digit that follows,
  // and "abc" would be read as part of it. The input has four lines, of which the second also ends
  // in a carriage return.
  const ToolRun run = Run("--shape",
                          "سلام\n\xff\xfe"
                          "abc\r\nok\n\xc3\n");
  EXPECT_EQ(run.status, 1);
  // Each invalid byte becomes one U+FFFD (EF BF BD): two for \xff\xfe, one for the lone lead byte
  // \xc3. The carriage return is dropped, and the good lines still come out although the status is
  // 1.
  EXPECT_EQ(run.out, platform::RtlShaper::Shape("سلام", true, true) +
                         "\n\xEF\xBF\xBD\xEF\xBF\xBD"
                         "abc\nok\n\xEF\xBF\xBD\n");
  EXPECT_EQ(run.err,
            "tidecross --shape: line 2: invalid UTF-8, passed on with U+FFFD\n"
            "tidecross --shape: line 4: invalid UTF-8, passed on with U+FFFD\n");
}

// No input line means no output line, not even a bare newline.
TEST_F(WordToolsTest, ShapeOfNothingIsNothing) {
  const ToolRun run = Run("--shape", "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

struct MeaningCase {
  const char* key;
  int language;
  std::string printed;
};

class MeaningToolTable : public WordToolsTest, public ::testing::WithParamInterface<MeaningCase> {};

TEST_P(MeaningToolTable, PrintsWhatALabelReceives) {
  const MeaningCase& c = GetParam();
  // The key goes to the shell unquoted, so the keys in the table must not contain blanks or shell
  // characters.
  const ToolRun run = Run(std::string("--meaning ") + c.key + " --language " + std::to_string(c.language));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, c.printed + "\n");
}

// Languages 0 and 15 are expected in shaped form, 7 and 3 as plain text. The last two rows show
// that a key which is not found, including one that differs only in case, comes back as it is with
// status 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, MeaningToolTable,
    ::testing::Values(MeaningCase{"Close_Text", 3, "Close"}, MeaningCase{"Yes_Text", 7, "हाँ"},
                      MeaningCase{"Yes_Text", 0, platform::RtlShaper::Shape("نعم", true, true)},
                      MeaningCase{"No_Text", 15, platform::RtlShaper::Shape("نہیں", true, true)},
                      MeaningCase{"close_text", 3, "close_text"},
                      MeaningCase{"No_Such_Key", 10, "No_Such_Key"}));

TEST_F(WordToolsTest, MeaningWithoutAWordListPrintsTheKeyAndFails) {
  TempFolder empty;
  // The content folder is pointed at an empty one. The key is printed just as for an unknown key,
  // but the status is 1 and the error output names the file that was looked for.
  const ToolRun run =
      Run("--meaning Close_Text --language 3", "", "TIDECROSS_CONTENT_DIR='" + empty.Path().string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Close_Text\n");
  EXPECT_NE(run.err.find((empty.Path() / "LanguageDB" / "LanguageDatabase.json").string()), std::string::npos)
      << run.err;
}

// The numbers 16 and -1 lie just beyond 15 and 0, which the table above accepts. Any status but 0
// counts as a refusal.
TEST_F(WordToolsTest, MeaningRefusesAMissingOrUnknownLanguage) {
  EXPECT_NE(Run("--meaning Close_Text").status, 0);
  EXPECT_NE(Run("--meaning Close_Text --language 16").status, 0);
  EXPECT_NE(Run("--meaning Close_Text --language -1").status, 0);
}

}  // namespace
