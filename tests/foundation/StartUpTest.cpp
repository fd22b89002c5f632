/*
 * Runs the game's start-up against real save files and checks the launch counter, the player data
 * and the root object that carries the managers. Each test may write files first, then calls
 * Launch, then compares the managers' values with the exact bytes on disk. Launching the same
 * GameLaunch again reuses its files, which is how a second or third run is played. The counter
 * decides whether a generated player name is drawn anew, so the two files are tested together.
 */
#include <gtest/gtest.h>

#include <limits>
#include <regex>

#include "GameLaunch.h"
#include "foundation/GameDataManager.h"
#include "foundation/GameInstanceManager.h"
#include "foundation/PlayerManager.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/storage/Storage.h"

namespace TeamplateGame {
namespace {

// The number runs from 0 to 999 without leading zeros: Player0 and Player42 match, Player007 and
// Player1000 do not. The other fields must hold their defaults, and since the whole file is
// matched, key order and the lack of spaces count too.
const std::regex kPlayerFile(
    R"re(\{"name":"Player(0|[1-9][0-9]{0,2})","level":0,"age":0,"xp":0,"coins":100\})re");

TEST(StartUpTest, FirstSecondAndThirdLaunch) {
  GameLaunch game;
  // Fixed seeds make the drawn names repeatable, and a different seed per launch makes a fresh
  // draw visible as a changed name.
  platform::Random::Seed(1);
  game.Launch();
  EXPECT_EQ(GameDataManager::Instance()->GameLunched(), 1);
  EXPECT_EQ(game.Read("GameInfoData"), R"({"gameLunched":1})");
  const std::string firstName = PlayerManager::Instance()->Name();
  EXPECT_TRUE(std::regex_match(game.Read("PlayerData"), kPlayerFile)) << game.Read("PlayerData");
  // The quotes keep a short name such as Player1 from matching inside Player12.
  EXPECT_NE(game.Read("PlayerData").find("\"" + firstName + "\""), std::string::npos);

  platform::Random::Seed(2);
  game.Launch();
  EXPECT_EQ(GameDataManager::Instance()->GameLunched(), 2);
  EXPECT_EQ(game.Read("GameInfoData"), R"({"gameLunched":2})");
  const std::string secondName = PlayerManager::Instance()->Name();
  EXPECT_NE(secondName, firstName) << "the second launch draws a new name";
  EXPECT_TRUE(std::regex_match(game.Read("PlayerData"), kPlayerFile));

  platform::Random::Seed(3);
  // The seed has changed again, so an equal name below means that nothing was drawn.
  game.Launch();
  EXPECT_EQ(GameDataManager::Instance()->GameLunched(), 3);
  EXPECT_EQ(game.Read("GameInfoData"), R"({"gameLunched":3})");
  EXPECT_EQ(PlayerManager::Instance()->Name(), secondName) << "from the third launch the name stays";
}

TEST(StartUpTest, FirstLaunchWritesTheCounterAsZeroThenOne) {
  GameLaunch game;
  platform::LogCapture log;
  {
    // The second write of the run is the counter's second: let it fail and look at the first.
    platform::ScopedStorageFaults faults({.failWriteAt = 2});
    game.Launch();
  }
  // The failed second write left the first one whole: a new counter is stored as 0 before it is
  // raised to 1.
  EXPECT_EQ(game.Read("GameInfoData"), R"({"gameLunched":0})");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot save " + game.File("GameInfoData").string()));
  EXPECT_EQ(GameDataManager::Instance()->GameLunched(), 1) << "a failed save does not stop start-up";
  EXPECT_TRUE(PlayerManager::Instance());
}

TEST(StartUpTest, ACounterOfSevenYieldsEight) {
  GameLaunch game;
  game.Write("GameInfoData", R"({"gameLunched":7})");
  game.Write("PlayerData", R"({"name":"Kept","level":4,"age":30,"xp":12,"coins":55})");
  game.Launch();
  EXPECT_EQ(GameDataManager::Instance()->GameLunched(), 8);
  EXPECT_EQ(game.Read("GameInfoData"), R"({"gameLunched":8})");
  EXPECT_EQ(PlayerManager::Instance()->playerData, (GameData::PlayerData{"Kept", 4, 30, 12, 55}));
  EXPECT_EQ(game.Read("PlayerData"), R"({"name":"Kept","level":4,"age":30,"xp":12,"coins":55})");
}

TEST(StartUpTest, PlayerPropertiesChangeTheFileOnlyOnSave) {
  GameLaunch game;
  // A stored 5 makes this the sixth launch, past those that may rename the player. There is no
  // player file yet, so the data starts from the defaults.
  game.Write("GameInfoData", R"({"gameLunched":5})");
  game.Launch();
  const std::string before = game.Read("PlayerData");
  PlayerManager& player = *PlayerManager::Instance();
  player.Coins(999);
  player.Name("Renamed");
  player.Level(3);
  // The setters change only the data in memory; nothing reaches the disk before SaveData.
  EXPECT_EQ(game.Read("PlayerData"), before);
  player.SaveData();
  EXPECT_EQ(game.Read("PlayerData"), R"({"name":"Renamed","level":3,"age":0,"xp":0,"coins":999})");
}

TEST(StartUpTest, RootSurvivesLoadsAndASecondRootDestroysItselfBeforeAnyManagerRuns) {
  GameLaunch game;
  game.Launch();
  GameInstanceManager* first = GameInstanceManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().GetScene(), &platform::SceneManager::KeepAliveScene());
  // The start scene brings a root of its own, so loading it again puts a second one beside the
  // kept root.
  platform::SceneManager::LoadScene("StartScene");
  game.Engine().Step(1.0f / 60.0f);
  EXPECT_EQ(GameInstanceManager::Instance(), first);
  // One of each type shows that the second root went together with its managers.
  EXPECT_EQ(platform::FindObjectsOfType<GameDataManager>().size(), 1u);
  EXPECT_EQ(platform::FindObjectsOfType<GameInstanceManager>().size(), 1u);
  EXPECT_EQ(GameDataManager::Instance()->GameLunched(), 1);
  EXPECT_EQ(game.Read("GameInfoData"), R"({"gameLunched":1})") << "the second root must not count a launch";
}

TEST(StartUpTest, DamagedSaveFilesAreKeptAsideAndDefaultsTakeOver) {
  struct Case {
    std::string name;
    std::string bytes;  // empty with folder set: a folder stands where the file should be
    bool folder = false;
  };
  const Case cases[] = {
      {"empty", ""},
      {"truncated", R"({"gameLunched":4)"},
      {"not JSON", "gameLunched=4"},
      {"binary", std::string("\x00\xff\x13\x37\x00{", 6)},
      {"wrong types", R"({"gameLunched":"four","name":4})"},
      {"not an object", R"([4])"},
      {"over 1 MiB", R"({"gameLunched":4,"pad":")" + std::string(1 << 20, 'x') + "\"}"},
      {"a folder", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameLaunch game;
    for (const char* file : {"GameInfoData", "PlayerData"}) {
      if (c.folder)
        std::filesystem::create_directories(game.File(file) / "inner");
      else
        game.Write(file, c.bytes);
    }
    // A copy from earlier damage is already in place, and the new one must replace it, even when
    // the new one is a folder.
    game.Write("GameInfoData.corrupt", "an older damaged copy");
    platform::LogCapture log;
    game.Launch();

    // The damaged counter counts as 0, so this launch is the first, whatever number the file
    // seemed to hold.
    EXPECT_EQ(GameDataManager::Instance()->GameLunched(), 1);
    EXPECT_EQ(game.Read("GameInfoData"), R"({"gameLunched":1})");
    EXPECT_TRUE(std::regex_match(game.Read("PlayerData"), kPlayerFile)) << game.Read("PlayerData");
    for (const char* file : {"GameInfoData", "PlayerData"}) {
      const std::string path = game.File(file).string();
      EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Save file " + path + " is damaged")) << file;
      if (c.folder)
        EXPECT_TRUE(std::filesystem::is_directory(path + ".corrupt")) << file;
      else
        EXPECT_EQ(game.Read(std::string(file) + ".corrupt"), c.bytes) << file;
    }
  }
}

TEST(StartUpTest, ARootAddedLaterIsDestroyedAtOnce) {
  GameLaunch game;
  game.Launch();
  platform::GameObject* second = platform::GameObject::Create("SecondRoot");
  // The Ref shows the destruction without touching the object; `second` must not be used after the
  // AddComponent below.
  platform::Ref<platform::GameObject> secondRef = second->GetRef();
  second->AddComponent<GameInstanceManager>();
  EXPECT_FALSE(secondRef) << "keep-first destroys the newcomer immediately, not at the end of the frame";
  EXPECT_NE(GameInstanceManager::Instance(), nullptr);
}

TEST(StartUpTest, TheCounterStopsAtItsLargestValue) {
  GameLaunch game;
  const std::string largest = std::to_string(std::numeric_limits<int32_t>::max());
  // Starting one below the limit, the first launch reaches 2147483647. The second has to stay
  // there, since one more would overflow the signed 32-bit counter.
  game.Write("GameInfoData",
             R"({"gameLunched":)" + std::to_string(std::numeric_limits<int32_t>::max() - 1) + "}");
  game.Launch();
  EXPECT_EQ(game.Read("GameInfoData"), R"({"gameLunched":)" + largest + "}");
  game.Launch();
  EXPECT_EQ(GameDataManager::Instance()->GameLunched(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(game.Read("GameInfoData"), R"({"gameLunched":)" + largest + "}");
}

TEST(StartUpTest, ANegativeCounterIsADamagedFile) {
  GameLaunch game;
  // This is well-formed JSON of the right type, so it is the value that gets the file rejected.
  // Counting then restarts from 0 and gives 1, not -4.
  game.Write("GameInfoData", R"({"gameLunched":-5})");
  platform::LogCapture log;
  game.Launch();
  EXPECT_EQ(GameDataManager::Instance()->GameLunched(), 1);
  EXPECT_EQ(game.Read("GameInfoData"), R"({"gameLunched":1})");
  EXPECT_EQ(game.Read("GameInfoData.corrupt"), R"({"gameLunched":-5})");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "gameLunched is negative"));
}

TEST(StartUpTest, EarlyLaunchesRenameOnlyAGeneratedName) {
  // A rename needs both a launch numbered 1 or 2 and a name that is Player alone or with a number
  // from 0 to 999 without leading zeros. Player42 with a stored 2 is on its third launch and
  // stays; Player007, Player1000 and player12 do not have the generated form and stay as well.
  const struct {
    const char* stored;
    int32_t launchBefore;
    bool renamed;
  } cases[] = {
      {"Player", 0, true},    {"Player0", 1, true},    {"Player999", 1, true},   {"Player42", 2, false},
      {"Nadia", 0, false},    {"Nadia", 1, false},     {"Player1000", 1, false}, {"Player007", 1, false},
      {"player12", 1, false}, {"Player 12", 1, false}, {"", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.stored << "\" before launch " << c.launchBefore + 1);
    GameLaunch game;
    game.Write("GameInfoData", R"({"gameLunched":)" + std::to_string(c.launchBefore) + "}");
    const std::string stored =
        std::string(R"({"name":")") + c.stored + R"(","level":0,"age":0,"xp":0,"coins":100})";
    game.Write("PlayerData", stored);
    // The fixed seed keeps a draw from happening to repeat the stored name, which would fail the
    // inequality below.
    platform::Random::Seed(5);
    game.Launch();
    if (c.renamed) {
      EXPECT_TRUE(std::regex_match(game.Read("PlayerData"), kPlayerFile)) << game.Read("PlayerData");
      EXPECT_NE(PlayerManager::Instance()->Name(), c.stored);
    } else {
      EXPECT_EQ(PlayerManager::Instance()->Name(), c.stored);
      // For a kept name the file must be the same byte for byte, not just hold the same name.
      EXPECT_EQ(game.Read("PlayerData"), stored);
    }
  }
}

}  // namespace
}  // namespace TeamplateGame
