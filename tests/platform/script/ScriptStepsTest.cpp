// Each step against the fixture app: what it did to the widgets, how many frames it ran,
// and the exact message when it fails.
#include <fstream>
#include <nlohmann/json.hpp>

#include "ScriptFixture.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/UiDriver.h"

namespace platform::script::test {
namespace {

// Records what the input module reports each frame.
class InputProbe : public Component {
 public:
  TIDECROSS_CLONEABLE(InputProbe)
  void Update() override {
    // Events carry the frame number, so a test can tell not only that a key arrived but in which
    // frame it did.
    if (Input::GetKeyDown(Key::Escape)) log->push_back("escape down " + std::to_string(Time::FrameCount()));
    if (Input::GetKeyUp(Key::Escape)) log->push_back("escape up " + std::to_string(Time::FrameCount()));
    // Compares with the value last logged, so a held axis adds one entry and not one per frame.
    // Since last starts at 0, an axis at rest adds none.
    if (Input::GetAxisRaw("Horizontal") != last) {
      last = Input::GetAxisRaw("Horizontal");
      log->push_back("horizontal " + std::to_string(last));
    }
    for (int i = 0; i < Input::TouchCount(); ++i) {
      const Touch t = Input::GetTouch(i);
      // Only the first and last phase are logged, so a finger that stays down for many frames
      // still leaves just one "down" and one "up".
      if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended)
        log->push_back(std::string(t.phase == TouchPhase::Began ? "down " : "up ") +
                       std::to_string(Time::FrameCount()));
    }
  }
  // Borrowed from the test, which sets it right after AddComponent. Update uses it unchecked, so
  // it has to be set before the first frame that has something to log.
  std::vector<std::string>* log = nullptr;
  float last = 0.0f;
};

// Run, registry_, host_ and folder_ come from ScriptTest. A test runs a script, then compares the
// result's status, message and frame count with what host_ saw of the widgets.
class ScriptStepsTest : public ScriptTest {
 protected:
  // A step that adds the probe to the running app (tests register it like a game would).
  ScriptStepsTest() {
    // The outer function takes the step's arguments and returns the inner one, which does the work
    // when the script gets there.
    registry_.Add("probe", "", [this](const StepArgs&) -> StepFn {
      // Passes without running a frame, so the step after "probe" still begins at frame 1. The
      // expected frame numbers below rely on that.
      return [this](StepContext&) {
        GameObject::Create("Probe")->AddComponent<InputProbe>()->log = &seen_;
        return StepResult::Pass();
      };
    });
  }
  std::vector<std::string> seen_;
};

TEST_F(ScriptStepsTest, APassingScriptEndsWithOneMoreFrameAndStatusZero) {
  // wait runs 10 frames, the expectation holds at once and runs none, and the closing frame makes
  // 11.
  const RunResult result = Run("wait 10\nexpect-active Ok\n");
  EXPECT_EQ(result.status, kScriptPassed);
  EXPECT_EQ(result.message, "script: 2 steps passed");
  EXPECT_EQ(result.frames, 11);
  EXPECT_EQ(host_.launches, 1);
}

TEST_F(ScriptStepsTest, TapGoesDownAndUpInConsecutiveFramesAndClicks) {
  // Each tap takes two frames, 1 and 2 for the first, 3 and 4 for the second. The second also
  // shows that a longer path and another finger reach the same button.
  const RunResult result = Run("probe\ntap Ok\ntap Panel/Ok finger 3\n");
  EXPECT_EQ(result.status, kScriptPassed) << result.message;
  EXPECT_EQ(host_.clicks, 2);
  EXPECT_EQ(seen_, (std::vector<std::string>{"down 1", "up 2", "down 3", "up 4"}));
}

TEST_F(ScriptStepsTest, APressedFingerStaysDownAcrossLaterSteps) {
  // The press runs frame 1, wait runs 2 to 6, the expectation runs none, and the release lands in
  // frame 7. The click counts only once the finger is up.
  const RunResult result = Run("probe\npress Ok finger 1\nwait 5\nexpect-active Ok\nrelease Ok finger 1\n");
  EXPECT_EQ(result.status, kScriptPassed) << result.message;
  EXPECT_EQ(seen_, (std::vector<std::string>{"down 1", "up 7"}));
  EXPECT_EQ(host_.clicks, 1);
}

TEST_F(ScriptStepsTest, HoldKeepsTheFingerDownForTheDuration) {
  // Half a second is 30 frames at 60 per second, so a finger down in frame 1 comes up in frame 31.
  const RunResult result = Run("probe\nhold Ok 0.5s\n");
  EXPECT_EQ(result.status, kScriptPassed) << result.message;
  EXPECT_EQ(seen_, (std::vector<std::string>{"down 1", "up 31"}));
}

TEST_F(ScriptStepsTest, FingerMistakesFailWithTheReason) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"press Ok\npress Ok\n", "test.script:2: press: finger 0 is already down"},
      {"release Ok finger 2\n", "test.script:1: release: finger 2 is not down"},
      {"tap Nowhere\n", "test.script:1: tap: no active object \"Nowhere\" under a canvas"},
      {"tap Hidden\n", "test.script:1: tap: no active object \"Hidden\" under a canvas"},
      {"type Ok \"x\"\n", "test.script:1: type: \"Ok\" is not a text field"},
      {"select Ok 1\n", "test.script:1: select: \"Ok\" is not a drop-down"},
      {"select Quality 3\n", "test.script:1: select: \"Quality\" has 3 options"},
      {"slide Ok 1\n", "test.script:1: slide: \"Ok\" is not a slider"},
      {"slide Volume 5\n", "test.script:1: slide: 5 is outside the slider's range -80..0"},
      {"load-scene Nowhere\n", "test.script:1: load-scene: no scene \"Nowhere\" in the build list"},
      {"screenshot a.png\n", "test.script:1: screenshot: nothing can draw (no renderer open)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const RunResult result = Run(c.script);
    EXPECT_EQ(result.status, kScriptFailed);
    EXPECT_EQ(result.message, c.message);
  }
}

