// The desktop achievements: the list file, unlocking once, progress to a goal, the stored
// state keyed by id, a damaged file kept aside, a failed write, the filters, the pop-up and the list.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/achievements/AchievementList.h"
#include "platform/achievements/AchievementPopUp.h"
#include "platform/achievements/DesktopAchievements.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFaults.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace platform::achievements {
namespace {

// Only "ford-crosser" states a goal. The other two leave it out and count as goal 1, which is why
// an unlocked "tow-truck" is stored with progress 1 and a locked one is listed as 0/1. The tests
// address entries by position, so 0, 1 and 2 in Unlock, AddProgress and StateOf follow this order.
const char* kList = R"({"achievements":[
  {"id":"first-splash","name":"First Splash","description":"Drive into the water","icon":"Water"},
  {"id":"ford-crosser","name":"Ford Crosser","description":"Cross the water 3 times","goal":3},
  {"id":"tow-truck","name":"Tow Truck","description":"Tie a rope"}]})";

class DesktopAchievementsTest : public ::testing::Test {
 protected:
  // A fresh object is built on the same state file, so a second call within one test stands for a
  // restart of the game. The list must parse, because the result is dereferenced right after the
  // check.
  std::unique_ptr<DesktopAchievements> Make(const char* list = kList) {
    auto parsed = DesktopAchievements::ParseList(list);
    EXPECT_TRUE(parsed) << parsed.Error();
    return std::make_unique<DesktopAchievements>(*parsed, folder_ / "AchievementData");
  }
  std::string Stored() const { return Storage::ReadFile(folder_ / "AchievementData").ValueOr("<none>"); }

  TempFolder folder_;
};

TEST_F(DesktopAchievementsTest, BadListsAreRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Entries are counted from 1 in the messages, so the repeated id "a" is blamed on achievement 2,
  // the later of the pair.
  const Case cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"achievements":[{"id":"a","name":"A"}]})", "achievement 1: needs an id, a name and a description"},
      {R"({"achievements":[{"id":"a","name":"A","description":"d","goal":0}]})",
       "achievement 1: the goal must be"},
      {R"({"achievements":[{"id":"a","name":"A","description":"d"},{"id":"a","name":"B","description":"e"}]})",
       "achievement 2: the id \"a\" is used twice"},
  };
  for (const Case& c : cases) {
    const auto parsed = DesktopAchievements::ParseList(c.text);
    ASSERT_FALSE(parsed) << c.text;
    EXPECT_NE(parsed.Error().find(c.error), std::string::npos) << parsed.Error();
  }
}

TEST_F(DesktopAchievementsTest, AnUnlockIsStoredAndAnnouncedOnceAndARepeatChangesNothing) {
  auto achievements = Make();
  std::vector<int> announced;
  achievements->onUnlocked.Add([&](int index) { announced.push_back(index); });
  ASSERT_TRUE(achievements->Unlock(2));
  // The repeat still returns success. What proves that nothing happened is the single entry in
  // announced.
  ASSERT_TRUE(achievements->Unlock(2));
  EXPECT_EQ(announced, std::vector<int>{2});
  EXPECT_TRUE(achievements->StateOf(2).achieved);
  // Locked achievements are written too, in list order, and unlocking lifts progress straight to
  // the goal of 1. The text is compared exactly, so a change of key order or spacing in the stored
  // form breaks this check.
  EXPECT_EQ(Stored(), R"({"achievements":[{"achieved":false,"id":"first-splash","progress":0},)"
                      R"({"achieved":false,"id":"ford-crosser","progress":0},)"
                      R"({"achieved":true,"id":"tow-truck","progress":1}]})");
  // With three entries the valid indices are 0 to 2, so 3 and -1 lie just outside each end. Both
  // must fail without an announcement.
  EXPECT_FALSE(achievements->Unlock(3));
  EXPECT_FALSE(achievements->Unlock(-1));
  EXPECT_EQ(announced, std::vector<int>{2});
}

TEST_F(DesktopAchievementsTest, ProgressReachesTheGoalOnceAndAReorderedListKeepsItById) {
  {
    auto achievements = Make();
    std::vector<int> announced;
    achievements->onUnlocked.Add([&](int index) { announced.push_back(index); });
    // Progress runs 1, 2, 3 and the third call announces the unlock. The fourth and fifth calls
    // also succeed, but leave progress at the goal.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(achievements->AddProgress(1, 1));
    EXPECT_EQ(announced, std::vector<int>{1});
    EXPECT_EQ(achievements->StateOf(1).progress, 3);
    EXPECT_FALSE(achievements->AddProgress(0, -1)) << "progress only grows";
  }
  // A new release puts a new achievement first and moves the others down.
  auto reordered = Make(R"({"achievements":[
    {"id":"new-one","name":"New","description":"d"},
    {"id":"tow-truck","name":"Tow Truck","description":"Tie a rope"},
    {"id":"ford-crosser","name":"Ford Crosser","description":"Cross","goal":3}]})");
  EXPECT_FALSE(reordered->StateOf(0).achieved);
  EXPECT_FALSE(reordered->StateOf(1).achieved);
  // "ford-crosser" was at index 1 in the old list and is at 2 here. If state were matched by
  // position, the unlock would wrongly turn up on "tow-truck" at index 1.
  EXPECT_TRUE(reordered->StateOf(2).achieved);
  EXPECT_EQ(reordered->StateOf(2).progress, 3);
  // Filtered returns indices into the current list, in list order, not the achievements
  // themselves.
  EXPECT_EQ(reordered->Filtered(Filter::Achieved), std::vector<int>{2});
  EXPECT_EQ(reordered->Filtered(Filter::NotAchieved), (std::vector<int>{0, 1}));
  EXPECT_EQ(reordered->Filtered(Filter::All), (std::vector<int>{0, 1, 2}));
}

