#pragma once
// Sits on the persistent root of "StartScene": its keep-first registration makes the root
// survive every scene load, and a second root (the first scene loaded again) destroys
// itself before any of its managers runs.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class GameInstanceManager : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(GameInstanceManager)

  // The registered root's manager, or null.
  static GameInstanceManager* Instance() { return instance.Get(); }

  void Awake() override { SetInstance(); }
  // Keep-first registration (see RegisterKeepFirst).
  void SetInstance();

 private:
  static inline platform::Ref<GameInstanceManager> instance;
};

}  // namespace TeamplateGame
