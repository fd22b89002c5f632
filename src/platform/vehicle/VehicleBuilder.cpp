#include "platform/vehicle/VehicleBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {

GameObject* VehicleBuilder::Create(const VehicleSpec& spec, glm::vec3 position, glm::quat rotation,
                                   std::string name) {
  GameObject* root = GameObject::Create(std::move(name));
  root->Layer(spec.layer);
  root->transform().SetPositionAndRotation(position, rotation);

  GameObject* body = GameObject::Create("Body");
  body->Layer(spec.layer);
  body->transform().SetParent(&root->transform(), false);
  body->transform().LocalPosition({0.0f, spec.bodyCenterY, 0.0f});
  body->AddComponent<BoxCollider>()->Size(spec.bodySize);

  Rigidbody* rb = root->AddComponent<Rigidbody>();
  rb->Mass(spec.mass);
  rb->CenterOfMass(spec.centerOfMass);
  rb->Drag(spec.drag);
  rb->AngularDrag(0.1f);

  VehicleController* controller = root->AddComponent<VehicleController>();
  const struct {
    const char* name;
    float x, z;
    Ref<VehicleWheel> VehicleController::*slot;
  } places[] = {{"FrontLeft", -spec.halfTrack, spec.frontAxleZ, &VehicleController::FrontLeftWheelCollider},
                {"FrontRight", spec.halfTrack, spec.frontAxleZ, &VehicleController::FrontRightWheelCollider},
                {"RearLeft", -spec.halfTrack, spec.rearAxleZ, &VehicleController::RearLeftWheelCollider},
                {"RearRight", spec.halfTrack, spec.rearAxleZ, &VehicleController::RearRightWheelCollider}};
  for (const auto& place : places) {
    GameObject* wheel = GameObject::Create(place.name);
    wheel->Layer(spec.layer);
    wheel->transform().SetParent(&root->transform(), false);
    wheel->transform().LocalPosition({place.x, 0.0f, place.z});
    auto* wc = wheel->AddComponent<WheelCollider>();
    wc->radius = spec.wheelRadius;
    wc->mass = spec.wheelMass;
    wc->suspensionDistance = spec.suspensionDistance;
    wc->suspensionSpring = spec.spring;
    auto* vw = wheel->AddComponent<VehicleWheel>();
    GameObject* model = GameObject::Create(std::string(place.name) + "Model");
    model->transform().SetParent(&root->transform(), false);
    vw->wheelModel = model;
    controller->*place.slot = vw;
  }
  controller->wheelTypeChoise = spec.drive;
  controller->maxEngineTorque = spec.maxEngineTorque;
  controller->maxspeed = spec.maxSpeed;
  controller->brakeTorque = spec.brakeTorque;
  return root;
}

float VehicleBuilder::RestHeight(const VehicleSpec& spec, float gravity) {
  const float compression = StaticCompression(spec.spring, spec.suspensionDistance, spec.mass * gravity / 4.0f);
  return spec.wheelRadius + spec.suspensionDistance - compression;
}

}  // namespace platform
