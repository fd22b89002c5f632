#pragma once
// Moves the first of its object's children to a random place among its siblings.
#include "platform/core/Component.h"

namespace TeamplateGame {

class RandomSortElements : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(RandomSortElements)
  void Start() override;
};

}  // namespace TeamplateGame
