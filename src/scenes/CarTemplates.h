#pragma once
// The drivable car templates "Cars/" + name, one per catalogue car, each built from
// content/models/Cars/<name>.glb: the file's root is the car's root (with its mass, layer and
// catalogue index), its colliders and wheel colliders made from the model's extras, the vehicle
// controller, wheel smoke, exhaust flames, headlight projector, text places, rims, tire profile,
// slider limits, get-out point, engine sound and CustomizeCar. Every car built runs the
// CarSpawnHooks before it wakes.
#include <string>
#include <vector>

#include "cars/DefaultCarsElements.h"

namespace platform {
class GameObject;
struct ModelData;
}  // namespace platform

namespace TeamplateGame {

// The model file of a catalogue car.
std::string CarModelPath(const std::string& carName);

// Why a model cannot make a car (a node the template needs is missing), or empty when it can.
std::string CarModelProblem(const platform::ModelData& model);

// Registers "Cars/" + name for every car of `catalogue` whose model loads and has the nodes the
// template needs; each one left out is logged by name. Returns the names left out.
std::vector<std::string> RegisterCarTemplates(
    const DefaultCarsElements& catalogue = DefaultCarsElements::Content());

// Builds car `car` of a catalogue from its model: the root of a new car, not yet awake.
platform::GameObject* BuildCar(const DefaultCarElemnet& car, const platform::ModelData& model);

}  // namespace TeamplateGame
