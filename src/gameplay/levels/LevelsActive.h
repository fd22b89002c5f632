#pragma once
// The parent of a map's ten level layouts, in level order: shows the layout of the level
// being played and hides the others.
#include "platform/core/Component.h"

namespace TeamplateGame {

class LevelsActive : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(LevelsActive)
  void Start() override;
};

}  // namespace TeamplateGame
