/*
 * Keeps the current engine's table from template path to builder function; registering or looking
 * up a path does not run the builder.
 */
#include "platform/core/Resources.h"

#include "platform/base/Log.h"
#include "platform/core/internal/EngineImpl.h"

namespace platform {

void Resources::Register(std::string path, Builder builder) {
  auto& resources = CoreState().resources;
  auto found = resources.find(path);
  if (found != resources.end()) {
    Log::Warning("template \"{}\" registered again; the new builder replaces the old", path);
    found->second = std::move(builder);
    return;
  }
  resources.emplace(std::move(path), std::move(builder));
}

bool Resources::Has(std::string_view path) { return Find(path) != nullptr; }

std::vector<std::string> Resources::Paths() {
  std::vector<std::string> paths;
  for (const auto& [path, builder] : CoreState().resources) paths.push_back(path);
  return paths;
}

// The pointer aims into the engine's table, and registering the same path again changes the
// builder behind it, so copy the builder before running it.
const Resources::Builder* Resources::Find(std::string_view path) {
  const auto& resources = CoreState().resources;
  auto found = resources.find(path);
  return found == resources.end() ? nullptr : &found->second;
}

}  // namespace platform
