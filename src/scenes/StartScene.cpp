#include "scenes/StartScene.h"

#include "cars/CarDataManager.h"
#include "foundation/GameDataManager.h"
#include "foundation/GameInstanceManager.h"
#include "foundation/GameSettingManager.h"
#include "foundation/PlayTypeManager.h"
#include "foundation/PlayerManager.h"
#include "foundation/ScenesManager.h"
#include "foundation/SoundMixerManger.h"
#include "foundation/SoundSystemManager.h"
#include "gameplay/LevelsCarHook.h"
#include "gameplay/levels/LevelDataManager.h"
#include "gameplay/water/WaterCarHook.h"
#include "localization/LanguageManager.h"
#include "platform/core/GameObject.h"
#include "scenes/CarTemplates.h"
#include "scenes/DialogRoots.h"
#include "scenes/StartSplash.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {

void BuildStartScene(platform::Scene&) {
  platform::GameObject* root = platform::GameObject::Create(kPersistentRootName);
  root->AddComponent<GameInstanceManager>();
  // Creation order is start-up order: the launch counter comes first, since the managers
  // after it read it.
  root->AddComponent<GameDataManager>();
  root->AddComponent<PlayerManager>();
  root->AddComponent<GameSettingManager>();
  root->AddComponent<SoundMixerManger>();
  root->AddComponent<SoundSystemManager>();
  root->AddComponent<ScenesManager>();  // reads the launch counter for the first scene
  root->AddComponent<PlayTypeManager>();
  RegisterCarTemplates();
  RegisterWaterCarHook();
  RegisterLevelsCarHook();
  root->AddComponent<CarDataManager>();
  root->AddComponent<LevelDataManager>();
  root->AddComponent<AdsManager>();
  root->AddComponent<AnalyticsManager>();  // last
  // The language manager is a self-registering single instance with a root of its own.
  platform::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
  BuildDialogRoots();
  BuildStartSplash();
}

}  // namespace TeamplateGame
