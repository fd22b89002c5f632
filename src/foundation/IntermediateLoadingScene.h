#pragma once
// Marks the root of the loading scene between two scenes; it carries nothing.
#include "platform/core/Component.h"

namespace TeamplateGame {

class IntermediateLoadingScene : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(IntermediateLoadingScene)
};

}  // namespace TeamplateGame
