#pragma once
// Builds a four-wheeled vehicle from a few numbers: a box body on a Rigidbody, four wheel
// objects (WheelCollider + VehicleWheel, each with a model object to pose) and the
// VehicleController. The test bed, the tests and the benchmark drive the same car.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "platform/physics/JointSpring.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

class GameObject;

struct VehicleTuning {
  float mass = 1400.0f;
  glm::vec3 bodySize{1.8f, 0.9f, 4.3f};
  float bodyCenterY = 0.35f;  // body box centre above the wheels' mounting height
  glm::vec3 centerOfMass{0.0f, -0.05f, 0.0f};
  float wheelRadius = 0.34f;
  float wheelMass = 20.0f;
  float halfTrack = 0.8f;     // wheel x offset from the centre line
  float frontAxleZ = -1.35f;  // forward is -z
  float rearAxleZ = 1.35f;
  float suspensionDistance = 0.25f;
  JointSpring spring{35000.0f, 3500.0f, 0.0f};
  WheelType drive = WheelType::RWD;
  float maxEngineTorque = 320.0f;
  float maxSpeed = 200.0f;
  float brakeTorque = 2400.0f;
  float drag = 0.02f;
  int layer = 0;
};

class VehicleBuilder {
 public:
  // A new vehicle in the active scene; returns its root (Rigidbody + VehicleController).
  static GameObject* Create(const VehicleTuning& tuning, glm::vec3 position,
                            glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                            std::string name = "Vehicle");
  // Where the body's origin rests on flat ground when each wheel carries a quarter of the weight.
  static float RestHeight(const VehicleTuning& tuning, float gravity = 9.81f);
};

}  // namespace platform
