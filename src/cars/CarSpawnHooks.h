#pragma once
// The named hook through which other modules put their components on every car: each hook runs
// on every car a "Cars/" template builds (local or a room's copy), once the car is complete and
// before any of its components wakes, so what a hook adds wakes with the car. One per engine:
//
//   platform::Service<CarSpawnHooks>().Register("water", [](GameObject& car, int carIndex) { ... });
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class GameObject;
}

namespace TeamplateGame {

class CarSpawnHooks {
 public:
  using Hook = std::function<void(platform::GameObject& car, int carIndex)>;

  // Adds the hook `name`, or replaces the hook of that name in its place; hooks run in the order
  // they were first registered.
  void Register(std::string name, Hook hook);
  void Unregister(std::string_view name);
  bool Has(std::string_view name) const;
  // Runs every hook on `car` (the car templates call this).
  void Run(platform::GameObject& car, int carIndex) const;

 private:
  std::vector<std::pair<std::string, Hook>> hooks_;
};

}  // namespace TeamplateGame
