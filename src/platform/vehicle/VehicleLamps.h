#pragma once
// Lights a car's lamps from its vehicle controller every frame: each lamp mesh glows in its
// lit colour while its role's state is on (head and high beam, the indicators' blink, brake,
// reverse), and the low- and high-beam objects (spot lights) are shown with their beams.
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class MeshRenderer;
class VehicleController;

enum class LampRole { Head, High, IndicatorLeft, IndicatorRight, Brake, Reverse };

class VehicleLamps : public Component {
 public:
  TIDECROSS_CLONEABLE(VehicleLamps)

  static constexpr float kGlow = 2.5f;  // a lamp without a glow of its own glows this times its colour

  struct Lamp {
    Ref<MeshRenderer> renderer;
    LampRole role = LampRole::Head;
    glm::vec4 litColor{0.0f};  // taken from the lamp's material when the component wakes
  };
  std::vector<Lamp> lamps;
  std::vector<Ref<GameObject>> lowBeams;
  std::vector<Ref<GameObject>> highBeams;

  // Whether a lamp of `role` is lit in the controller's present state.
  static bool Lit(const VehicleController& controller, LampRole role);

  void Awake() override;
  void LateUpdate() override;

 private:
  std::vector<int> shown_;  // per lamp: -1 unknown, 0 dark, 1 lit (materials are written on change only)
};

}  // namespace platform