TEST_F(ScriptStepsTest, WidgetsReceiveSlidesTextAndChoices) {
  // The drag's points are fractions of the widget, so 1,0.5 is the middle of its right edge. It
  // comes after the slide and replaces the -40, which is why the slide gets a run of its own
  // below.
  const RunResult result =
      Run("slide Volume -40\n"
          "expect-active Volume\n"
          "type Name \"Zoë 7\"\n"
          "select Quality 2\n"
          "drag Volume 0.5,0.5 1,0.5\n");
  ASSERT_EQ(result.status, kScriptPassed) << result.message;
  EXPECT_FLOAT_EQ(host_.volume, 0.0f) << "the last drag ends at the slider's right end";
  EXPECT_EQ(host_.name, "Zoë 7");
  // The whole list is compared, so a second or stray event from the drop-down would fail here too.
  EXPECT_EQ(host_.events, (std::vector<std::string>{"quality 2"}));
  const RunResult slid = Run("slide Volume -62.5\n");
  ASSERT_EQ(slid.status, kScriptPassed) << slid.message;
  // A range of 80 over 800 is 0.1 for each pixel, and 1.5 of those allow 0.15, so values from
  // about -62.65 to -62.35 pass.
  EXPECT_NEAR(host_.volume, -62.5f, 80.0f / 800.0f * 1.5f) << "within one pixel's worth of the track";
}

