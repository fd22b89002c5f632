#pragma once
// Sits on the persistent root of "StartScene": its keep-first registration makes the root
// survive every scene load, and a second root (the first scene loaded again) destroys
// itself before any of its managers runs.
#include "foundation/KeepFirst.h"

namespace TeamplateGame {

class GameInstanceManager : public KeepFirst<GameInstanceManager> {
 public:
  TIDECROSS_CLONEABLE(GameInstanceManager)
};

}  // namespace TeamplateGame
