#pragma once
// The rising water of a level, on its Water node: every waitTime seconds of game time (a
// paused game holds) the water moves up by the level's entry of valueIncrease and the water
// gauge (0..1) fills by the same amount.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace TeamplateGame {

class IncreaseWater : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(IncreaseWater)

  // Raised once per level when the water gauge fills.
  static inline platform::Event<> Full;

  bool isIncreaseWater = false;
  float startTime = 0.0f;            // seconds before the first rise
  std::vector<float> valueIncrease;  // metres per step, one entry per level of the map
  float waitTime = 0.5f;             // seconds between rises
  int index = 0;                     // the level's place in its map (its index modulo 10)
  platform::Ref<platform::ui::Slider> WaterSlider;

  bool IsIncreaseWater() const { return isIncreaseWater; }
  void IsIncreaseWater(bool value) { isIncreaseWater = value; }
  // The level being played when no LevelDataManager says (a map opened on its own).
  void LevelIndex(int levelIndex) { levelIndex_ = levelIndex; }

  void Start() override;

 private:
  platform::Routine Rise();

  int levelIndex_ = 0;
};

}  // namespace TeamplateGame
