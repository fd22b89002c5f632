#pragma once
// The player's car in a level: the car template "Cars/" + name when one is registered,
// otherwise the content's car model on a physics car; either way with the gameplay
// components every playable car carries (resets, get-out point).
#include <string>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace TeamplateGame {

inline constexpr const char* kDefaultCar = "Coupe";

// The car named `name` standing on `at` (its wheels on the ground below the point), or null
// (logged) when neither a template nor a model exists.
platform::GameObject* SpawnPlayerCar(const std::string& name, const platform::Transform& at);

}  // namespace TeamplateGame
