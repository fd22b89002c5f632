#pragma once
// The screen overlays of a car in water: ActivePanel shows one overlay picked at random while
// the car is in the water and not sinking, and hides them all otherwise.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class CheckEnterWater;
class SinkingCar;

class WaterPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(WaterPanel)

  std::vector<platform::Ref<platform::GameObject>> WaterPanelObj;
  platform::Ref<CheckEnterWater> checkEnterWater;
  platform::Ref<SinkingCar> sinkingCar;
  int currentPanel = 0;  // the overlay last shown

  void ActivePanel();
  void RemoveAllPanel();
};

}  // namespace TeamplateGame
