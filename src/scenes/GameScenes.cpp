/*
 * Holds one table that pairs scene names with the routines that build them, and passes it entry by
 * entry to the scene manager. Builders that finish in a single call are wrapped to fit the routine
 * form that the step-by-step ones return directly.
 */
#include "scenes/GameScenes.h"

#include "foundation/GameConstant.h"
#include "scenes/AdTestScene.h"
#include "scenes/HomeScene.h"
#include "scenes/IntermediateLoadingSceneBuilder.h"
#include "scenes/LevelScene.h"
#include "scenes/LobbyScenes.h"
#include "scenes/SelectLanguagesScene.h"
#include "scenes/StartScene.h"
#include "scenes/WordsGallery.h"

namespace TeamplateGame {

namespace {

// A builder that runs in one go, as a step-by-step one.
platform::SceneBuilder InOneGo(void (*build)(platform::Scene&)) {
  // A coroutine lambda reads its capture through the lambda object, so the builder must outlive
  // the routine it started. The build runs in one resume, without a pause.
  return [build](platform::Scene& scene) -> platform::Routine {
    build(scene);
    co_return;
  };
}

}  // namespace

const std::vector<GameScene>& GameScenes() {
  // Filled on the first call and kept until the program ends, so the returned reference stays
  // valid. The lambdas bind a map name: GamePlay and SyncGamePlay are scenes of their own but
  // build the same map as FullMap.
  static const std::vector<GameScene> scenes{
      {std::string(GameConstant::StartScene), InOneGo(BuildStartScene)},
      {std::string(GameConstant::SetLanguageScene), BuildSelectLanguagesScene},
      {std::string(GameConstant::HomeScene), BuildHomeScene},
      {std::string(GameConstant::IntermediateScene), BuildIntermediateLoadingScene},
      {"Level1", [](platform::Scene& scene) { return BuildLevelScene(scene, "Level1"); }},
      {"Level2", [](platform::Scene& scene) { return BuildLevelScene(scene, "Level2"); }},
      {"Level3", [](platform::Scene& scene) { return BuildLevelScene(scene, "Level3"); }},
      {"FullMap", [](platform::Scene& scene) { return BuildLevelScene(scene, "FullMap"); }},
      // The online game scenes: the full map, shared by a room.
      {"GamePlay", [](platform::Scene& scene) { return BuildLevelScene(scene, "FullMap"); }},
      {"SyncGamePlay", [](platform::Scene& scene) { return BuildLevelScene(scene, "FullMap"); }},
      {"SyncLobby", InOneGo(BuildSyncLobbyScene)},
      {"NoneSyncLobby", InOneGo(BuildNoneSyncLobbyScene)},
      {"Lobby", InOneGo(BuildMainLobbyScene)},
      {kWordsGalleryScene, InOneGo(BuildWordsGallery)},  // developers only
      {kAdTestScene, InOneGo(BuildAdTestScene)},         // developers only
  };
  return scenes;
}

void AddGameScenesToBuild() {
  for (const GameScene& scene : GameScenes()) platform::SceneManager::AddToBuild(scene.name, scene.build);
}

}  // namespace TeamplateGame
