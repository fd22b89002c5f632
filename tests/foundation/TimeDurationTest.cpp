/*
 * Checks the component that measures how long a panel stays open and reports it as an analytics
 * event. Enabling the panel records a start time and disabling it an end time; nothing is sent
 * until SetTimePlayAnayltics is called, which turns the whole seconds into a bucket and sends the
 * panel's name with it. The fixture moves time by hand and collects the event names in `sent`.
 * Tests therefore show, hide and then send, in that order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "foundation/TimeDuration.h"
#include "platform/base/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/core/SceneManager.h"
#include "services/AnalyticsDoubles.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame {
namespace {

using namespace std::chrono_literals;

// A panel as the game derives them: it names itself when hidden, before the base records.
class SettingPanel : public TimeDuration {
 public:
  TIDECROSS_CLONEABLE(SettingPanel)
  void OnDisable() override {
    name = gameObject().Name();
    TimeDuration::OnDisable();
  }
};

// The engine analytics behind the analytics manager: the names of the events sent, in order.
class SentNames : public test::RecordingEngineAnalytics {
 public:
  explicit SentNames(std::vector<std::string>& sent) : sent_(sent) {}
  void CustomEvent(std::string_view name, const nlohmann::json& parameters) override {
    // The view is copied into a string of its own, as the characters behind it need not outlive
    // the call.
    sent_.emplace_back(name);
    RecordingEngineAnalytics::CustomEvent(name, parameters);
  }

 private:
  // The list belongs to the fixture, which reads it after the engine has taken ownership of this
  // object.
  std::vector<std::string>& sent_;
};

class TimeDurationTest : public ::testing::Test {
 protected:
  TimeDurationTest() {
    // The local time is fixed before any component exists, so the first recorded time already
    // starts from `now`.
    platform::LocalClock::Set(now);
    world.engine().Provide<EngineAnalytics>(std::make_unique<SentNames>(sent));
    platform::SceneManager::AddToBuild("Home", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Home");
    platform::GameObject::Create("GameManagers")->AddComponent<AnalyticsManager>();
    object = platform::GameObject::Create("SettingPanel");
    // The object is inactive before the panel is added, so its first enable, and with it the first
    // start time, comes from the test and not from the set-up.
    object->SetActive(false);
    panel = object->AddComponent<SettingPanel>();
  }
  // Shows the panel for `shown`, then hides it.
  void ShowFor(std::chrono::duration<double> shown) {
    object->SetActive(true);
    Pass(shown);
    object->SetActive(false);
  }

  // Time passing as the engine's frames would move it.
  void Pass(std::chrono::duration<double> time) {
    // Advances the world's clock and moves `now` by the same amount, so that tests can work out
    // the expected local times from `now`.
    world.clock()->Advance(time.count());
    now += std::chrono::duration_cast<std::chrono::system_clock::duration>(time);
  }

  platform::test::HeadlessWorld world;
  TimeDuration::DateTime now = std::chrono::system_clock::from_time_t(1777620600);  // a May morning
  std::vector<std::string> sent;
  platform::GameObject* object = nullptr;
  SettingPanel* panel = nullptr;
};

TEST_F(TimeDurationTest, BucketsAtEveryEdge) {
  // The upper edge belongs to its bucket: 5 is still 0-5 and 6 begins 5-10. From 121 to 240 there
  // is no bucket, and from 1201 on the last one is open-ended.
  const struct {
    int64_t seconds;
    std::optional<std::string_view> bucket;
  } cases[] = {
      {0, "0-5"},          {5, "0-5"},          {6, "5-10"},           {10, "5-10"},      {11, "10-15"},
      {15, "10-15"},       {16, "15-20"},       {20, "15-20"},         {21, "20-30"},     {30, "20-30"},
      {31, "30-60"},       {60, "30-60"},       {61, "60-120"},        {120, "60-120"},   {121, std::nullopt},
      {180, std::nullopt}, {240, std::nullopt}, {241, "240-480"},      {480, "240-480"},  {481, "480-600"},
      {600, "480-600"},    {601, "600-900"},    {900, "600-900"},      {901, "900-1200"}, {1200, "900-1200"},
      {1201, "1200"},      {1500, "1200"},      {86400 * 365, "1200"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeDuration::Bucket(c.seconds), c.bucket) << c.seconds << " s";
}

TEST_F(TimeDurationTest, ShowingAndHidingRecordsTheLocalTimesAndSendsNothing) {
  const TimeDuration::DateTime shownAt = now;
  ShowFor(12s);
  // Rounding to milliseconds absorbs the small error of passing the time through floating-point
  // seconds.
  EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(panel->startTime), shownAt);
  EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(panel->endTime), shownAt + 12s);
  EXPECT_EQ(panel->name, "SettingPanel");
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(panel->tempString.empty());
}

TEST_F(TimeDurationTest, TheEventNamesThePanelAndTheBucketOfWholeSeconds) {
  // Fractions are cut off, not rounded: 5.9 s counts as 5 and stays in 0-5, and 120.99 s counts as
  // 120. Rounded up to 121 it would fall into the gap and send nothing.
  const struct {
    std::chrono::duration<double> shown;
    const char* event;
  } cases[] = {
      {12s, "Time=SettingPanel10-15"},    {75s, "Time=SettingPanel60-120"},
      {1500s, "Time=SettingPanel1200"},   {5.9s, "Time=SettingPanel0-5"},
      {6s, "Time=SettingPanel5-10"},      {120.99s, "Time=SettingPanel60-120"},
      {241s, "Time=SettingPanel240-480"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    sent.clear();
    ShowFor(c.shown);
    panel->SetTimePlayAnayltics();
    EXPECT_EQ(sent, std::vector<std::string>{c.event});
    EXPECT_EQ(panel->tempString, c.event);
  }
}

TEST_F(TimeDurationTest, TheGapBetween120And240SecondsSendsNothingNotEvenTheLastEvent) {
  ShowFor(12s);
  panel->SetTimePlayAnayltics();
  for (auto shown : {121s, 200s, 240s}) {
    sent.clear();
    ShowFor(shown);
    panel->SetTimePlayAnayltics();
    EXPECT_TRUE(sent.empty()) << shown.count();
    // The text of the last event sent stays in place, so a leftover text must not be taken as
    // something to send.
    EXPECT_EQ(panel->tempString, "Time=SettingPanel10-15");
  }
}

TEST_F(TimeDurationTest, APanelWithoutANameSendsNothing) {
  platform::GameObject* other = platform::GameObject::Create("Plain");
  auto* unnamed = other->AddComponent<TimeDuration>();
  // Thirty seconds has a bucket, 20-30, so only the missing name can explain the silence. The base
  // class does not set a name itself; a derived panel does.
  Pass(30s);
  other->SetActive(false);
  unnamed->SetTimePlayAnayltics();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(unnamed->tempString.empty());
}

TEST_F(TimeDurationTest, WhileShownAgainTheLastHideIsStaleAndNothingIsSent) {
  ShowFor(12s);
  // The 40 s spent hidden must not count. The second show lasts 3 s, so the event at the end is
  // 0-5 and not 30-60.
  Pass(40s);
  object->SetActive(true);
  Pass(3s);
  panel->SetTimePlayAnayltics();
  EXPECT_TRUE(sent.empty()) << "the name and end time belong to the previous show";
  object->SetActive(false);
  panel->SetTimePlayAnayltics();
  EXPECT_EQ(sent, std::vector<std::string>{"Time=SettingPanel0-5"});
}

}  // namespace
}  // namespace TeamplateGame
