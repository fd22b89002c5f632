/*
 * Rebuilds the list of rim styles from the object's direct children, discarding any earlier
 * entries.
 */
#include "cars/Rims.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace TeamplateGame {

void Rims::Awake() {
  rimsObj.clear();
  for (int i = 0; i < transform().ChildCount(); ++i)
    rimsObj.emplace_back(&transform().GetChild(i)->gameObject());
}

}  // namespace TeamplateGame
