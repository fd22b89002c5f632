/*
 * Activates one randomly picked panel on launches that ShouldPopUp accepts, such as counts 3 and
 * 6, and otherwise leaves the panels as they are.
 */
#include "foundation/PopUpManager.h"

#include "foundation/GameDataManager.h"
#include "platform/base/Log.h"
#include "platform/core/Random.h"

namespace TeamplateGame {

bool PopUpManager::ShouldPopUp() {
  const GameDataManager* launches = GameDataManager::Instance();
  return launches != nullptr && launches->GameLunched() % 3 == 0;
}

void PopUpManager::Start() {
  if (!ShouldPopUp()) return;
  if (panels.empty()) {
    platform::Log::Warning("PopUpManager on {}: a pop-up launch, but no panels are set", gameObject().Name());
    return;
  }
  // The empty check above must come first: with no panels there is no valid index to draw.
  const platform::Ref<platform::GameObject>& chosen =
      panels[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(panels.size())))];
  if (platform::GameObject* panel = chosen.Get()) panel->SetActive(true);
}

}  // namespace TeamplateGame
