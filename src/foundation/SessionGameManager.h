#pragma once
// Marks a scene's game-session object; it carries nothing.
#include "platform/core/Component.h"

namespace TeamplateGame {

class SessionGameManager : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(SessionGameManager)
};

}  // namespace TeamplateGame
