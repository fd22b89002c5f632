// expect-events and expect-no-event read the engine analytics between frames.
#include <gtest/gtest.h>

#include "AnalyticsDoubles.h"
#include "platform/script/ScriptRunner.h"
#include "services/analytics/AnalyticsScriptSteps.h"
#include "support/HeadlessWorld.h"
#include "support/InPlaceScriptHost.h"

namespace TeamplateGame::test {
namespace {

using namespace platform::script;

using InPlaceHost = platform::test::InPlaceScriptHost;

// The fixture puts a recording analytics service in a headless engine and runs script text against
// it. Whatever the steps read is what the test stored through the same recorder.
class AnalyticsScriptStepsTest : public ::testing::Test {
 protected:
  AnalyticsScriptStepsTest() {
    auto engine = std::make_unique<RecordingEngineAnalytics>();
    // The raw pointer is taken before ownership moves to the engine, so it stays usable only while
    // the world holds the service.
    analytics = engine.get();
    world.engine().Provide<EngineAnalytics>(std::move(engine));
    AddAnalyticsScriptSteps(registry);
  }
  // Parses the text under the name events.script, which is why expected messages begin with that
  // name and a line number. A text that doesn't parse fails the test and returns kScriptInvalid,
  // so the missing script is never dereferenced.
  RunResult Run(const std::string& text) {
    const auto parsed = ParseScript("events.script", text, registry);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    if (!parsed.Ok()) return {kScriptInvalid, parsed.Error(), 0};
    // The host calls this to advance the engine. One queued event is stored before the frame is
    // stepped, so a script that waits sees the events arrive one by one.
    InPlaceHost host([this] {
      if (!later.empty()) {
        analytics->CustomEvent(later.front(), nlohmann::json::object());
        later.erase(later.begin());
      }
      world.Step();
    });
    return RunScript(*parsed, host);
  }

  platform::test::HeadlessWorld world;
  RecordingEngineAnalytics* analytics = nullptr;
  StepRegistry registry = StepRegistry::WithGenericSteps();
  std::vector<std::string> later;  // sent one per frame while a script runs
};

struct EventsCase {
  const char* label;
  std::vector<const char*> stored;
  const char* script;
  int status;
  const char* message;  // for a failure
};

class AnalyticsEventsTable : public AnalyticsScriptStepsTest,
                             public ::testing::WithParamInterface<EventsCase> {};

TEST_P(AnalyticsEventsTable, Checks) {
  const EventsCase& c = GetParam();
  for (const char* name : c.stored) analytics->CustomEvent(name, nlohmann::json::object());
  const RunResult result = Run(c.script);
  EXPECT_EQ(result.status, c.status) << result.message;
  // A passing row leaves its message empty, and the text is compared only for the other statuses.
  if (c.status != kScriptPassed) {
    EXPECT_EQ(result.message, c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AnalyticsEventsTable,
    ::testing::Values(
        EventsCase{"inOrder",
                   {"Controls0", "Quality2", "Language0"},
                   "expect-events Controls0 Language0\n",
                   kScriptPassed,
                   ""},
        EventsCase{"outOfOrder",
                   {"Language0", "Controls0"},
                   "expect-events Controls0 Language0 within 0\n",
                   kScriptFailed,
                   "events.script:1: expect-events: no \"Language0\" after the events before it; stored: "
                   "\"Language0\" \"Controls0\""},
        EventsCase{
            "nothingStored",
            {},
            "expect-events ExitGame within 0\n",
            kScriptFailed,
            "events.script:1: expect-events: no \"ExitGame\" after the events before it; stored: nothing"},
        EventsCase{"quotedNames",
                   {"Map\"A B\"", "100%"},
                   "expect-events \"Map\\\"A B\\\"\" \"100%\"\n",
                   kScriptPassed,
                   ""},
        EventsCase{"noEvent", {"ExitGame"}, "expect-no-event CancelExitGame\n", kScriptPassed, ""},
        EventsCase{"noEventFails",
                   {"ExitGame"},
                   "expect-no-event ExitGame within 0\n",
                   kScriptFailed,
                   "events.script:1: expect-no-event: \"ExitGame\" was stored; stored: \"ExitGame\""},
        EventsCase{"markMoves",
                   {"A", "B", "A"},
                   "expect-events A B\nexpect-events A\nexpect-no-event B\nexpect-events B within 0\n",
                   kScriptFailed,
                   "events.script:4: expect-events: no \"B\" after the events before it; stored: nothing"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnalyticsScriptStepsTest, AnExpectationWaitsForEventsStoredInLaterFrames) {
  // Nothing is stored when the script starts. The step has to keep waiting through Controls0 and
  // the unrelated Other until Quality2 comes with the third frame.
  later = {"Controls0", "Other", "Quality2"};
  EXPECT_EQ(Run("expect-events Controls0 Quality2 within 10\n").status, kScriptPassed);
}

// Wrong argument counts are refused while parsing, before any frame runs: expect-events needs at
// least one name, and expect-no-event doesn't take two.
TEST_F(AnalyticsScriptStepsTest, ANameIsRequired) {
  EXPECT_FALSE(ParseScript("events.script", "expect-events\n", registry).Ok());
  EXPECT_FALSE(ParseScript("events.script", "expect-no-event A B\n", registry).Ok());
}

}  // namespace
}  // namespace TeamplateGame::test
