/*
 * Fits a visual car model onto an existing physics car. The front-left and rear-left wheels give
 * the model's wheelbase and wheel height, from which the body's scale and offset follow; then the
 * model's own colliders go and its wheels move under the car's wheel poses.
 */
#include "scenes/CarBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/ModelLoader.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"
#include "scenes/CarNodeNames.h"

namespace TeamplateGame::CarBuilder {

using namespace platform;

GameObject* DressWithModel(GameObject& car, const VehicleTuning& tuning, const ModelData& model) {
  GameObject* body = ModelLoader::Instantiate(model, "CarModel");
  const Transform* front = body->transform().FindDeep(CarNodes::kWheels[0]);
  const Transform* rear = body->transform().FindDeep(CarNodes::kWheels[2]);
  if (front == nullptr || rear == nullptr) {
    // The model is already instantiated here, so it has to be destroyed before giving up, or it
    // would stay behind without a parent.
    DestroyImmediate(body);
    return nullptr;
  }
  // The model stands on its wheels at y = 0, so a wheel centre's height is the modelled radius.
  const glm::vec3 f = front->LocalPosition(), r = rear->LocalPosition();
  // Example: axles at z -1.2 and 1.2 against modelled wheels at -1.5 and 1.5 give 2.4 / 3.0 = 0.8.
  const float scale = (tuning.rearAxleZ - tuning.frontAxleZ) / (r.z - f.z);
  const float wheelScale = tuning.wheelRadius / f.y;
  const float restCentreY = tuning.wheelRadius - VehicleBuilder::RestHeight(tuning);
  body->transform().SetParent(&car.transform(), false);
  // Scaling moves the modelled wheel centre to f.y * scale, so the offset brings it to the resting
  // height; along z the two axle midpoints are made to coincide.
  body->transform().LocalPosition(
      {0.0f, restCentreY - f.y * scale,
       0.5f * (tuning.frontAxleZ + tuning.rearAxleZ) - 0.5f * (f.z + r.z) * scale});
  body->transform().LocalScale(glm::vec3(scale));
  // Physics comes from the physics car's body and wheel colliders; the model's own are dropped.
  for (const char* node : {CarNodes::kColliderRoot, CarNodes::kWaterSensor})
    if (Transform* t = body->transform().FindDeep(node)) DestroyImmediate(&t->gameObject());
  // The search starts at the model's body, so the physics car's own wheel colliders are not
  // touched.
  for (const char* node : CarNodes::kWheelColliders)
    if (Transform* t = body->transform().FindDeep(node)) DestroyImmediate(&t->gameObject());
  const auto* controller = car.GetComponent<VehicleController>();
  const VehicleWheel* poses[] = {
      controller->FrontLeftWheelCollider.Get(), controller->FrontRightWheelCollider.Get(),
      controller->RearLeftWheelCollider.Get(), controller->RearRightWheelCollider.Get()};
  for (size_t i = 0; i < CarNodes::kWheels.size(); ++i) {
    Transform* mesh = body->transform().FindDeep(CarNodes::kWheels[i]);
    GameObject* pose = poses[i] ? poses[i]->wheelModel.Get() : nullptr;
    if (mesh == nullptr || pose == nullptr) continue;
    const glm::vec3 authored = mesh->LocalScale();  // keeps the mirrored wheel mirrored
    // Once under the pose, the wheel no longer inherits the body's scale, so it gets wheelScale,
    // which matches the physics radius instead of the wheelbase.
    mesh->SetParent(&pose->transform(), false);
    mesh->LocalPosition(glm::vec3(0.0f));
    mesh->LocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    mesh->LocalScale(authored * wheelScale);
  }
  return body;
}

}  // namespace TeamplateGame::CarBuilder
