#pragma once
// Builds a playable car's looks from a car model: the model scaled onto a physics car from
// platform::VehicleBuilder, its wheels handed to the car's wheel poses. Node names come from
// CarNodeNames.h. No game rules here: the car templates build on it.
#include "platform/vehicle/VehicleBuilder.h"

namespace platform {
class GameObject;
struct ModelData;
}  // namespace platform

namespace TeamplateGame::CarBuilder {

// Puts `model` on `car` (made by VehicleBuilder::Create with `tuning`): scaled so its axles span
// the physics wheelbase, set down so its arches sit over the wheels at rest, its own wheels
// posed by the car's wheels. The model's colliders and wheel colliders are dropped (the physics
// car has its own). Returns the model's root under `car`, or null (nothing added) when the model
// lacks its front-left or rear-left wheel.
platform::GameObject* DressWithModel(platform::GameObject& car, const platform::VehicleTuning& tuning,
                                     const platform::ModelData& model);

}  // namespace TeamplateGame::CarBuilder
