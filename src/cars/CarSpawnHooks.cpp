/*
 * Keeps named callbacks in a list ordered by first registration and calls them one after another
 * on a given car, finding entries by a linear search on the name.
 */
#include "cars/CarSpawnHooks.h"

#include <algorithm>

namespace TeamplateGame {

void CarSpawnHooks::Register(std::string name, Hook hook) {
  for (auto& [existing, h] : hooks_)
    if (existing == name) {
      h = std::move(hook);
      return;
    }
  hooks_.emplace_back(std::move(name), std::move(hook));
}

void CarSpawnHooks::Unregister(std::string_view name) {
  std::erase_if(hooks_, [&](const auto& entry) { return entry.first == name; });
}

bool CarSpawnHooks::Has(std::string_view name) const {
  return std::any_of(hooks_.begin(), hooks_.end(), [&](const auto& entry) { return entry.first == name; });
}

void CarSpawnHooks::Run(platform::GameObject& car, int carIndex) const {
  // A copy: a hook may register or remove hooks without disturbing this walk.
  const auto hooks = hooks_;
  // An empty std::function is skipped, since calling one would throw std::bad_function_call.
  for (const auto& [name, hook] : hooks)
    if (hook) hook(car, carIndex);
}

}  // namespace TeamplateGame
