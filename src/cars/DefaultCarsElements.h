#pragma once
// The car catalogue as content/cars.json ships it: each car's name (its template is
// "Cars/" + name), its default record, its wheel-slider limits and its modelled wheel geometry.
// Car i's record is the file's "recordDefaults" overlaid by the car's "record", with the track
// widths from its wheel geometry, its index and name, and the seven part colours equal to
// its full-body colour.
#include <array>
#include <string>
#include <vector>

#include "foundation/GameData.h"
#include "platform/base/Result.h"

namespace TeamplateGame {

// The fourteen wheel-slider limits in their fixed order: min/max of size, width, track, camber,
// suspension distance, spring force and spring damper.
using WheelSliderLimits = std::array<float, 14>;

// Where the model puts its wheels (engine axes: front at -z).
struct CarWheelGeometry {
  float track = 0.0f;   // half track: the wheels' x distance from the centre line
  float front = 0.0f;   // front axle z
  float rear = 0.0f;    // rear axle z
  float radius = 0.0f;  // tire radius
  float width = 0.0f;   // tire width
};

struct DefaultCarElemnet {
  std::string name;
  GameData::CarData CarData;
  WheelSliderLimits sliders{};
  CarWheelGeometry wheels;
};

struct DefaultCarsElements {
  std::vector<DefaultCarElemnet> DefaultCarsData;

  // The catalogue in a cars.json text; a failure names the car and key at fault.
  static platform::Result<DefaultCarsElements> Parse(const std::string& text);
  // The catalogue of content/cars.json, read once per run; empty (logged) when it is missing or damaged.
  static const DefaultCarsElements& Content();
  // The catalogue's car names in file order.
  std::vector<std::string> Names() const;
};

}  // namespace TeamplateGame
