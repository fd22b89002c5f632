#pragma once
// The wheel page: size, width, track, camber, suspension travel, stiffness and damping of the
// front axle, the rear axle or both, with sliders in the live car's own limits. Shown, the
// sliders take the live car's limits and the record's values without raising their handlers;
// reset returns all seven quantities of both axles to their values at that moment. A tab
// switches to the wheel finish (WheelFinishPanel). Hidden, it saves.
#include <array>
#include <utility>

#include "foundation/GameData.h"
#include "foundation/TimeDuration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace TeamplateGame {

enum class WheelsPart { Front = 0, Back = 1, All = 3 };

class WheelsPanel : public TimeDuration {
 public:
  TIDECROSS_CLONEABLE(WheelsPanel)

  // The seven quantities, in slider order.
  enum Quantity { Size, Width, Track, Camber, Travel, Spring, Damper };
  static constexpr int kQuantities = 7;

  platform::Ref<platform::ui::Button> forntWheelButton, backWheelButton, allWheelButton, ResetButton;
  platform::Ref<platform::ui::Slider> sizeWheel, WidthWheel, trackWheel, camperWheel, suspentionDistanceWheel,
      suspentionSpringForceWheel, suspentionSpringDampWheel;
  // The geometry and finish tabs.
  platform::Ref<platform::ui::Button> geometryTabButton, finishTabButton;
  platform::Ref<platform::GameObject> geometryTab, finishTab;
  // Front and rear values when the page was shown, by Quantity.
  std::array<float, kQuantities> front{}, rear{};
  // Each slider's range, from the live car's limits when the page was shown.
  std::array<std::pair<float, float>, kQuantities> ranges{};
  WheelsPart wheelsPart = WheelsPart::All;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void FrontWheels() { ChooseAxle(WheelsPart::Front); }
  void BackWheels() { ChooseAxle(WheelsPart::Back); }
  void AlltWheels() { ChooseAxle(WheelsPart::All); }
  void ResetButtonClick() { ResetValues(); }
  void SizeWheelSlider() { Changed(Size); }
  void WidthWheelSlider() { Changed(Width); }
  void TrackWheeSlider() { Changed(Track); }
  void CamperWheeSlider() { Changed(Camber); }
  void SuspentionDistanceWheeSlider() { Changed(Travel); }
  void SuspentionSpringForcWheeSlider() { Changed(Spring); }
  void SuspentionSpringDampWheeSlider() { Changed(Damper); }

  // Takes the slider ranges from the live car's limits.
  void InitSliderValues();
  // Takes the record's front and rear values as the reset point.
  void SetInitValues();
  void ResetValues();
  void ShowFinish(bool finish);

  platform::ui::Slider* SliderOf(Quantity quantity) const;
  // A quantity of the current record on one axle.
  static float Read(const GameData::CarData& record, Quantity quantity, bool rearAxle);

 private:
  void ChooseAxle(WheelsPart part);
  void Changed(Quantity quantity);
  void Write(Quantity quantity, bool rearAxle, float value);
  // Every slider shows its range and the chosen axle's value (the front one for both axles),
  // silently.
  void ShowValues();
  // The chosen axle's button shows as chosen (not pressable).
  void ShowAxle();
};

}  // namespace TeamplateGame
