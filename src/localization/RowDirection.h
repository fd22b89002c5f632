#pragma once
// Lays its object's row out in the reading direction: for Arabic and Urdu the children run
// in reverse order (a setting's name at the right edge, its control on its left). Follows
// every change of language while it exists.
#include "platform/core/Component.h"

namespace TeamplateGame {

class RowDirection : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(RowDirection)
  RowDirection() = default;
  // A copy subscribes on its own when it wakes.
  RowDirection(const RowDirection& other) : Component(other) {}

  void Awake() override;
  void OnDestroy() override;

  // Reverses the children when the current language's direction differs from the last laid.
  void Apply();
  bool RightToLeft() const { return rightToLeft_; }

 private:
  bool rightToLeft_ = false;  // the order the children are in now
  int subscription_ = 0;
};

}  // namespace TeamplateGame
