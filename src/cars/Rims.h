#pragma once
// One wheel's rim styles: the direct children of its object, in child order, taken when the
// component wakes. A rim style index is a child position.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class Rims : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(Rims)

  std::vector<platform::Ref<platform::GameObject>> rimsObj;

  void Awake() override;
};

}  // namespace TeamplateGame
