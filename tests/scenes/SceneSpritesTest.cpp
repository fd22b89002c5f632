// The loading scene's map card: which map stands for each scene, and that its picture exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/ScenesManager.h"
#include "platform/core/Application.h"
#include "scenes/SceneSprites.h"

namespace TeamplateGame {
namespace {

// Both game play scenes share the full map's card, while the lobbies, the home scene and an empty
// scene name give an empty string, which means no card.
TEST(MapCardOf, EachSceneShowsItsMapsCardOrNone) {
  const struct {
    const char* scene;
    const char* card;
  } cases[] = {
      {"Level1", "Level1"},        {"Level3", "Level3"},
      {"FullMap", "FullMap"},      {"GamePlay", "FullMap"},
      {"SyncGamePlay", "FullMap"}, {"SyncLobby", ""},
      {"NoneSyncLobby", ""},       {"Lobby", ""},
      {"HomeScene", ""},           {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MapCardOf(c.scene), c.card) << c.scene;
}

TEST(MapCardOf, EveryPlayableSceneHasItsCardInTheContent) {
  // The scenes come from ScenesManager, so one added there is checked without a change here.
  for (const std::string& scene : ScenesManager::OnlineScenes()) {
    const std::string card = MapCardOf(scene);
    // Stops here on an empty card, which would otherwise look for a file named just ".jpg".
    ASSERT_FALSE(card.empty()) << scene;
    EXPECT_TRUE(
        std::filesystem::exists(platform::Application::ContentPath() + "/sprites/Maps/" + card + ".jpg"))
        << scene << " shows the card of " << card;
  }
}

}  // namespace
}  // namespace TeamplateGame
