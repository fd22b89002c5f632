/*
 * Exercises the static save and load calls against real files in the fixture's folder_, checking
 * both the values that come back and the exact JSON text on disk. Records go out through SaveData
 * or SaveDataArray and return through LoadData, LoadDataArray or TryLoad, where an empty result
 * stands for a record that could not be had. Failures are provoked with an injected storage fault,
 * hand-written bad text and a forked child killed in mid-save, and the first two are then looked
 * for in the captured log.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "GameLaunch.h"
#include "foundation/DefaultRecords.h"
#include "foundation/GameConstant.h"
#include "foundation/SaveDataManager.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/Storage.h"
#include "support/DataFolderTest.h"

namespace TeamplateGame {
namespace {

using CarData = GameData::CarData;

class SaveDataManagerTest : public DataFolderTest {};

// Values differ by index, so a round trip that swaps, drops or repeats cars shows up. Car 0 alone
// is unlocked; car 5 gets red 0.5, maxSpeed 185 and a wheel size of about 0.40.
std::vector<CarData> SixCars() {
  std::vector<CarData> cars;
  for (int i = 0; i < 6; ++i) {
    CarData car(6);
    car.index = i;
    car.name = "Car" + std::to_string(i);
    car.isLocked = i > 0;
    car.fullCarColor = {0.1f * i, 0.5f, 1.0f, 1.0f};
    car.maxSpeed = 180 + i;
    car.sizeWheelF = 0.35f + 0.01f * i;
    cars.push_back(car);
  }
  return cars;
}

TEST_F(SaveDataManagerTest, PathsJoinTheDataFolderAndRememberTheLastFile) {
  EXPECT_EQ(SaveDataManager::GetPath("PlayerData"), (folder_ / "PlayerData").string());
  // dataPath() takes no argument and reports the file of the latest operation, so the save has to
  // come before it is read.
  SaveDataManager::SaveData(DefaultRateData(), GameConstant::RateDataPath);
  EXPECT_EQ(SaveDataManager::dataPath(), (folder_ / "RateData").string());
  ASSERT_TRUE(SaveDataManager::LoadData<GameData::RateData>(GameConstant::RateDataPath));
  EXPECT_EQ(SaveDataManager::jsonString(), R"({"isRated":false,"isSkipRate":false})");
}

TEST_F(SaveDataManagerTest, CarArrayRoundTripsAndNeverHoldsCarsLength) {
  const std::vector<CarData> cars = SixCars();
  ASSERT_TRUE(SaveDataManager::SaveDataArray(cars, GameConstant::CarData));
  const std::string text = Read("CarData");
  // With a start position of 0, rfind can match only at the very beginning, so a result of 0 means
  // "starts with". The prefix fixes the wrapper key, the member order and the short number form,
  // such as 1 for 1.0f.
  EXPECT_EQ(text.rfind(R"({"array":[{"RoomName":"","fullCarColor":{"r":0,"g":0.5,"b":1,"a":1},)", 0), 0u)
      << text;
  EXPECT_EQ(text.find("carsLength"), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const auto loaded = SaveDataManager::LoadDataArray<CarData>(GameConstant::CarData);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ((*loaded)[i].name, cars[i].name);
    EXPECT_EQ((*loaded)[i].fullCarColor, cars[i].fullCarColor);
    // Compared for equality, not within a tolerance: a value such as 0.35f + 0.03f has to survive
    // the trip through decimal text unchanged.
    EXPECT_EQ((*loaded)[i].sizeWheelF, cars[i].sizeWheelF);
    EXPECT_EQ((*loaded)[i].isLocked, cars[i].isLocked);
  }
}

TEST_F(SaveDataManagerTest, LoadOrCreateWritesTheFreshLevelFileAndThenKeepsIt) {
  // Defaults are made and written only when TryLoad gives no value. An empty vector is still a
  // value, so it is returned as it is and the file is not replaced.
  auto loadOrCreate = [] {
    if (auto loaded = SaveDataManager::TryLoad<std::vector<GameData::LevelsData>>(GameConstant::LevelData))
      return *loaded;
    auto fresh = DefaultLevelsData();
    SaveDataManager::SaveDataArray(fresh, GameConstant::LevelData);
    return fresh;
  };
  EXPECT_EQ(loadOrCreate().size(), 30u);
  const std::string fresh = Read("LevelData");
  EXPECT_EQ(fresh.rfind(R"({"array":[{"Key":"10","IsLocked":false},{"Key":"11","IsLocked":true},)", 0), 0u);
  // Level 11 is unlocked here but locked in the defaults, so reading it back unlocked proves that
  // the stored text was used.
  Write("LevelData", R"({"array":[{"Key":"10","IsLocked":false},{"Key":"11","IsLocked":false}]})");
  const auto kept = loadOrCreate();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_FALSE(kept[1].IsLocked);
  // A wrapper without "array" is no array at all, not a damaged file.
  Write("LevelData", R"({"levels":[]})");
  EXPECT_TRUE(loadOrCreate().empty());
  EXPECT_FALSE(platform::Storage::Exists(folder_ / "LevelData.corrupt"));
}

TEST_F(SaveDataManagerTest, DeleteSaveDataKeepsTutorialAndLevelFiles) {
  const char* files[] = {"CarData",  "PlayerData",   "SettingData", "GameInfoData",
                         "RateData", "TutorialData", "LevelData"};
  for (const char* file : files) Write(file, "{}");
  SaveDataManager::DeleteSaveData();
  for (const char* file : files) {
    // Existence must equal this flag, so the loop catches a file wrongly left as well as one
    // wrongly removed. Five of the seven files go.
    const bool kept = std::string(file) == "TutorialData" || std::string(file) == "LevelData";
    EXPECT_EQ(platform::Storage::Exists(folder_ / file), kept) << file;
  }
}

TEST_F(SaveDataManagerTest, AFailedSaveLeavesThePreviousFileAndLogsTheError) {
  // A good record must be on disk first, or "unchanged after the failure" would prove nothing.
  ASSERT_TRUE(SaveDataManager::SaveData(DefaultPlayerData(), GameConstant::PlayerDataPath));
  const std::string before = Read("PlayerData");
  platform::LogCapture log;
  {
    // The fault lasts until the closing brace, so the read that follows works on ordinary storage.
    platform::ScopedStorageFaults faults({.failWriteAt = 1});
    EXPECT_FALSE(
        SaveDataManager::SaveData(GameData::PlayerData{"New", 1, 2, 3, 4}, GameConstant::PlayerDataPath));
  }
  EXPECT_EQ(Read("PlayerData"), before);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "Cannot save " + (folder_ / "PlayerData").string() + ": cannot write"));
}

TEST_F(SaveDataManagerTest, LoadOfAMissingOrDamagedFileIsLoggedAndEmpty) {
  platform::LogCapture log;
  EXPECT_FALSE(SaveDataManager::LoadData<GameData::PlayerData>("PlayerData"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot load " + (folder_ / "PlayerData").string()));
  // Valid JSON with a string where a number belongs: the parser accepts the text, and the failure
  // comes from reading the member.
  Write("PlayerData", R"({"coins":"many"})");
  EXPECT_FALSE(SaveDataManager::LoadData<GameData::PlayerData>("PlayerData"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "coins: expected a number, found string"));
  EXPECT_EQ(Read("PlayerData"), R"({"coins":"many"})") << "a plain load never moves the file";
}

TEST_F(SaveDataManagerTest, CloudSaveWritesTheRecordTextToTheLogOnly) {
  platform::LogCapture log;
  SaveDataManager::SaveCloudData(GameData::GameInfoData{.gameLunched = 4}, "https://example.invalid/save");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, R"({"gameLunched":4})"));
  EXPECT_FALSE(platform::Storage::Exists(folder_ / "GameInfoData"));
}

// A child saves ever newer car arrays and is killed at random moments: every load that
// follows gives a whole record, the one before or a later one, never a torn file.
TEST_F(SaveDataManagerTest, AKilledSaveLoopNeverLosesOrTearsTheRecord) {
  // getenv returns null for an unset variable, so the pointer is tested before a string is made
  // from it. Only the exact value 1 selects the long run.
  const char* longTests = std::getenv("TIDECROSS_LONG_TESTS");
  const int rounds = longTests && std::string(longTests) == "1" ? 2000 : 150;
  std::vector<CarData> cars = SixCars();
  // A complete record exists before the first fork, so a child killed before finishing any save
  // still leaves something to load.
  ASSERT_TRUE(SaveDataManager::SaveDataArray(cars, GameConstant::CarData));
  // The fixed seed repeats the same delays on each run, though where the kill lands still depends
  // on scheduling.
  std::mt19937 random(2024);
  int last = 0;
  for (int round = 0; round < rounds; ++round) {
    // The child reports each completed save on a pipe; every fourth round the parent waits for
    // one before its random delay, so a slow machine (or a sanitizer build) still makes progress.
    int done[2] = {-1, -1};
    // The pipe has to exist before the fork so that both processes inherit its ends.
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      // The loop has no exit, so the child runs none of the parent's code below. Starting from
      // last + 1 makes each save newer than anything loaded so far: with last at 40 it writes 41,
      // 42 and so on.
      for (int n = last + 1;; ++n) {
        // One number in all six cars lets the parent recognise a mixture of two saves by unequal
        // values.
        for (CarData& car : cars) car.maxTorque = n;
        // The byte is sent only after a successful save, so a parent that has read it knows a
        // newer record is in place. The negation and cast discard write's result without an
        // unused-result warning.
        if (SaveDataManager::SaveDataArray(cars, GameConstant::CarData)) (void)!::write(done[1], "s", 1);
      }
    }
    ::close(done[1]);
    char saved = 0;
    if (round % 4 == 0) {
      // Blocks until the first completed save. Because the parent closed its own write end, a
      // child that died early would make read return 0 and fail here instead of hanging.
      ASSERT_EQ(::read(done[0], &saved, 1), 1) << "round " << round;
    }
    ::usleep(std::uniform_int_distribution<unsigned>(0, 2000)(random));
    ::kill(child, SIGKILL);
    ::close(done[0]);
    int status = 0;
    // Reaps the child and makes sure it has ended before the parent loads the file.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const auto loaded = SaveDataManager::LoadDataArray<CarData>(GameConstant::CarData);
    ASSERT_TRUE(loaded) << "round " << round;
    ASSERT_EQ(loaded->size(), 6u) << "round " << round;
    const int n = loaded->front().maxTorque;
    for (const CarData& car : *loaded) ASSERT_EQ(car.maxTorque, n) << "round " << round;
    // Equality is allowed, since a child may be killed before it completes a save; a smaller
    // number would mean that a newer record was lost.
    ASSERT_GE(n, last) << "round " << round;
    last = n;
  }
  EXPECT_GT(last, 0) << "the child never completed a save";
}

}  // namespace
}  // namespace TeamplateGame
