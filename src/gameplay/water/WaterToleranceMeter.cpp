#include "gameplay/water/WaterToleranceMeter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "gameplay/GamePlayManager.h"
#include "gameplay/water/SinkingCar.h"
#include "gameplay/water/WaterTolerance.h"
#include "platform/core/Time.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame {

namespace {

constexpr float kSettledSpeed = 0.2f;  // km/h: slower than this a car stands at rest

const glm::vec4 kCalm{0.35f, 0.7f, 1.0f, 0.85f};
const glm::vec4 kAmberColor{1.0f, 0.72f, 0.1f, 0.9f};
const glm::vec4 kRedColor{0.95f, 0.18f, 0.12f, 0.95f};

}  // namespace

std::string FormatSeconds(float seconds) { return fmt::format("{:.1f}", std::max(0.0f, seconds)); }

platform::GameObject* WaterToleranceMeter::Car() const {
  if (platform::GameObject* chosen = car.Get()) return chosen;
  return GamePlayManager::PlayerCar();
}

WaterToleranceMeter::Alert WaterToleranceMeter::Level() const {
  if (reading_ >= kRed) return Alert::Red;
  return reading_ >= kAmber ? Alert::Amber : Alert::Safe;
}

// The tolerance is read while the car stands still on dry ground, so it follows the car as it
// settles on its springs; in water (the riverbed under it, the car lifted) it is kept. A car
// that never stood on dry ground takes its first reading.
void WaterToleranceMeter::Measure(platform::GameObject& target, float depth) {
  if (measured_.Get() != &target) {
    measured_ = &target;
    probe_ = target.GetComponentInChildren<SinkingCar>(true);
    tolerance_.reset();
  }
  if (tolerance_ && depth > 0.0f) return;
  const auto* controller = target.GetComponent<platform::VehicleController>();
  if (controller && controller->Speed() > kSettledSpeed) return;
  if (const std::optional<float> t = WaterTolerance::Measure(target); t && *t > 0.0f) tolerance_ = t;
}

void WaterToleranceMeter::LateUpdate() {
  platform::GameObject* target = Car();
  reading_ = 0.0f;
  secondsLeft_.reset();
  pulsing_ = false;
  if (target) {
    const float depth = WaterTolerance::DepthAt(*target);
    Measure(*target, depth);
    if (tolerance_) reading_ = depth / *tolerance_;
    if (const SinkingCar* probe = probe_.Get()) {
      const float left = (float(probe->timeSinking) - probe->timeCout) / probe->referenceRate;
      if (probe->SunkFrame() == platform::Time::FrameCount()) {
        secondsLeft_ = 0.0f;  // sunk this frame: the count has just been reset
      } else if (probe->timeCout > 0.0f) {
        secondsLeft_ = std::max(0.0f, left);
        pulsing_ = probe->IsSinkingInWater;
      }
    }
  }
  Show();
}

void WaterToleranceMeter::Show() {
  if (platform::ui::RectTransform* line = waterLine.Get()) {
    const float level = std::clamp(reading_, 0.0f, 1.0f);
    line->anchorMin = {0.0f, 1.0f - level};
    line->anchorMax = {1.0f, 1.0f};
    line->sizeDelta = glm::vec2(0.0f);
  }
  if (platform::ui::Image* image = water.Get())
    image->color = Level() == Alert::Red ? kRedColor : Level() == Alert::Amber ? kAmberColor : kCalm;
  if (platform::ui::Text* text = countdown.Get()) {
    text->gameObject().SetActive(secondsLeft_.has_value());
    if (secondsLeft_) text->text(FormatSeconds(*secondsLeft_));
  }
  if (auto* rect = gameObject().GetComponent<platform::ui::RectTransform>()) {
    // Four beats a second while the count runs.
    const double t = platform::Time::Now();
    rect->drawScale = pulsing_ ? 1.0f + 0.08f * float(std::sin(t * 8.0 * 3.14159265)) : 1.0f;
  }
}

}  // namespace TeamplateGame
