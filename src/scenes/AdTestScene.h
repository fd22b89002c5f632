#pragma once
// "AdTest", a developer scene (no player reaches it): four buttons that try the banner, the
// interstitial and the rewarded ad through the ads manager.
namespace platform {
class Scene;
}

namespace TeamplateGame {

inline constexpr const char* kAdTestScene = "AdTest";

void BuildAdTestScene(platform::Scene& scene);

}  // namespace TeamplateGame
