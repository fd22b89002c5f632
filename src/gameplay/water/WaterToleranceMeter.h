#pragma once
// The level's car-silhouette meter, beside the sinking gauge: the water line drawn at the
// car as depth / tolerance (amber from 0.6, red from 1), so the player sees the water climb
// the doors long before the car sinks. Once the sinking count runs it shows the seconds left
// with one decimal and pulses; afterwards it shows the count draining back.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class SinkingCar;

class WaterToleranceMeter : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(WaterToleranceMeter)

  static constexpr float kAmber = 0.6f;
  static constexpr float kRed = 1.0f;
  enum class Alert { Safe, Amber, Red };

  platform::Ref<platform::GameObject> car;               // empty: the level's player car
  platform::Ref<platform::ui::RectTransform> waterLine;  // stretched up from the silhouette's bottom
  platform::Ref<platform::ui::Image> water;              // tinted by the alert
  platform::Ref<platform::ui::Text> countdown;

  void LateUpdate() override;  // after the probes have counted this frame

  // Depth / tolerance at the car (0 until the car's tolerance is known).
  float Reading() const { return reading_; }
  Alert Level() const;
  std::optional<float> Tolerance() const { return tolerance_; }
  // Seconds left before the car sinks while the count runs or drains; none while it is 0.
  std::optional<float> SecondsLeft() const { return secondsLeft_; }
  bool Pulsing() const { return pulsing_; }

 private:
  platform::GameObject* Car() const;
  void Measure(platform::GameObject& car, float depth);
  void Show();

  platform::Ref<platform::GameObject> measured_;  // the car tolerance_ belongs to
  platform::Ref<SinkingCar> probe_;
  std::optional<float> tolerance_;
  float reading_ = 0.0f;
  std::optional<float> secondsLeft_;
  bool pulsing_ = false;
};

// "13.3": seconds with one decimal, as the meter and the garage preview show them.
std::string FormatSeconds(float seconds);

}  // namespace TeamplateGame
