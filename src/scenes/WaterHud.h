#pragma once
// The level's water interface, on the level canvas: the sinking gauge with the car-silhouette
// meter beside it, the water gauge, the character's air gauge, the two sinking panels and the
// rope button (registered as UIGamePlayReferenes' DrawRopePanel when there is one), and the
// achievement pop-up with the level's achievement bindings.
namespace platform {
class GameObject;
namespace ui {
class Slider;
}
}  // namespace platform

namespace TeamplateGame {

struct WaterHud {
  platform::ui::Slider* waterGauge = nullptr;  // for the map's rising water
  platform::GameObject* ropePanel = nullptr;
};

WaterHud BuildWaterHud(platform::GameObject& canvas);

// The level's water: the map's Water node rises (with a water volume covering the map's water
// if it has none), its currents, push zones, out-of-bounds triggers and towables act.
void DressLevelWater(platform::GameObject& map, platform::ui::Slider* waterGauge);

}  // namespace TeamplateGame
