/*
 * Searches a hierarchy with an explicit stack; the root's own name is tested too, so a matching
 * root is the sole result.
 */
#include "gameplay/NodesNamed.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace TeamplateGame {

std::vector<platform::GameObject*> NodesNamed(platform::GameObject& root, std::string_view prefix) {
  std::vector<platform::GameObject*> found;
  std::vector<platform::Transform*> open{&root.transform()};
  while (!open.empty()) {
    platform::Transform* t = open.back();
    open.pop_back();
    if (t->gameObject().Name().starts_with(prefix)) {
      found.push_back(&t->gameObject());
      continue;
    }
    // Pushed last to first, so the first child is popped first and matches come out in hierarchy
    // order.
    for (int i = t->ChildCount() - 1; i >= 0; --i) open.push_back(t->GetChild(i));
  }
  return found;
}

}  // namespace TeamplateGame
