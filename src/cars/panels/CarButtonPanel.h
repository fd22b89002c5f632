#pragma once
// The garage's light and effect buttons: headlights, hazard lights, the wheel-smoke preview and
// the exhaust-flame preview. Each button toggles what the live car shows now, so a car switched
// in (lights off, previews off) never needs a press that only catches a stale flag up.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class CarButtonPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(CarButtonPanel)

  platform::Ref<platform::ui::Button> headLightsButton, flisherButton, smokeButton, flameButton;
  bool isOn = false;         // headlights
  bool flisherIsOn = false;  // hazard lights
  bool smoke = false;        // wheel-smoke preview
  bool flame = false;        // exhaust-flame preview

  void Start() override;

  void HeadLights();
  void FlisherLights();
  void ShowSmoke();
  void ShowFlame();

 private:
  // The four flags from the live car and the car manager.
  void ReadState();
};

}  // namespace TeamplateGame
