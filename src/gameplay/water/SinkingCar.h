#pragma once
// The car's sinking probe (on its SinkProbe node). Only the local player's car counts; when
// it has sunk, its motion is cancelled and the sinking panel shows.
#include "gameplay/water/Sinking.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

namespace TeamplateGame {

class SinkingCar : public Sinking {
 public:
  TIDECROSS_CLONEABLE(SinkingCar)

  void Awake() override;
  void Update() override;

 private:
  platform::Ref<platform::Rigidbody> body_;
};

}  // namespace TeamplateGame
