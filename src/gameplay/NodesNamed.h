#pragma once
// Map and car nodes found by name prefix, for the dressing functions of the builders.
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
}

namespace TeamplateGame {

// Every object below `root` (inactive ones too) whose name starts with `prefix`, depth first;
// the parts of a match are not searched.
std::vector<platform::GameObject*> NodesNamed(platform::GameObject& root, std::string_view prefix);

}  // namespace TeamplateGame
