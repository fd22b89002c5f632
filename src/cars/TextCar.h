#pragma once
// The car's text places, one text widget each, by place: 0 front glass, 1 back glass, 2 hood,
// 3 roof, 4 trunk, 5 right door, 6 left door.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class TextCar : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(TextCar)
  static constexpr int kPlaces = 7;

  std::array<platform::Ref<platform::ui::Text>, kPlaces> textsCar;
};

}  // namespace TeamplateGame
