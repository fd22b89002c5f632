#pragma once
// What every garage page shares: moving between the home panels, reaching the car manager,
// saving the garage and converting colours between records and widgets.
#include <glm/vec4.hpp>
#include <string_view>

#include "foundation/Color.h"

namespace platform {
class GameObject;
namespace ui {
class Slider;
}
}  // namespace platform

namespace TeamplateGame {

class CarDataManager;

namespace GarageNavigation {

// Shows `open` and hides `close` through the home panel stack, so the back button returns;
// without a home scene (a page shown on its own) the two objects are switched directly.
void OpenClosePanel(platform::GameObject* open, platform::GameObject* close);

// `own` when it is set, else the home scene's panel of that name (null without a home scene).
platform::GameObject* HomePanel(platform::GameObject* own, std::string_view name);

// The car manager, or null (logged) when there is none.
CarDataManager* Cars();

// Writes "CarData" when a page closes; false when there is no manager or the write failed.
bool SaveGarage();

// Gives a slider a new range and value without raising its handler: setting a range that
// clips the current value would otherwise report the clipped value as the player's choice.
void ShowSlider(platform::ui::Slider& slider, float min, float max, float value);

inline glm::vec4 ToVec(Color c) { return {c.r, c.g, c.b, c.a}; }
inline Color ToColor(glm::vec4 v) { return Color{v.r, v.g, v.b, v.a}; }

}  // namespace GarageNavigation
}  // namespace TeamplateGame
