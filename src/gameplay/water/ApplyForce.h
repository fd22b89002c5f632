#pragma once
// A push zone, on a trigger: every physics step it pushes each body overlapping it along the
// world's forward (-Z) with kick_power newtons, once per body.
#include "gameplay/water/OncePerStep.h"
#include "platform/core/Component.h"

namespace TeamplateGame {

class ApplyForce : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(ApplyForce)

  float kick_power = 0.0f;  // newtons

  void OnTriggerStay(platform::Collider& other) override;

 private:
  OncePerStep pushed_;
};

}  // namespace TeamplateGame
