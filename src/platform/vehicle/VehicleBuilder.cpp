/*
 * Assembles a vehicle as a small object tree under one root and predicts the height at which it
 * settles. Create hangs the body box, the wheels and the wheel models off the root, copies the
 * tuning into their components and hands each wheel to its slot on the controller. RestHeight
 * reads the same tuning without building anything, so a start height can be worked out before
 * Create is called.
 */
#include "platform/vehicle/VehicleBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {

GameObject* VehicleBuilder::Create(const VehicleTuning& tuning, glm::vec3 position, glm::quat rotation,
                                   std::string name) {
  GameObject* root = GameObject::Create(std::move(name));
  root->Layer(tuning.layer);
  root->transform().SetPositionAndRotation(position, rotation);

  GameObject* body = GameObject::Create("Body");
  body->Layer(tuning.layer);
  body->transform().SetParent(&root->transform(), false);
  body->transform().LocalPosition({0.0f, tuning.bodyCenterY, 0.0f});
  body->AddComponent<BoxCollider>()->Size(tuning.bodySize);

  Rigidbody* rb = root->AddComponent<Rigidbody>();
  rb->Mass(tuning.mass);
  rb->CenterOfMass(tuning.centerOfMass);
  rb->Drag(tuning.drag);
  rb->AngularDrag(0.1f);

  VehicleController* controller = root->AddComponent<VehicleController>();
  // Each row ties a wheel's name and mounting point to the controller member that must hold it,
  // through a pointer to member, so one loop fills all four. Forward is -z, so left is -x.
  const struct {
    const char* name;
    float x, z;
    Ref<VehicleWheel> VehicleController::*slot;
  } places[] = {
      {"FrontLeft", -tuning.halfTrack, tuning.frontAxleZ, &VehicleController::FrontLeftWheelCollider},
      {"FrontRight", tuning.halfTrack, tuning.frontAxleZ, &VehicleController::FrontRightWheelCollider},
      {"RearLeft", -tuning.halfTrack, tuning.rearAxleZ, &VehicleController::RearLeftWheelCollider},
      {"RearRight", tuning.halfTrack, tuning.rearAxleZ, &VehicleController::RearRightWheelCollider}};
  for (const auto& place : places) {
    GameObject* wheel = GameObject::Create(place.name);
    wheel->Layer(tuning.layer);
    wheel->transform().SetParent(&root->transform(), false);
    wheel->transform().LocalPosition({place.x, 0.0f, place.z});
    auto* wc = wheel->AddComponent<WheelCollider>();
    wc->radius = tuning.wheelRadius;
    wc->mass = tuning.wheelMass;
    wc->suspensionDistance = tuning.suspensionDistance;
    wc->suspensionSpring = tuning.spring;
    auto* vw = wheel->AddComponent<VehicleWheel>();
    // The model is a child of the root, not of the wheel object, so moving the wheel object does
    // not carry it along.
    GameObject* model = GameObject::Create(std::string(place.name) + "Model");
    model->transform().SetParent(&root->transform(), false);
    vw->wheelModel = model;
    controller->*place.slot = vw;
  }
  controller->wheelTypeChoise = tuning.drive;
  controller->maxEngineTorque = tuning.maxEngineTorque;
  controller->maxspeed = tuning.maxSpeed;
  controller->brakeTorque = tuning.brakeTorque;
  return root;
}

float VehicleBuilder::RestHeight(const VehicleTuning& tuning, float gravity) {
  // Each wheel bears a quarter of the tuning mass: 1400 kg at 9.81 gives 3433.5 N. The squeeze
  // under that load shortens the drop from mounting point to ground, which is 0.34 + 0.25 = 0.59 m
  // at full extension.
  const float compression =
      StaticCompression(tuning.spring, tuning.suspensionDistance, tuning.mass * gravity / 4.0f);
  return tuning.wheelRadius + tuning.suspensionDistance - compression;
}

}  // namespace platform
