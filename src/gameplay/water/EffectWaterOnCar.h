#pragma once
// A water current, on a trigger: every physics step it pushes each car whose body colliders
// ("ColliderCar") overlap it with forceValue, a world-space force, once per car.
#include <glm/vec3.hpp>

#include "gameplay/water/OncePerStep.h"
#include "platform/core/Component.h"

namespace TeamplateGame {

class EffectWaterOnCar : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(EffectWaterOnCar)

  glm::vec3 forceValue{0.0f};  // newtons, world space

  void OnTriggerStay(platform::Collider& other) override;

 private:
  OncePerStep pushed_;
};

}  // namespace TeamplateGame
