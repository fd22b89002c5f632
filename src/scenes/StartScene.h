#pragma once
// "StartScene", the first scene of the app: the persistent root carrying the start-up
// managers, which survives every later scene load.
namespace platform {
class Scene;
}

namespace TeamplateGame {

// Name of the persistent root object.
inline constexpr const char* kPersistentRootName = "GameManagers";

// Builds the scene: the root with GameInstanceManager first (so a second root destroys
// itself before any manager runs), then the managers in start-up order.
void BuildStartScene(platform::Scene& scene);

}  // namespace TeamplateGame
