// Object templates registered by path ("Cars/Jeep"); Instantiate(path, ...) runs the builder.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

class Resources {
 public:
  // Builds a fresh object tree and returns its root.
  using Builder = std::function<GameObject*()>;

  // Registers (or replaces, logged) the template at `path` for the current engine.
  static void Register(std::string path, Builder builder);
  static bool Has(std::string_view path);
  // Paths registered, sorted.
  static std::vector<std::string> Paths();
  // The builder at `path`, or null.
  static const Builder* Find(std::string_view path);
};

}  // namespace platform
