#pragma once
// Lets gameplay code reach the level's control panels. Code that also runs outside the level
// scenes checks Instance() before touching a panel.
#include "foundation/SingleInstance.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class UIGamePlayReferenes : public SingleInstance<UIGamePlayReferenes> {
 public:
  TIDECROSS_CLONEABLE(UIGamePlayReferenes)
  platform::Ref<platform::GameObject> SettingPanel;           // also the pause screen
  platform::Ref<platform::GameObject> CarControlPanel;        // driving controls
  platform::Ref<platform::GameObject> CharacterControlPanel;  // on-foot controls
  platform::Ref<platform::GameObject> DrawRopePanel;          // the rope button
};

}  // namespace TeamplateGame
