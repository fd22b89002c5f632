#pragma once
// The swatch grid of the paint page: holds the colour picked last.
#include "foundation/Color.h"
#include "platform/core/Component.h"

namespace TeamplateGame {

class ColorsPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(ColorsPanel)

  Color selectedColor;
  Color SelectedColor() const { return selectedColor; }
  void SelectedColor(Color color) { selectedColor = color; }
};

}  // namespace TeamplateGame
