#pragma once
// The driving test bed's layout: flat ground, a ramp, a flooded pool and a towable box.
// The test-bed app mode, the tests and the benchmark build the same place.
#include <glm/vec3.hpp>

namespace platform {
class GameObject;
}  // namespace platform

namespace samples {

struct VehicleTestbed {
  static constexpr float kGroundHalfSize = 2500.0f;
  static constexpr glm::vec3 kStart{0.0f, 1.0f, 2000.0f};     // cars start here, facing -z
  static constexpr glm::vec3 kRampAt{30.0f, 0.0f, 1950.0f};   // 8 m up to 1.5 m, 6 m wide
  static constexpr glm::vec3 kPoolAt{-40.0f, 1.5f, 1950.0f};  // surface centre; 30 x 30, 1.5 deep
  static constexpr glm::vec3 kBoxAt{8.0f, 0.5f, 1970.0f};

  platform::GameObject* ground = nullptr;
  platform::GameObject* ramp = nullptr;
  platform::GameObject* pool = nullptr;
  platform::GameObject* box = nullptr;

  // Builds the layout in the active scene.
  static VehicleTestbed Build();
  // Flat ground on its own: two triangles (Bullet rays lose precision on huge boxes).
  static platform::GameObject* BuildGround(float halfSize = kGroundHalfSize);
};

}  // namespace samples
