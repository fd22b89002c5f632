// Level records, the finish, the timer and the result panel.
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "foundation/JsonHelper.h"
#include "gameplay/levels/EndPoint.h"
#include "platform/physics/BoxCollider.h"

namespace TeamplateGame::test {
namespace {

using Levels = std::vector<GameData::LevelsData>;

// Text that does not parse becomes an empty list, so a damaged or missing file fails the size and
// equality checks of the callers.
Levels Parse(const std::string& text) {
  return JsonHelper::GetJsonArray<GameData::LevelsData>(text).ValueOr(Levels{});
}

// Tests call Managers() first, then either FinishLevel(), which builds the level itself, or
// Level() when they need to control the timer or the gate.
class LevelProgressTest : public LevelFixture {
 protected:
  // Plays level `index` of map `map` and reaches its finish.
  void FinishLevel(int map, int index) {
    // Maps count from 1, while the level index runs from 0 to 29 over all maps, so the third level
    // of map 2 is (2, 12). Both are set before Level() so that the level starts with them.
    levels_->CurrentMapIndex = map;
    levels_->CurrentLevelIndex = index;
    Level();
    Steps();
    finish_ = platform::GameObject::Create("EndPoint")->AddComponent<EndPoint>();
    // Calls the finish directly, without driving a car through it. The first call of a run returns
    // true.
    ASSERT_TRUE(finish_->Finish());
  }
  EndPoint* finish_ = nullptr;
};

TEST_F(LevelProgressTest, FirstStartUnlocksTheFirstLevelOfEachMapAndWritesTheFileAtOnce) {
  Managers();
  ASSERT_EQ(levels_->levelData.size(), 30u);
  for (int map = 1; map <= 3; ++map) {
    for (int i = 0; i < 10; ++i) {
      // A key is the map number followed by the overall index, not the position in the map. For
      // map 2 and i = 3 the index is (2 - 1) * 10 + 3 = 13 and the key is "213".
      const int index = (map - 1) * 10 + i;
      const GameData::LevelsData& entry = levels_->levelData[static_cast<size_t>(index)];
      EXPECT_EQ(entry.Key, std::to_string(map) + std::to_string(index)) << index;
      EXPECT_EQ(entry.IsLocked, i != 0) << index;
    }
  }
  // No frame has run yet, so this shows that the file is written during Managers().
  EXPECT_EQ(Parse(File("LevelData")), levels_->levelData);
}

TEST_F(LevelProgressTest, KeysFindTheirEntryAndAnUnknownKeyFindsTheFirst) {
  Managers();
  struct Case {
    const char* key;
    int index;
  } cases[] = {{"10", 0}, {"19", 9}, {"210", 10}, {"213", 13}, {"329", 29}, {"110", 0}, {"", 0}, {"21", 0}};
  // "110" joins map 1 with index 10, which belongs to map 2 under the key "210", so it is unknown.
  // "21" is only the beginning of real keys and does not match either. An answer of 0 can thus
  // mean the first entry or no match; IndexOfKey() tells the two apart with an empty optional.
  for (const Case& c : cases) EXPECT_EQ(levels_->FindIndexByKey(c.key), c.index) << c.key;
  EXPECT_FALSE(levels_->IndexOfKey("110").has_value());
}

TEST_F(LevelProgressTest, FinishingMap2Level3UnlocksKey213AndSavesIt) {
  Managers();
  // Index 12 is the third level of map 2, so the entry to open is 13. Entry 14 is checked below to
  // show that only one level opens.
  FinishLevel(2, 12);
  EXPECT_FALSE(levels_->levelData[13].IsLocked);
  const Levels saved = Parse(File("LevelData"));
  ASSERT_EQ(saved.size(), 30u);
  EXPECT_EQ(saved[13].Key, "213");
  EXPECT_FALSE(saved[13].IsLocked);
  EXPECT_TRUE(saved[14].IsLocked);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Title(), "LevelCompleted_Text");
  EXPECT_TRUE(NextShown());
  EXPECT_TRUE(timer_->end) << "the clock stops";
  EXPECT_EQ(platform::Time::TimeScale(), 1.0f) << "the game keeps running";
}

TEST_F(LevelProgressTest, TheNextButtonShowsOnlyWhileTheMapHasALevelLeft) {
  struct Case {
    // Indices 9, 19 and 29 end their maps and hide the button, even where another map follows.
    // Indices 8 and 28 still have one level after them.
    int map, index;
    bool next;
  } cases[] = {{1, 0, true}, {1, 8, true}, {1, 9, false}, {2, 19, false}, {3, 28, true}, {3, 29, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    platform::SceneManager::LoadScene("Level2");
    Managers();
    FinishLevel(c.map, c.index);
    EXPECT_EQ(NextShown(), c.next);
  }
}

TEST_F(LevelProgressTest, TheLastLevelOfAMapUnlocksNothingAndWritesNothing) {
  Managers();
  // This lock exists in memory only, so even a save that unlocked nothing would change the file
  // and fail the last check.
  levels_->levelData[0].IsLocked = true;  // would be reopened by a fallback to entry 0
  const std::string before = File("LevelData");
  FinishLevel(1, 9);
  EXPECT_TRUE(levels_->levelData[0].IsLocked);
  EXPECT_EQ(File("LevelData"), before);
}

TEST_F(LevelProgressTest, TheFinishCountsOncePerRun) {
  Managers();
  FinishLevel(1, 0);
  // The first finish opened the panel. It is closed by hand so that a second opening would be
  // seen.
  complete_->Panel.Get()->SetActive(false);
  EXPECT_FALSE(finish_->Finish());
  EXPECT_FALSE(PanelShown());
}

TEST_F(LevelProgressTest, OnlyThePlayersCarTriggersTheFinish) {
  Managers();
  levels_->CurrentMapIndex = 1;
  levels_->CurrentLevelIndex = 3;
  Level();
  Steps();
  // A finish gate across the road 10 m ahead of spawn 0 (or spawn 1: both get a gate).
  for (float x : {0.0f, 40.0f}) {
    platform::GameObject* gate = platform::GameObject::Create("EndPoint");
    // Each gate is 8 wide and centred on its spawn point's x, so the two span -4 to 4 and 36 to 44
    // and do not overlap. With a depth of 2 the near face lies at z = -9.
    gate->transform().Position({x, 1.0f, -10.0f});
    auto* box = gate->AddComponent<platform::BoxCollider>();
    box->Size({8.0f, 4.0f, 2.0f});
    box->IsTrigger(true);
    gate->AddComponent<EndPoint>();
  }
  // Another body crosses first: nothing happens.
  platform::GameObject* crate = platform::GameObject::Create("Crate");
  // Uses the car's own x because the car may have spawned at either point. The crate starts inside
  // that gate and has a Rigidbody, so it is a moving body in the trigger and not just scenery.
  crate->transform().Position({Car()->transform().Position().x, 1.0f, -10.0f});
  crate->AddComponent<platform::BoxCollider>()->Size({1.0f, 1.0f, 1.0f});
  crate->AddComponent<platform::Rigidbody>()->Mass(10.0f);
  Steps(10);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(levels_->levelData[4].IsLocked);
  // The player's car drives through.
  Car()->GetComponent<platform::Rigidbody>()->Velocity({0.0f, 0.0f, -10.0f});
  // At 10 units a second the gate is about one second, or 50 steps, away; 200 steps leave room for
  // the car to slow down.
  ASSERT_TRUE(world_.StepUntil([&] { return PanelShown(); }, 200, kStep));
  EXPECT_FALSE(levels_->levelData[4].IsLocked);
}

TEST_F(LevelProgressTest, AShortFileKeepsItsEntriesAndGetsTheRestAsDefaults) {
  // All twelve entries are unlocked, including ones that are locked by default such as 1 and 11,
  // so kept entries can be told from rebuilt ones.
  Levels twelve(12);
  for (int i = 0; i < 12; ++i)
    twelve[static_cast<size_t>(i)] = {(i < 10 ? "1" : "2") + std::to_string(i), false};
  Plant("LevelData", JsonHelper::SetJsonArray(twelve));
  Managers();
  ASSERT_EQ(levels_->levelData.size(), 30u);
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(levels_->levelData[static_cast<size_t>(i)].IsLocked) << i;
  // Entry 12 is the first one missing from the file and gets the default lock. Entry 20 is missing
  // too but opens map 3, so its default is unlocked.
  EXPECT_TRUE(levels_->levelData[12].IsLocked);
  EXPECT_EQ(levels_->levelData[12].Key, "212");
  EXPECT_FALSE(levels_->levelData[20].IsLocked);
  EXPECT_EQ(levels_->levelData[29].Key, "329");
  EXPECT_EQ(Parse(File("LevelData")), levels_->levelData) << "the completed list is saved";
}

TEST_F(LevelProgressTest, ADamagedFileIsKeptAsideAndTheDefaultsTakeOver) {
  // The text breaks off inside the first object, so it cannot be parsed. The same bytes are
  // expected unchanged in the ".corrupt" file.
  Plant("LevelData", "{\"array\":[{\"Key\":\"10\",");
  Managers();
  EXPECT_EQ(levels_->levelData.size(), 30u);
  EXPECT_FALSE(levels_->levelData[0].IsLocked);
  EXPECT_TRUE(levels_->levelData[1].IsLocked);
  EXPECT_EQ(File("LevelData.corrupt"), "{\"array\":[{\"Key\":\"10\",");
}

TEST_F(LevelProgressTest, TheTimerShowsFourCharactersOfTheShortestForm) {
  // The text is cut, not rounded: 9.999 gives "9.99" where rounding would give 10. The cut may
  // leave a bare point, as in "120.", and short values are not padded.
  struct Case {
    float seconds;
    const char* shown;
  } cases[] = {{45.25f, "45.2"}, {7.5f, "7.5"}, {120.75f, "120."},
               {60.0f, "60"},    {0.0f, "0"},   {9.999f, "9.99"}};
  for (const Case& c : cases) EXPECT_EQ(PreviewTimeLevel::Format(c.seconds), c.shown) << c.seconds;
}

TEST_F(LevelProgressTest, TheLastStepPastZeroEndsTheLevelInsteadOfTurningTheClockRound) {
  Managers();
  levels_->CurrentLevelIndex = 2;
  std::vector<float> times(10, 60.0f);
  times[2] = 0.37f;
  Level(times);
  // The first frame both starts the timer and counts down: 0.37 - 0.25 = 0.12.
  Steps(1, 0.25f);  // Start; 0.12 s left
  EXPECT_NEAR(timer_->targetTime, 0.12f, 1e-4f);
  EXPECT_FALSE(timer_->end);
  // 0.12 - 0.25 would be -0.13, but the clock must stop at exactly 0. Running out of time also
  // freezes the game, unlike reaching the finish, which leaves the time scale at 1.
  Steps(1, 0.25f);
  EXPECT_TRUE(timer_->end);
  EXPECT_EQ(timer_->targetTime, 0.0f);
  EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Title(), "TimeFinished_Text");
  EXPECT_FALSE(NextShown());
  EXPECT_EQ(timer_->TimeText.Get()->text(), "00:00");
}

TEST_F(LevelProgressTest, ATimeLimitOfZeroEndsOnTheFirstFrameAndAPausedClockStands) {
  Managers();
  // Index 11 is position 1 of map 2, so it picks the zero in times[1].
  levels_->CurrentLevelIndex = 11;
  std::vector<float> times(10, 30.0f);
  times[1] = 0.0f;
  Level(times);
  Steps();
  EXPECT_TRUE(timer_->end);
  EXPECT_EQ(Title(), "TimeFinished_Text");

  // Drops the level that has just ended. The managers survive the load, so levels_ is still valid
  // for the second level.
  platform::SceneManager::LoadScene("Level2");
  platform::Time::TimeScale(0.0f);  // the start panel holds the game
  levels_->CurrentLevelIndex = 0;
  Level();
  // With a time scale of 0 these 120 frames add no game time, so the full 60 seconds remain. The
  // 50 frames after it run at scale 1 and take 50 * 0.02 = 1 second, with a tolerance for float
  // rounding.
  Steps(120);
  EXPECT_EQ(timer_->targetTime, 60.0f);
  platform::Time::TimeScale(1.0f);
  Steps(50);
  EXPECT_NEAR(timer_->targetTime, 59.0f, 1e-3f);
}

TEST_F(LevelProgressTest, NextLevelMovesToTheNextEntryAndReloadsTheMap) {
  Managers();
  FinishLevel(1, 4);
  // Calls the handler directly instead of pressing the button. Index 4 moves to 5 within map 1,
  // and the event is the same one that RestartGamePlay() sends.
  complete_->NextLevelButtonClick();
  EXPECT_EQ(levels_->CurrentLevelIndex, 5);
  EXPECT_EQ(Sent("RestartGamePlay"), 1);
}

}  // namespace
}  // namespace TeamplateGame::test
