#pragma once
// The renderer's demonstration scene: a sunny shore with ground, water, a car model
// loaded from a .glb, a street lamp (spot light), the car's headlight projector,
// exhaust smoke, a tow rope and a walking skinned character (a box figure when the
// character model is missing). The showcase mode, the
// renderer's benchmark and a screenshot test all build this one scene.
#include <string>
#include <vector>

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace samples {

struct ShowcaseOptions {
  std::string carModel;        // path of a car .glb; a missing file shows the placeholder
  std::string characterModel;  // path of the character .glb with a "Walk" clip; missing: box figure
  int cars = 1;                // more cars stand in a row behind the first
};

struct ShowcaseScene {
  platform::Camera* camera = nullptr;
  std::vector<platform::GameObject*> cars;
  platform::GameObject* figure = nullptr;  // the walker's root (its Animator plays "Walk")

  // Builds the scene in the active scene; the renderer must be open.
  static ShowcaseScene Build(const ShowcaseOptions& options);
  // Ground height of the shore at (x, z): land to -x, the sea floor beyond x = 10.
  static float GroundHeight(float x, float z);
};

}  // namespace samples
