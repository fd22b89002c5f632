#pragma once
// The dashboard: the current car's speed (whole km/h, rounded down), gear (1..6), rev and
// heat gauges, read every frame.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class VehicleController;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace platform

namespace TeamplateGame {

class DisplayCarDashBorad : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(DisplayCarDashBorad)
  platform::Ref<platform::ui::Text> SpeeCarText, GearText;
  platform::Ref<platform::ui::Slider> RpmSlider, HeatSlider;

  float RPM = 0.0f, KMH = 0.0f;
  int direction = 1;
  int Gear = 1;
  bool changingGear = false, NGear = false;
  float engineHeat = 0.0f;
  bool ABS = false, ESP = false, Park = false, Headlights = false;
  int indicators = 0;

  void Start() override { InitUI(); }
  void Update() override;

  // The gauges' ranges: revs 0..(the car's maximum + 200), heat 0..100.
  void InitUI();
  // Reads this frame's values from the car.
  void GetValues(const platform::VehicleController& car);
  void SetUI();

 private:
  bool initialised_ = false;
};

}  // namespace TeamplateGame
