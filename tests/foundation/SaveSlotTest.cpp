/*
 * Checks the slot that ties a file name to a function giving the default record and to an optional
 * check. Load returns a stored record that parses and passes the check; otherwise it writes the
 * defaults and returns them, after keeping an unusable file under a .corrupt name. Save and
 * CreateDefault replace the whole record. Most tests compare the file's text as well as the
 * result, since one could be right without the other.
 */
#include <gtest/gtest.h>

#include "foundation/DefaultRecords.h"
#include "foundation/SaveSlot.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFaults.h"
#include "support/DataFolderTest.h"
#include "support/TempFolder.h"

namespace TeamplateGame {
namespace {

using Player = GameData::PlayerData;

// Empty text accepts the record; other text rejects it and appears as the reason in the warning.
// Zero coins pass, -3 do not.
std::string NegativeCoins(const Player& player) { return player.coins < 0 ? "coins is negative" : ""; }

const SaveSlot<Player> kSlot{"PlayerData", DefaultPlayerData, NegativeCoins};
// The exact file text of DefaultPlayerData(), so a change to the defaults or to the member order
// has to be repeated here.
const char* kDefaultText = R"({"name":"Player","level":0,"age":0,"xp":0,"coins":100})";

class SaveSlotTest : public DataFolderTest {};

TEST_F(SaveSlotTest, AMissingFileGivesTheDefaultsWrittenAtOnce) {
  EXPECT_EQ(kSlot.Load(), DefaultPlayerData());
  EXPECT_EQ(Read("PlayerData"), kDefaultText);
}

TEST_F(SaveSlotTest, AStoredRecordIsLoadedAndTheFileLeftAlone) {
  const std::string stored = R"({"name":"Kept","coins":7,"extra":true})";
  Write("PlayerData", stored);
  EXPECT_EQ(kSlot.Load(), (Player{.name = "Kept", .coins = 7}))
      << "missing keys read as zero, unknown ones ignored";
  // Loading does not rewrite the file: the unknown member is still there and the absent ones have
  // not been added.
  EXPECT_EQ(Read("PlayerData"), stored);
}

TEST_F(SaveSlotTest, SaveWritesTheWholeRecordAndCreateDefaultReplacesIt) {
  EXPECT_TRUE(kSlot.Save(Player{.name = "Ann", .level = 3, .age = 30, .xp = 4, .coins = 5}));
  EXPECT_EQ(Read("PlayerData"), R"({"name":"Ann","level":3,"age":30,"xp":4,"coins":5})");
  EXPECT_EQ(kSlot.CreateDefault(), DefaultPlayerData());
  EXPECT_EQ(Read("PlayerData"), kDefaultText);
}

TEST_F(SaveSlotTest, UnusableFilesAreKeptAsideAndDefaultsTakeOver) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"not JSON", "coins=5", ""},
      {"wrong type", R"({"coins":"five"})", "coins"},
      {"rejected by the slot's check", R"({"name":"Ann","coins":-3})", "coins is negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("PlayerData", c.bytes);
    // Created anew for each case, so a warning from an earlier round cannot satisfy the checks
    // below.
    platform::LogCapture log;
    EXPECT_EQ(kSlot.Load(), DefaultPlayerData());
    EXPECT_EQ(Read("PlayerData"), kDefaultText);
    // The copy holds the bytes as written. From the second round on, this also shows that an
    // earlier .corrupt file gives way to the newer one.
    EXPECT_EQ(Read("PlayerData.corrupt"), c.bytes);
    const std::string warning = "Save file " + (folder_ / "PlayerData").string() + " is damaged (";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, warning)) << warning;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, c.reason));
  }
}

TEST_F(SaveSlotTest, ASlotWithoutACheckTakesEveryRecordThatParses) {
  // Without the third argument no check runs, so the -3 that kSlot would reject comes back as
  // stored.
  const SaveSlot<Player> unchecked{"PlayerData", DefaultPlayerData};
  Write("PlayerData", R"({"coins":-3})");
  EXPECT_EQ(unchecked.Load().coins, -3);
  EXPECT_FALSE(platform::Storage::Exists(folder_ / "PlayerData.corrupt"));
}

TEST_F(SaveSlotTest, AFailedSaveIsReportedAndKeepsThePreviousFile) {
  Write("PlayerData", kDefaultText);
  platform::LogCapture log;
  {
    // Ends with this block, before the file is read back.
    platform::ScopedStorageFaults faults({.failWriteAt = 1});
    EXPECT_FALSE(kSlot.Save(Player{.name = "Lost"}));
  }
  EXPECT_EQ(Read("PlayerData"), kDefaultText);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot save "));
}

TEST_F(SaveSlotTest, AnArraySlotUsesTheWrapper) {
  const SaveSlot<std::vector<GameData::LevelsData>> levels{"LevelData", DefaultLevelsData};
  EXPECT_EQ(levels.Load().size(), 30u);
  EXPECT_EQ(Read("LevelData").rfind(R"({"array":[{"Key":"10","IsLocked":false},)", 0), 0u);
  // One level against the 30 defaults, so the result tells the stored file from a fallback.
  Write("LevelData", R"({"array":[{"Key":"10","IsLocked":false}]})");
  EXPECT_EQ(levels.Load(), (std::vector<GameData::LevelsData>{{"10", false}}));
}

}  // namespace
}  // namespace TeamplateGame
