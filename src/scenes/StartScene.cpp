#include "scenes/StartScene.h"

#include "foundation/GameDataManager.h"
#include "foundation/GameInstanceManager.h"
#include "foundation/PlayerManager.h"
#include "localization/LanguageManager.h"
#include "platform/core/GameObject.h"
#include "scenes/StartSplash.h"

namespace TeamplateGame {

void BuildStartScene(platform::Scene&) {
  platform::GameObject* root = platform::GameObject::Create(kPersistentRootName);
  root->AddComponent<GameInstanceManager>();
  // Creation order is start-up order: the launch counter comes first, since the managers
  // after it read it. The other managers join here in this order: settings, mixer, scenes,
  // play type, cars, levels, ads, analytics.
  root->AddComponent<GameDataManager>();
  root->AddComponent<PlayerManager>();
  // The language manager is a self-registering single instance with a root of its own.
  platform::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
  BuildStartSplash();
}

}  // namespace TeamplateGame
