// The game's achievements: content/achievements.json holds the ten the bindings earn, and each
// gameplay event unlocks its own one through AchievementController.
#include <gtest/gtest.h>

#include <functional>

#include "gameplay/achievements/AchievementBindings.h"
#include "gameplay/achievements/AchievementController.h"
#include "gameplay/rope/DrawRope.h"
#include "gameplay/water/CheckEnterWater.h"
#include "gameplay/water/FeelOutObject.h"
#include "gameplay/water/IncreaseWater.h"
#include "gameplay/water/SinkingPanel.h"
#include "platform/achievements/DesktopAchievements.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/storage/Storage.h"
#include "support/HeadlessWorld.h"
#include "support/RecordingAchievements.h"

namespace TeamplateGame {
namespace {

using platform::GameObject;

// Raises gameplay events in a headless world and checks which achievement each one reaches in a
// recording service. The helper parses the shipped achievements.json, and the service tests build
// their recorder from that list, so the enum constants in the assertions are positions in the
// file. The engine takes ownership of the recorder, which is why the tests keep a raw pointer to
// it. It has to be provided before the first event is raised. A failed read or parse fails the
// running test and yields an empty list.
std::vector<platform::achievements::Achievement> ContentList() {
  const auto text = platform::Storage::ReadFile(platform::Application::ContentPath() + "/achievements.json");
  EXPECT_TRUE(text);
  auto list = platform::achievements::DesktopAchievements::ParseList(text.ValueOr(""));
  EXPECT_TRUE(list) << list.Error();
  return list ? *list : std::vector<platform::achievements::Achievement>{};
}

TEST(AchievementBindingsTest, TheContentListsTheTenAchievementsTheBindingsEarn) {
  const auto list = ContentList();
  // A hard stop, since the lines below index the list by enum value and a shorter list would be
  // read past its end.
  ASSERT_EQ(int(list.size()), kAchievementCount);
  EXPECT_EQ(list[kFirstSplash].id, "first-splash");
  EXPECT_EQ(list[kFordCrosser].goal, 10);
  EXPECT_EQ(list[kRiverRunner].goal, 100);
  EXPECT_EQ(list[kHighTide].id, "high-tide");
}

TEST(AchievementBindingsTest, EachEventUnlocksItsOwnAchievement) {
  platform::test::HeadlessWorld world;
  auto owned = std::make_unique<platform::test::RecordingAchievements>(ContentList());
  auto* achievements = owned.get();
  world.engine().Provide<platform::achievements::Achievements>(std::move(owned));
  GameObject* holder = GameObject::Create("SinkingPanel");
  GameObject::Create("Panel")->transform().SetParent(&holder->transform());
  // The panel starts hidden, so the "sunk" case takes it from closed to open.
  holder->transform().GetChild(0)->gameObject().SetActive(false);
  auto* panel = holder->AddComponent<SinkingPanel>();
  GameObject* level = GameObject::Create("Level");
  // The bindings hang on this level object, and destroying it further down is what ends them.
  BindAchievements(*level);

  struct Case {
    const char* what;
    std::function<void()> happen;
    int unlocked;
  };
  // The cases share one world and run in this order: "restart" presses the button on the panel
  // that "sunk" has just opened.
  const Case cases[] = {
      {"water", [] { CheckEnterWater::EnterWater.Invoke(); }, kFirstSplash},
      {"sunk", [panel] { panel->ActivePanel(true); }, kGlugGlug},
      {"restart", [panel] { panel->RestartButtonClick(); }, kBackFromTheDeep},
      {"tow", [] { DrawRope::Tied.Invoke(); }, kTowTruck},
      {"off the map", [] { FeelOutObject::PutBack.Invoke(); }, kOffTheMap},
      {"flood", [] { IncreaseWater::Full.Invoke(); }, kHighTide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the comparison proves that the event asked for its own unlock and
    // for no other.
    achievements->asked.clear();
    c.happen();
    EXPECT_EQ(achievements->asked, std::vector<int>{c.unlocked});
    EXPECT_TRUE(achievements->StateOf(c.unlocked).achieved);
  }
  achievements->asked.clear();
  // Ten exits meet the goal of 10 for kFordCrosser and are only a tenth of the 100 for
  // kRiverRunner. Progress of this kind does not show up in asked, which stays empty.
  for (int crossing = 0; crossing < 10; ++crossing) CheckEnterWater::ExitWater.Invoke();
  EXPECT_TRUE(achievements->StateOf(kFordCrosser).achieved);
  EXPECT_FALSE(achievements->StateOf(kRiverRunner).achieved);
  EXPECT_TRUE(achievements->asked.empty()) << "no close call without a car that nearly sank";
  // Destroyed at once rather than at the end of a frame, because the next event is raised without
  // a step in between.
  platform::DestroyImmediate(level);
  CheckEnterWater::EnterWater.Invoke();
  EXPECT_TRUE(achievements->asked.empty()) << "the bindings go with their level";
}

TEST(AchievementBindingsTest, TheControllerUnlocksItsCountAndARepeatLeavesItAchieved) {
  platform::test::HeadlessWorld world;
  auto owned = std::make_unique<platform::test::RecordingAchievements>(ContentList());
  auto* achievements = owned.get();
  world.engine().Provide<platform::achievements::Achievements>(std::move(owned));
  auto* controller = GameObject::Create("AchievementController")->AddComponent<AchievementController>();
  controller->count = kTowTruck;
  controller->UnlockAchivement();
  // The repeat is still passed on to the service, hence two entries in asked, while the state
  // stays achieved.
  controller->UnlockAchivement();
  EXPECT_EQ(achievements->asked, (std::vector<int>{kTowTruck, kTowTruck}));
  EXPECT_TRUE(achievements->StateOf(kTowTruck).achieved);
  EXPECT_EQ(AchievementController::Instance(), controller);
  // 99 lies beyond the content's list, so the controller has to reject it, and the filter still
  // returns kTowTruck alone.
  controller->count = 99;
  controller->UnlockAchivement();  // logged, nothing unlocked
  EXPECT_EQ(achievements->Filtered(platform::achievements::Filter::Achieved), std::vector<int>{kTowTruck});
}

}  // namespace
}  // namespace TeamplateGame
