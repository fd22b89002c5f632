#pragma once
// On every car: the point where the driver gets out, and where a character that sank is put back.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class CarPointsReference : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(CarPointsReference)
  platform::Ref<platform::GameObject> GetOutTransform;
};

}  // namespace TeamplateGame
