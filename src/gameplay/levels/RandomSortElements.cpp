/*
 * Draws one random sibling index at Start for the first child, and returns early when there are no
 * children.
 */
#include "gameplay/levels/RandomSortElements.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace TeamplateGame {

void RandomSortElements::Start() {
  const int count = transform().ChildCount();
  if (count == 0) return;
  transform().GetChild(0)->SetSiblingIndex(platform::Random::Range(0, count));
}

}  // namespace TeamplateGame
