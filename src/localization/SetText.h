#pragma once
// Fills the plain text widget of its object from the TextManager table, keyed by the
// object's name, once at its first frame; it does not follow language changes.
#include "platform/core/Component.h"

namespace TeamplateGame {

class SetText : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(SetText)
  void Start() override;
};

}  // namespace TeamplateGame
