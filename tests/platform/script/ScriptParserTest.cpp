// The whole file is parsed before anything runs: good lines become steps, and each bad
// line is refused with "FILE:LINE: reason".
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/base/Assert.h"
#include "platform/script/Script.h"
#include "support/TempFolder.h"

namespace platform::script {
namespace {

class ScriptParserTest : public ::testing::Test {
 protected:
  // The fixed name "s.script" is what the expected messages start with.
  Result<Script> Parse(const std::string& text, const ParseOptions& options = {}) {
    return ParseScript("s.script", text, registry_, options);
  }
  // Each test gets its own registry, so a step added in one is unknown in the others.
  StepRegistry registry_ = StepRegistry::WithGenericSteps();
};

TEST_F(ScriptParserTest, GoodLinesBecomeOneStepEach) {
  // Some lines pin down easily lost details: a # inside quotes is text, a bare number such as the
  // 20 after drag is a duration in frames, and an empty quoted JSON pointer is accepted. HomeScene
  // passes because no build list is given here.
  const char* good[] = {
      "seed 7",
      "size 720x1280",
      "clock set 2026-05-01T09:30:00",
      "clock advance 90min",
      "wait 10",
      "wait 1.5s",
      "tap Ok",
      "tap Panel/Ok finger 2",
      "press \"Start Button\" finger 1",
      "release Ok",
      "hold Ok 500ms",
      "drag List 0.5,0.9 0.5,0.1",
      "drag List 0,0 1,1 20",
      "slide Volume -40",
      "type Name \"Jörg # 1\"",
      "select Quality 2",
      "key Escape",
      "key-down Left",
      "key-up \"Left Shift\"",
      "axis Horizontal -0.5",
      "axis Vertical release",
      "load-scene HomeScene",
      "relaunch",
      "screenshot shots/home.png",
      "dump-ui home.json",
      "log \"hello \\\"there\\\"\"",
      "expect-active Ok",
      "expect-inactive Hidden within 2s",
      "expect-scene HomeScene",
      "expect-time-scale 0",
      "expect-text Title \"Ready!\"",
      "expect-font Title Arabic",
      "expect-save SettingData /language 0",
      "expect-save PlayerData \"\" {\"name\":\"Player\"}",
      "expect-save PlayerData /name \"Player 1\"",
      "expect-save-match PlayerData /name \"Player[0-9]{1,3}\"",
      "expect-file GameInfoData",
      "expect-no-file Analytics.db.corrupt within 1",
      "expect-log \"Launch 2\"",
      "  tap Ok   # a comment after a step",
      "quit",
  };
  for (const char* line : good) {
    SCOPED_TRACE(line);
    const auto parsed = Parse(std::string("# leading comment\n\n") + line + "\n");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    ASSERT_EQ(parsed->steps.size(), 1u);
    EXPECT_EQ(parsed->steps[0].line, 3);
  }
}

TEST_F(ScriptParserTest, BadLinesAreRefusedWithFileLineAndReason) {
  struct Case {
    const char* line;
    // The whole message is compared, usage included, so changing a step's usage text means
    // changing it here. An empty string marks the one case where only the start is checked.
    const char* error;
  };
  // Messages that name a step and its usage come from that step's own arguments; those without
  // them concern the line's text or the step name. The "within" rows show how the suffix is
  // recognised: it must be the second to last word. So "within forever" is taken as a suffix with
  // a bad duration, while a lone "within" or "within 5 years" leaves the word behind as an
  // unexpected argument.
  const Case bad[] = {
      {"jump Ok", "s.script:2: unknown step \"jump\""},
      {"\"tap\" Ok", "s.script:2: a step name is never quoted"},
      {"tap", "s.script:2: tap: missing argument (usage: tap NAME [finger K])"},
      {"tap Ok finger", "s.script:2: tap: missing argument (usage: tap NAME [finger K])"},
      {"tap Ok thumb 1",
       "s.script:2: tap: expected \"finger K\" after the name (usage: tap NAME [finger K])"},
      {"tap Ok finger 10", "s.script:2: tap: 10 is out of range 0..9 (usage: tap NAME [finger K])"},
      {"tap /Ok", "s.script:2: tap: bad object name \"/Ok\" (usage: tap NAME [finger K])"},
      {"tap Ok extra", "s.script:2: tap: expected \"finger K\" after the name (usage: tap NAME [finger K])"},
      {"relaunch now", "s.script:2: relaunch: unexpected argument \"now\" (usage: relaunch)"},
      {"wait", "s.script:2: wait: missing argument (usage: wait D)"},
      {"wait -1", "s.script:2: wait: bad duration \"-1\" (N frames, Ns, Nms, Nmin or Nh) (usage: wait D)"},
      {"wait 1.5", "s.script:2: wait: bad duration \"1.5\" (N frames, Ns, Nms, Nmin or Nh) (usage: wait D)"},
      {"wait 3days",
       "s.script:2: wait: bad duration \"3days\" (N frames, Ns, Nms, Nmin or Nh) (usage: wait D)"},
      {"size 1280", "s.script:2: size: expected WxH, not \"1280\" (usage: size WxH)"},
      {"size 8x8", "s.script:2: size: size 8x8 is out of range 16..16384 (usage: size WxH)"},
      {"seed -1", "s.script:2: seed: -1 is out of range 0..2147483647 (usage: seed N)"},
      {"safe-area 120,0,0",
       "s.script:2: safe-area: expected L,T,R,B in whole pixels, not \"120,0,0\" (usage: safe-area L,T,R,B)"},
      {"safe-area -1,0,0,0",
       "s.script:2: safe-area: expected L,T,R,B in whole pixels, not \"-1,0,0,0\" (usage: safe-area "
       "L,T,R,B)"},
      {"safe-area 0,0,0,20000",
       "s.script:2: safe-area: inset 0,0,0,20000 is out of range 0..16384 (usage: safe-area L,T,R,B)"},
      {"clock set 2026-02-30T09:30:00",
       "s.script:2: clock: bad date and time \"2026-02-30T09:30:00\" (2026-05-01T09:30:00) (usage: clock set "
       "YYYY-MM-DDTHH:MM:SS | advance D)"},
      {"clock stop 1",
       "s.script:2: clock: expected set or advance, not \"stop\" (usage: clock set "
       "YYYY-MM-DDTHH:MM:SS | advance D)"},
      {"drag List 0.5,1.5 0,0",
       "s.script:2: drag: point 0.5,1.5 is outside the rect (0..1 each way) (usage: drag "
       "NAME X0,Y0 X1,Y1 [D])"},
      {"drag List 0.5 0,0", "s.script:2: drag: expected X,Y, not \"0.5\" (usage: drag NAME X0,Y0 X1,Y1 [D])"},
      {"slide Volume loud", "s.script:2: slide: expected a number, not \"loud\" (usage: slide NAME VALUE)"},
      // Digits past a float's range are refused, never thrown out of the parser.
      {"slide Volume 999999999999999999999999999999999999999999999999999999999999",
       "s.script:2: slide: expected a number, not "
       "\"999999999999999999999999999999999999999999999999999999999999\" (usage: slide NAME VALUE)"},
      {"drag List 0,999999999999999999999999999999999999999999999999999999999999 0,0",
       "s.script:2: drag: point 0,999999999999999999999999999999999999999999999999999999999999 is outside "
       "the rect (0..1 each way) (usage: drag "
       "NAME X0,Y0 X1,Y1 [D])"},
      {"wait "
       "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999s",
       "s.script:2: wait: bad duration "
       "\"999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       "999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999s"
       "\" (N frames, Ns, Nms, Nmin or Nh) (usage: wait D)"},
      {"key Esc",
       "s.script:2: key: unknown key \"Esc\" (SDL key names: Escape, Return, Left, A, F1, ...) (usage: "
       "key KEY)"},
      {"axis Horizontal 2", "s.script:2: axis: an axis value is in -1..1 (usage: axis NAME VALUE|release)"},
      {"screenshot home.jpg",
       "s.script:2: screenshot: a screenshot is a .png file (usage: screenshot FILE.png)"},
      {"screenshot ../home.png",
       "s.script:2: screenshot: file \"../home.png\" must be a relative path inside its "
       "folder (usage: screenshot FILE.png)"},
      {"expect-file /etc/passwd",
       "s.script:2: expect-file: file \"/etc/passwd\" must be a relative path inside "
       "its folder (usage: expect-file F [within D])"},
      {"expect-active Ok within",
       "s.script:2: expect-active: unexpected argument \"within\" (usage: "
       "expect-active NAME [within D])"},
      {"expect-active Ok within 5 years",
       "s.script:2: expect-active: unexpected argument \"within\" (usage: "
       "expect-active NAME [within D])"},
      {"expect-active Ok within forever",
       "s.script:2: expect-active: bad duration \"forever\" (N frames, Ns, "
       "Nms, Nmin or Nh) (usage: expect-active NAME [within D])"},
      {"expect-font Title Klingon",
       "s.script:2: expect-font: unknown font slot \"Klingon\" (Default, Arabic, "
       "Japan, Chinese, Russian, Hindi) (usage: expect-font NAME SLOT [within D])"},
      {"expect-save PlayerData name 1",
       "s.script:2: expect-save: bad JSON pointer \"name\" (\"/name\", "
       "\"/cars/0/color\") (usage: expect-save FILE POINTER JSON [within D])"},
      {"expect-save PlayerData /name {oops",
       "s.script:2: expect-save: bad JSON value {oops (usage: expect-save "
       "FILE POINTER JSON [within D])"},
      {"expect-save-match PlayerData /name \"(\"", ""},  // the regex library words the reason
      {"type Name Jörg", "s.script:2: non-ASCII text must be quoted"},
      {"expect-save-match PlayerData /name "
       "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
       "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
       "((((("
       "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
       "((((("
       "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
       "((((("
       "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
       "((((("
       "((((((((((((((((((((((((((((((((((((((((((",
       "s.script:2: expect-save-match: a regular expression is at most 512 characters (usage: "
       "expect-save-match "
       "FILE POINTER REGEX [within D])"},
      {"type Name \"Jörg", "s.script:2: unterminated quoted text"},
      {"type Name \"a\"b", "s.script:2: a blank must follow the closing quote"},
      {"log \"bad \\q escape\"", "s.script:2: bad quoted text (JSON escapes only): \"bad \\q escape\""},
      {"log \"\xff\"", "s.script:2: the line is not valid UTF-8"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.line);
    const auto parsed = Parse(std::string("wait 1\n") + c.line + "\nwait 1\n");
    EXPECT_FALSE(parsed.Ok());
    if (*c.error != '\0') {
      EXPECT_EQ(parsed.Error(), c.error);
    } else {
      // Only the reason after the quoted pattern is left open, because its wording depends on the
      // standard library in use.
      EXPECT_TRUE(parsed.Error().starts_with("s.script:2: expect-save-match: bad regular expression \"(\": "))
          << parsed.Error();
    }
  }
}

TEST_F(ScriptParserTest, QuotedTokensDecodeJsonEscapes) {
  // The raw string hands the backslashes to the tokenizer untouched, so the tokenizer and not the
  // C++ compiler decodes the escapes.
  const auto quoted = Tokenize(R"(type "Name Field" "tab\there \"q\" \u00e9\ud83d\ude97 #not" # comment)");
  ASSERT_TRUE(quoted) << quoted.Error();
  // The step name and two arguments: the # inside the quotes stays text, and the one after them
  // starts a comment that gives no token.
  ASSERT_EQ(quoted->size(), 3u);
  EXPECT_EQ((*quoted)[1].text, "Name Field");
  // The flag keeps a quoted word distinct from a bare one after the quotes are gone; the refusal
  // of a quoted step name needs that difference.
  EXPECT_TRUE((*quoted)[1].quoted);
  EXPECT_EQ((*quoted)[2].text, "tab\there \"q\" \xC3\xA9\xF0\x9F\x9A\x97 #not");
  // A # ends a bare word even with no blank before it.
  const auto comment = Tokenize("key#comment");
  ASSERT_TRUE(comment);
  ASSERT_EQ(comment->size(), 1u);
  EXPECT_EQ((*comment)[0].text, "key");
  // Empty quotes still count as an argument, so a step can be given an empty text on purpose.
  const auto empty = Tokenize("log \"\"");
  ASSERT_TRUE(empty);
  ASSERT_EQ(empty->size(), 2u);
  EXPECT_EQ((*empty)[1].text, "");
}

TEST_F(ScriptParserTest, DurationsBecomeWholeFramesRoundedUp) {
  struct Case {
    const char* text;
    int64_t frames;
  };
  // Time counts at 60 frames a second and a bare number is already frames. 16ms is 0.96 of a frame
  // and becomes 1, while 17ms is 1.02 and becomes 2. Exact results must not be pushed up: 1000ms
  // is 60, not 61, and zero stays zero.
  const Case cases[] = {{"0", 0},       {"90", 90},     {"1s", 60},  {"0.5s", 30},
                        {"10ms", 1},    {"16ms", 1},    {"17ms", 2}, {"1000ms", 60},
                        {"2min", 7200}, {"1h", 216000}, {"0s", 0},   {"1.25s", 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto duration = ParseDuration(c.text);
    ASSERT_TRUE(duration);
    EXPECT_EQ(duration->frames, c.frames);
  }
  // A fraction needs digits on both sides of the point, the unit must follow without a blank, and
  // signs, exponents and unknown units are refused. The last two are well formed but too long.
  for (const char* bad : {"", "s", "-5", "5 s", "1.s", ".5s", "1e3", "5sec", "1001h", "999999999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseDuration(bad));
  }
}

TEST_F(ScriptParserTest, QuitMustBeTheLastStepAndLeadingSetupStepsAreCounted) {
  // Comments and blank lines may follow quit, since they are not steps. A successful parse has an
  // empty error text.
  EXPECT_EQ(Parse("quit\n# done\n\n").Error(), "");
  EXPECT_EQ(Parse("quit\ntap Ok\n").Error(), "s.script:2: no step can follow quit");
  const auto parsed = Parse("seed 3\nsize 640x360\nclock advance 1h\nwait 1\nseed 4\n");
  ASSERT_TRUE(parsed.Ok());
  // Counting stops at the first step that is not setup: seed, size and clock come before the wait,
  // and the second seed comes after it, which gives 3 although the script has five steps.
  EXPECT_EQ(parsed->SetupCount(), 3u);
  EXPECT_TRUE(parsed->Uses("seed"));
  EXPECT_FALSE(parsed->Uses("screenshot"));
}

TEST_F(ScriptParserTest, ScenesAreCheckedAgainstTheBuildListWhenItIsKnown) {
  // With a list given, a wrong scene name is caught while parsing instead of halfway through a
  // run. Both load-scene and expect-scene are checked, also when a "within" suffix follows.
  const ParseOptions options{.scenes = std::vector<std::string>{"StartScene", "HomeScene"}};
  EXPECT_TRUE(Parse("load-scene HomeScene\nexpect-scene StartScene\n", options).Ok());
  EXPECT_EQ(Parse("wait 1\nload-scene Home\n", options).Error(),
            "s.script:2: load-scene: no scene \"Home\" in the build list (usage: load-scene NAME)");
  EXPECT_EQ(Parse("expect-scene Nowhere within 1s\n", options).Error(),
            "s.script:1: expect-scene: no scene \"Nowhere\" in the build list (usage: expect-scene NAME "
            "[within D])");
}

TEST_F(ScriptParserTest, AStepIsKnownOnlyOnceSomeoneRegistersIt) {
  EXPECT_EQ(Parse("expect-meaning Title Close_Text\n").Error(),
            "s.script:1: unknown step \"expect-meaning\"");
  // The registry handles "within D" for every expectation: it adds the suffix to the usage text
  // and takes it off the line before this function sees the arguments. That is why Count(2) holds
  // for "Title Close_Text within 1s". The function runs during parsing, so a wrong count becomes a
  // parse error; the check it returns is not run in this test.
  registry_.AddExpectation("expect-meaning", "NAME KEY", [](const StepArgs& args) -> CheckFn {
    args.Count(2);
    return [](StepContext&) -> std::optional<std::string> { return std::nullopt; };
  });
  EXPECT_TRUE(Parse("expect-meaning Title Close_Text within 1s\n").Ok());
  EXPECT_EQ(Parse("expect-meaning Title\n").Error(),
            "s.script:1: expect-meaning: missing argument (usage: expect-meaning NAME KEY [within D])");
}

TEST_F(ScriptParserTest, RegisteringANameTwiceIsAProgrammerError) {
  // Turns a failed assertion into an exception that the test can catch.
  const AssertHandler previous =
      SetAssertHandler([](const std::string& message) { throw std::logic_error(message); });
  EXPECT_THROW(registry_.Add("tap", "", [](const StepArgs&) -> StepFn { return {}; }), std::logic_error);
  // The handler is shared by the whole process, so it must be put back or later tests would throw
  // too. EXPECT_THROW does not leave the test when it fails, so this line is still reached.
  SetAssertHandler(previous);
  // The refused registration had an empty usage, so this text can only come from the first one.
  EXPECT_EQ(registry_.Find("tap")->usage, "NAME [finger K]") << "the first registration stays";
}

TEST_F(ScriptParserTest, UnreadableFilesAreRefusedWithTheirName) {
  TempFolder folder;
  EXPECT_EQ(LoadScript(folder / "missing.script", registry_).Error(),
            (folder / "missing.script").string() + ": cannot read the script: no such file");
  // The path exists but is a folder, which gets its own reason instead of "no such file".
  EXPECT_EQ(LoadScript(folder.Path(), registry_).Error(),
            folder.Path().string() + ": cannot read the script: not a regular file");
  // One byte over the limit of 1048576. The content is a single long comment, which would parse as
  // an empty script, so only the size can be the reason for the refusal.
  std::ofstream(folder / "big.script") << std::string((1 << 20) + 1, '#');
  EXPECT_EQ(LoadScript(folder / "big.script", registry_).Error(),
            (folder / "big.script").string() + ": cannot read the script: larger than 1 MiB");
  // Windows line ends must be accepted: a carriage return left on the word would turn "2" into a
  // bad duration.
  std::ofstream(folder / "ok.script") << "wait 2\r\nwait 3\r\n";
  const auto ok = LoadScript(folder / "ok.script", registry_);
  ASSERT_TRUE(ok.Ok()) << ok.Error();
  EXPECT_EQ(ok->steps.size(), 2u);
}

}  // namespace
}  // namespace platform::script