TEST_F(ScriptStepsTest, KeysAndAxesReachTheInputModuleInTheNextFrame) {
  // key runs frames 1 and 2, key-down frame 3, wait frames 4 and 5, and key-up frame 6. The
  // lower-case "escape" shows that the case of a key's name does not matter. Releasing the axis
  // brings it back to 0.
  const RunResult result =
      Run("probe\nkey Escape\nkey-down escape\nwait 2\nkey-up Escape\naxis Horizontal 0.5\naxis Horizontal "
          "release\n");
  ASSERT_EQ(result.status, kScriptPassed) << result.message;
  EXPECT_EQ(seen_, (std::vector<std::string>{"escape down 1", "escape up 2", "escape down 3", "escape up 6",
                                             "horizontal 0.500000", "horizontal 0.000000"}));
}

TEST_F(ScriptStepsTest, ExpectationsPassFailAndSayWhatTheyFound) {
  std::filesystem::create_directories(folder_ / "data");
  // The stream is a temporary, closed and flushed at the end of the statement, so the whole file
  // is on disk before a script reads it. The folder has to exist first, because ofstream does not
  // create one.
  std::ofstream(folder_ / "data" / "PlayerData")
      << R"({"name":"Player42","coins":100,"cars":[{"color":"red"}]})";
  // Cut off after the colon, so the file exists but does not parse.
  std::ofstream(folder_ / "data" / "Broken") << "{\"name\":";
  struct Case {
    const char* step;
    const char* failure;  // empty: passes
  };
  // A path may leave out its leading parents, as in Panel/Later, but not one in the middle:
  // Canvas/Ok/Text skips Panel and finds nothing. expect-save compares types as well, so the
  // string "100" differs from the number 100. expect-save-match needs the pattern to cover the
  // whole value: "Player" does not match Player42, while a number is matched by its digits. The
  // /xp message lists the keys in alphabetical order, as nlohmann::json stores them, not in the
  // file's order.
  const Case cases[] = {
      {"expect-active Ok", ""},
      {"expect-active Hidden", "\"Hidden\" is inactive"},
      {"expect-active Nowhere", "no object \"Nowhere\" under a canvas"},
      {"expect-inactive Hidden", ""},
      {"expect-inactive Ok", "\"Ok\" is active"},
      {"expect-inactive Nowhere", "no object \"Nowhere\" under a canvas"},
      {"expect-text Ok \"Ready!\"", ""},
      {"expect-text Title \"Tidecross\"", ""},
      {"expect-text Canvas/Panel/Title \"Tidecross\"", ""},
      {"expect-text Canvas/Ok/Text \"Ready!\"", "no object \"Canvas/Ok/Text\" under a canvas"},
      {"expect-text Canvas/Panel/Ok/Text \"Ready!\"", ""},
      {"expect-text Title \"Tide\"", "\"Title\" shows \"Tidecross\""},
      {"expect-text Panel/Later \"x\"", "\"Panel/Later\" is inactive"},
      {"expect-text Volume \"x\"", "\"Volume\" has no text"},
      {"expect-font Title Default", ""},
      {"expect-font Title Hindi", "\"Title\" uses \"Noto Sans\", not \"Noto Sans Devanagari\" (Hindi)"},
      {"expect-scene Fixture", ""},
      {"expect-scene Other", "the active scene is \"Fixture\""},
      {"expect-time-scale 1", ""},
      {"expect-time-scale 0", "the time scale is 1"},
      {"expect-save PlayerData /coins 100", ""},
      {"expect-save PlayerData /cars/0 {\"color\":\"red\"}", ""},
      {"expect-save PlayerData /coins 99", "PlayerData holds 100 at /coins"},
      {"expect-save PlayerData /name \"Player42\"", ""},
      {"expect-save PlayerData /coins \"100\"", "PlayerData holds 100 at /coins"},
      {"expect-save PlayerData /xp 0",
       "PlayerData has nothing at /xp: {\"cars\":[{\"color\":\"red\"}],\"coins\":100,\"name\":\"Player42\"}"},
      {"expect-save Missing /x 1", "Missing is not in the data folder"},
      {"expect-save Broken /name 1", "Broken is not JSON: {\"name\":"},
      {"expect-save-match PlayerData /name \"Player[0-9]{1,3}\"", ""},
      {"expect-save-match PlayerData /coins \"1[0-9]+\"", ""},
      {"expect-save-match PlayerData /name \"Player\"", "PlayerData holds \"Player42\" at /name"},
      {"expect-file PlayerData", ""},
      {"expect-file Nope", "Nope is not in the data folder"},
      {"expect-no-file Nope", ""},
      {"expect-no-file PlayerData", "PlayerData is in the data folder"},
      {"expect-log \"Fixture\"", "no log line holds it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // A bare number after "within" counts frames, while a trailing s counts seconds. Three frames
    // keep the failing cases short.
    const RunResult result = Run(std::string(c.step) + " within 3\n");
    if (*c.failure == '\0') {
      EXPECT_EQ(result.status, kScriptPassed) << result.message;
      EXPECT_EQ(result.frames, 1) << "passed at once, then the closing frame";
    } else {
      // The step's name is the text up to the first space, "expect-text" for instance, and it
      // comes before the reason in the message.
      const std::string step = std::string(c.step).substr(0, std::string(c.step).find(' '));
      EXPECT_EQ(result.status, kScriptFailed);
      // Only the start is compared, because some reasons go on: expect-log adds the last line
      // logged.
      EXPECT_TRUE(result.message.starts_with("test.script:1: " + step + ": " + c.failure)) << result.message;
      // A failed run has no closing frame, so the count is exactly the 3 frames allowed.
      EXPECT_EQ(result.frames, 3) << "re-checked each frame for the time allowed";
    }
  }
}

TEST_F(ScriptStepsTest, AnExpectationWaitsUntilItComesTrueWithinItsTime) {
  // One second allows 60 frames. The object shows at frame 30, so the step passes there and the
  // closing frame makes 31.
  EXPECT_EQ(Run("expect-active Later within 1s\n").frames, 31) << "shown at frame 30, then the closing frame";
  // Ten frames end well before frame 30. The object is hidden again although the run before had
  // shown it, so each run starts with the app in its first state.
  const RunResult late = Run("expect-active Later within 10\n");
  EXPECT_EQ(late.status, kScriptFailed);
  EXPECT_EQ(late.message, "test.script:1: expect-active: \"Later\" is inactive");
  EXPECT_EQ(Run("expect-active Later\n").status, kScriptPassed) << "five seconds by default";
  EXPECT_EQ(Run("expect-inactive Later within 1s\n").frames, 1);
}

TEST_F(ScriptStepsTest, LogLinesAreWrittenAndFound) {
  const RunResult result = Run("log \"checkpoint \\u00e9\"\nexpect-log \"checkpoint é\"\n");
  EXPECT_EQ(result.status, kScriptPassed) << result.message;
  const RunResult missing = Run("log \"one\"\nexpect-log \"two\" within 1\n");
  EXPECT_EQ(missing.message, "test.script:2: expect-log: no log line holds it; the last is \"one\"");
}

TEST_F(ScriptStepsTest, ScenesLoadAndTheFrameCapStopsARun) {
  // "within 0" checks once and does not wait. An object that does not exist is not taken for an
  // inactive one, so expect-inactive fails after the scene has changed.
  EXPECT_EQ(Run("load-scene Other\nexpect-scene Other\nexpect-inactive Ok within 0\n").message,
            "test.script:3: expect-inactive: no object \"Ok\" under a canvas");
  const RunResult capped = Run("wait 5\nwait 100\n", RunOptions{.maxFrames = 50});
  EXPECT_EQ(capped.status, kScriptFailed);
  EXPECT_EQ(capped.message, "test.script:2: wait: stopped by the frame cap (50 frames)");
  EXPECT_EQ(capped.frames, 50);
  // The wait alone uses up the cap, so this would fail if the closing frame counted towards it.
  EXPECT_EQ(Run("wait 50\n", RunOptions{.maxFrames = 50}).status, kScriptPassed)
      << "the closing frame is spared";
}

TEST_F(ScriptStepsTest, QuitEndsTheRunAfterItsFrame) {
  // The two frames waited and one more make 3.
  const RunResult result = Run("wait 2\nquit\n");
  EXPECT_EQ(result.status, kScriptPassed);
  EXPECT_EQ(result.message, "script: 2 steps passed");
  EXPECT_EQ(result.frames, 3);
}

// Records the launch's first random number and the local time, each launch.
TEST_F(ScriptStepsTest, RelaunchStartsANewLaunchWithTheSeedAndTheClockCarriedOn) {
  std::vector<float> randoms;
  std::vector<std::string> times;
  // The step captures the two vectors by reference, so they have to outlive the run that uses it.
  registry_.Add("sample", "", [&](const StepArgs&) -> StepFn {
    return [&](StepContext&) {
      randoms.push_back(Random::Value());
      times.push_back(LocalClock::FormatLocal(LocalClock::Now()));
      return StepResult::Pass();
    };
  });
  // The first sample reads 09:30:00. Sixty frames add one second and the advance one hour, so the
  // samples after both relaunches read 10:30:01. The second launch draws without a seed step of
  // its own, which shows that seed 9 is carried over.
  const RunResult result =
      Run("seed 9\nclock set 2026-05-01T09:30:00\nsample\nwait 60\nclock advance 1h\nrelaunch\nsample\n"
          "expect-active Ok\nrelaunch\nseed 9\nsample\n");
  ASSERT_EQ(result.status, kScriptPassed) << result.message;
  // The first start and two relaunches.
  EXPECT_EQ(host_.launches, 3);
  EXPECT_EQ(times,
            (std::vector<std::string>{"2026-05-01T09:30:00", "2026-05-01T10:30:01", "2026-05-01T10:30:01"}));
  // Seeds the generator again only after the run, then draws the number that each launch should
  // have drawn first. The same seed gives the same float, so an exact comparison works.
  Random::Seed(9);
  const float first = Random::Value();
  EXPECT_EQ(randoms, (std::vector<float>{first, first, first})) << "every launch starts the same sequence";
}

TEST_F(ScriptStepsTest, RandomIsSeededWithOneUnlessSaidOtherwise) {
  float drawn = -1.0f;
  registry_.Add("draw", "", [&](const StepArgs&) -> StepFn {
    return [&](StepContext&) {
      drawn = Random::Value();
      return StepResult::Pass();
    };
  });
  ASSERT_EQ(Run("draw\n").status, kScriptPassed);
  // Has to come after the run, because the script draws from this same generator and would move it
  // on.
  Random::Seed(1);
  EXPECT_EQ(drawn, Random::Value());
}

TEST_F(ScriptStepsTest, SizeResizesTheUiAndDumpUiListsEveryActiveObject) {
  // The test never makes the folder "ui" under "out", so the step has to create it.
  const RunResult result = Run("size 960x540\ndump-ui ui/fixture.json\n");
  ASSERT_EQ(result.status, kScriptPassed) << result.message;
  std::ifstream in(folder_ / "out" / "ui" / "fixture.json");
  // With exceptions turned off, a missing or broken file gives a discarded value, which the
  // is_array check below reports as an ordinary failure.
  const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(dump.is_array());
  std::map<std::string, nlohmann::json> byPath;
  for (const auto& entry : dump) byPath[entry["path"]] = entry;
  EXPECT_FALSE(byPath.contains("Canvas/Panel/Hidden")) << "inactive objects are left out";
  // Stops the test when the entry is missing, since operator[] on the map would quietly insert an
  // empty one.
  ASSERT_TRUE(byPath.contains("Canvas/Panel/Ok"));
  // Placed at (100, 100) size 300x100 on a 1920x1080 reference, drawn at half size.
  EXPECT_EQ(byPath["Canvas/Panel/Ok"]["rect"], nlohmann::json({50.0, 50.0, 150.0, 50.0}));
  EXPECT_EQ(byPath["Canvas/Panel/Ok"]["interactable"], true);
  EXPECT_EQ(byPath["Canvas/Panel/Ok/Text"]["text"], "Ready!");
  EXPECT_EQ(byPath["Canvas/Panel/Title"]["font"], "Noto Sans");
  EXPECT_EQ(byPath["Canvas/Panel/Title"]["missingGlyphs"], nlohmann::json::array());
}

TEST_F(ScriptStepsTest, SafeAreaKeepsTheNotchFreeForSafeAreaRects) {
  registry_.Add("keep-safe", "", [](const StepArgs&) -> StepFn {
    return [](StepContext& context) {
      ui::UiDriver::Find("Panel")->GetComponent<ui::RectTransform>()->useSafeArea = true;
      // Runs one frame so that the layout takes in the changed flag before the next step dumps the
      // rectangles.
      context.Frame();
      return StepResult::Pass();
    };
  });
  ASSERT_EQ(Run("safe-area 120,0,0,40\nkeep-safe\ndump-ui notch.json\n").status, kScriptPassed);
  std::ifstream in(folder_ / "out" / "notch.json");
  // Stays null when the button is not in the dump, and the is_array check then fails before ok[0]
  // is read.
  nlohmann::json ok;
  for (const auto& entry : nlohmann::json::parse(in))
    if (entry["path"] == "Canvas/Panel/Ok") ok = entry["rect"];
  ASSERT_TRUE(ok.is_array());
  EXPECT_GE(ok[0].get<double>(), 120.0) << "the button moved clear of the left inset";
}

TEST_F(ScriptStepsTest, ALaterSizeStepResizesTheUiBetweenFrames) {
  // 640x360 is a third of the reference size, so 100 becomes 33.33 and 300 becomes 100, with the
  // dump rounding to two decimals. No wait stands between size and the second dump, so the new
  // layout has to be there without one.
  ASSERT_EQ(Run("wait 2\ndump-ui before.json\nsize 640x360\ndump-ui after.json\ntap Ok\n").status,
            kScriptPassed);
  // Both returns have to be nlohmann::json for the lambda's return type to be deduced. A path that
  // is not found gives null, which equals neither expected rectangle.
  auto okRect = [&](const char* file) {
    std::ifstream in(folder_ / "out" / file);
    for (const auto& entry : nlohmann::json::parse(in))
      if (entry["path"] == "Canvas/Panel/Ok") return entry["rect"];
    return nlohmann::json();
  };
  EXPECT_EQ(okRect("before.json"), nlohmann::json({100.0, 100.0, 300.0, 100.0}));
  EXPECT_EQ(okRect("after.json"), nlohmann::json({33.33, 33.33, 100.0, 33.33}));
  EXPECT_EQ(host_.clicks, 1) << "a tap lands on the resized button";
}

TEST_F(ScriptStepsTest, DumpUiNamesCharactersNoFontCanDraw) {
  registry_.Add("retitle", "", [](const StepArgs&) -> StepFn {
    return [](StepContext&) {
      // \U takes exactly eight hex digits, so the B is a letter of its own and the title is A,
      // U+F0001, B. Only the middle one may be reported.
      ui::UiDriver::Find("Title")->GetComponent<ui::Text>()->text("A\U000F0001B");  // a private-use character
      return StepResult::Pass();
    };
  });
  ASSERT_EQ(Run("retitle\ndump-ui ui.json\n").status, kScriptPassed);
  std::ifstream in(folder_ / "out" / "ui.json");
  const nlohmann::json dump = nlohmann::json::parse(in);
  for (const auto& entry : dump)
    if (entry["path"] == "Canvas/Panel/Title") {
      EXPECT_EQ(entry["missingGlyphs"], nlohmann::json({"U+F0001"}));
    }
}

}  // namespace
}  // namespace platform::script::test
