#pragma once
// Marks a chooser button with the language number it selects.
#include <cstdint>

#include "platform/core/Component.h"

namespace TeamplateGame {

class IndexLanguage : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(IndexLanguage)
  int32_t index = 0;
};

}  // namespace TeamplateGame
