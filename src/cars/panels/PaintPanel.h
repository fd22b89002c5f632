#pragma once
// The paint page: a colour (swatch or picker) goes to the chosen part (body, glass, headlights,
// wheel smoke), the shine slider sets the body's gloss and the texture buttons its livery.
// Shown, it takes the live car's values without raising its handlers; hidden, it saves.
#include <array>
#include <vector>

#include "foundation/Color.h"
#include "foundation/TimeDuration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Slider.h"

namespace TeamplateGame {

class ColorsPanel;

enum class ColorPart { FullBody = 0, Glass = 1, HeadLight = 2, SmokeColor = 3 };

class PaintPanel : public TimeDuration {
 public:
  TIDECROSS_CLONEABLE(PaintPanel)

  platform::Ref<ColorsPanel> colorsPanel;
  platform::Ref<platform::ui::Slider> reflectionSlider;
  ColorPart colorPart = ColorPart::FullBody;
  platform::Ref<platform::ui::ColorPicker> colorPicker;
  std::array<platform::Ref<platform::ui::Button>, 4> partButtons;   // by ColorPart
  std::vector<platform::Ref<platform::ui::Button>> textureButtons;  // body texture 0, 1, ...

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Applies the grid's selection to the chosen part.
  void SetColor();
  void SetTexture(int index);
  void ReflectionSlider();
  void SetPartColorType(ColorPart value);
  // The chosen part's colour in the current record.
  Color PartColor() const;

 private:
  void ShowValues();
  // The livery buttons show the live car's pictures.
  void ShowLiveries();
  int clickedId_ = 0;
};

}  // namespace TeamplateGame
