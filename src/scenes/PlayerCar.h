#pragma once
// The player's car in a level: the current car through the car manager (its template with its
// record applied); without a car manager, the template "Cars/" + name or the content's car
// model on a physics car. Either way with the gameplay components every playable car carries
// (resets, get-out point).
#include <string>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace TeamplateGame {

inline constexpr const char* kDefaultCar = "Coupe";

// The current car (or, without a car manager, the car named `name`) standing on `at`, or null
// (logged) when there is none to make.
platform::GameObject* SpawnPlayerCar(const std::string& name, const platform::Transform& at);

}  // namespace TeamplateGame
