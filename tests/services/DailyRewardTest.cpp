/*
 * Checks the range of a daily reward draw and the path of a claim from the prize facility to the
 * player's coins and the saved file. The claim test fixes the local date, provides a desktop
 * facility with two coin prizes, and then puts the player manager and the reward component on one
 * object. A claim needs the facility in the engine, and without one it returns false.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/rewards/DesktopDailyRewards.h"
#include "services/rewards/DailyReward.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace TeamplateGame::test {
namespace {

TEST(DailyRewardTest, RewardExcludesItsUpperBound) {
  platform::test::HeadlessWorld world;
  // A fixed seed makes the 2000 draws the same in each run, so the check that all ten values from
  // 0 to 9 appear can't fail by chance.
  platform::Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(DailyReward::Reward(1, 2), 1);
    const int value = DailyReward::Reward(0, 10);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 10);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 10u) << "every value below the bound comes up";
}

TEST(DailyRewardTest, AClaimedCoinPrizeIsAddedToThePlayersCoinsAndSaved) {
  TempFolder folder;
  platform::test::HeadlessWorld world(platform::test::WorldOptions{.dataDir = folder.Path().string()});
  // The clock is set to one fixed moment, so both claims below fall on the same day.
  platform::LocalClock::Set(*platform::LocalClock::ParseLocal("2026-05-01T09:00:00"));
  world.engine().Provide<platform::rewards::DailyRewards>(
      std::make_unique<platform::rewards::DesktopDailyRewards>(
          std::vector<platform::rewards::Prize>{{"coins", 50}, {"coins", 75}}, folder / "DailyRewardData"));
  platform::SceneManager::AddToBuild("Home", [](platform::Scene&) {});
  platform::SceneManager::LoadScene("Home");
  platform::GameObject* root = platform::GameObject::Create("GameManagers");
  PlayerManager* player = root->AddComponent<PlayerManager>();
  auto* reward = root->AddComponent<DailyReward>();
  world.Step();
  const int before = player->Coins();
  ASSERT_TRUE(reward->RewardPalyer());
  // The first claim pays the first prize in the list, 50. The second is refused and leaves the
  // total at before + 50, not before + 125.
  EXPECT_EQ(player->Coins(), before + 50);
  EXPECT_NE(world.DataFile("PlayerData").find("\"coins\":" + std::to_string(before + 50)), std::string::npos);
  EXPECT_FALSE(reward->RewardPalyer()) << "one claim a day";
  EXPECT_EQ(player->Coins(), before + 50);
}

TEST(DailyRewardTest, WithoutAFacilityNothingIsClaimed) {
  platform::test::HeadlessWorld world;
  DailyReward reward;
  EXPECT_FALSE(reward.RewardPalyer());
  EXPECT_FALSE(DailyReward::Today());
}

}  // namespace
}  // namespace TeamplateGame::test
