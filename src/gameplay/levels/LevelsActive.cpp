/*
 * Switches each child on or off once, at Start: index 23 shows child 3, and without level records
 * child 0 is shown.
 */
#include "gameplay/levels/LevelsActive.h"

#include "gameplay/levels/LevelDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace TeamplateGame {

void LevelsActive::Start() {
  const LevelDataManager* levels = LevelDataManager::Instance();
  const int shown = levels ? levels->LevelPosition() : 0;
  const platform::Transform& self = transform();
  for (int i = 0; i < self.ChildCount(); ++i) self.GetChild(i)->gameObject().SetActive(i == shown);
}

}  // namespace TeamplateGame