TEST_F(DesktopAchievementsTest, ADamagedStateFileIsKeptAsideAndTheAchievementsStartOver) {
  // The array and the outer object are never closed, so this text cannot be parsed as JSON.
  ASSERT_TRUE(Storage::WriteFileAtomic(folder_ / "AchievementData", "{\"achievements\":[{\"id\":1}"));
  auto achievements = Make();
  EXPECT_FALSE(achievements->StateOf(0).achieved);
  EXPECT_EQ(Storage::ReadFile(folder_ / "AchievementData.damaged").ValueOr(""),
            "{\"achievements\":[{\"id\":1}");
  // The original path must be usable again after the damaged file has moved, so an unlock is
  // written there and read back by a second object.
  ASSERT_TRUE(achievements->Unlock(0));
  EXPECT_TRUE(Make()->StateOf(0).achieved);
}

TEST_F(DesktopAchievementsTest, AFailedWriteIsReportedAndTheUnlockIsStoredWithTheNextChange) {
  auto achievements = Make();
  {
    // The first write under this guard fails. The guard ends with the block, so the later
    // Unlock(2) can write normally.
    ScopedStorageFaults full({.failWriteAt = 1});
    const Result<void> unlocked = achievements->Unlock(0);
    ASSERT_FALSE(unlocked);
    EXPECT_NE(unlocked.Error().find("could not be stored"), std::string::npos);
  }
  // Here memory and disk differ: the object holds the unlock while no file exists. The next
  // successful write stores the whole state, which brings achievement 0 along with 2.
  EXPECT_TRUE(achievements->StateOf(0).achieved);
  EXPECT_EQ(Stored(), "<none>");
  ASSERT_TRUE(achievements->Unlock(2));
  auto reloaded = Make();
  EXPECT_TRUE(reloaded->StateOf(0).achieved);
  EXPECT_TRUE(reloaded->StateOf(2).achieved);
}

TEST_F(DesktopAchievementsTest, ThePopUpShowsTheNameOfEachUnlockAndHidesAfterItsTime) {
  test::HeadlessWorld world;
  auto owned = Make();
  // Provide takes over the ownership, so the plain pointer is fetched before the move.
  DesktopAchievements* achievements = owned.get();
  world.engine().Provide<Achievements>(std::move(owned));
  GameObject* root = GameObject::Create("AchievementPopUp");
  GameObject* panel = GameObject::Create("Panel");
  panel->transform().SetParent(&root->transform());
  panel->SetActive(false);
  // The component sits on the root rather than on the panel, so switching the panel off leaves the
  // component's own object active.
  auto* popUp = root->AddComponent<AchievementPopUp>();
  popUp->panel = panel;
  popUp->title = panel->AddComponent<ui::Text>();
  // The brackets show in the title that the name went through translate and was not copied
  // directly.
  popUp->translate = [](const std::string& name) { return "<" + name + ">"; };
  world.Step(1);
  // Unlock completes the achievement at once, although its goal of 3 has had no progress.
  ASSERT_TRUE(achievements->Unlock(1));
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(popUp->title->text(), "<Ford Crosser>");
  world.Step(170);  // 2.8 s
  EXPECT_TRUE(panel->ActiveSelf());
  // That makes 190 frames, about 3.2 s at 60 per second, so the panel has to hide between 2.8 s
  // and 3.2 s.
  world.Step(20);
  EXPECT_FALSE(panel->ActiveSelf());
  ASSERT_TRUE(achievements->Unlock(1));  // a repeat: no pop-up
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(DesktopAchievementsTest, TheListShowsTheRowsOfEachFilter) {
  test::HeadlessWorld world;
  auto owned = Make();
  DesktopAchievements* achievements = owned.get();
  world.engine().Provide<Achievements>(std::move(owned));
  ASSERT_TRUE(achievements->Unlock(0));
  // Two of three steps leave this one locked, which gives a partial count to show and a second row
  // for NotAchieved.
  ASSERT_TRUE(achievements->AddProgress(1, 2));
  GameObject* rows = GameObject::Create("Rows");
  auto* list = GameObject::Create("List")->AddComponent<AchievementList>();
  list->content = rows;
  list->Show(Filter::All);
  // A row is name, description, two spaces, then a check mark once achieved or progress/goal
  // before that.
  EXPECT_EQ(list->Rows(), (std::vector<std::string>{"First Splash: Drive into the water  \u2713",
                                                    "Ford Crosser: Cross the water 3 times  2/3",
                                                    "Tow Truck: Tie a rope  0/1"}));
  EXPECT_EQ(rows->transform().ChildCount(), 3);
  list->Show(Filter::Achieved);
  EXPECT_EQ(list->Rows(), std::vector<std::string>{"First Splash: Drive into the water  \u2713"});
  list->Show(Filter::NotAchieved);
  EXPECT_EQ(list->Rows().size(), 2u);
  // The count goes from 3 to 1 to 2 with no frame in between, so Show must take away the rows of
  // the previous filter within the call itself.
  EXPECT_EQ(rows->transform().ChildCount(), 2);
}

}  // namespace
}  // namespace platform::achievements
