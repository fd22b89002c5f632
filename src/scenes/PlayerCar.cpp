/*
 * Creates the player's car at a given transform and makes sure it has the components the level
 * relies on. The car comes from the first source that applies: the CarDataManager, a registered
 * "Cars/" template, or a vehicle built around the model file.
 */
#include "scenes/PlayerCar.h"

#include "cars/CarDataManager.h"
#include "gameplay/CarPlacement.h"
#include "gameplay/CarPointsReference.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/render/ModelLoader.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "scenes/CarBuilder.h"

namespace TeamplateGame {
namespace {

constexpr const char* kGetOut = "GetOut";

platform::GameObject* FromModel(const std::string& name, glm::vec3 position, glm::quat rotation) {
  const std::string path = platform::Application::ContentPath() + "/models/Cars/" + name + ".glb";
  const auto model = platform::ModelLoader::Get(path);
  if (!model) {
    platform::Log::Error("No car template \"Cars/{}\" and no model {}", name, path);
    return nullptr;
  }
  // The default tuning is used for the height, the vehicle and the dressing alike, so the body
  // matches the wheels and suspension it is put on.
  const platform::VehicleTuning tuning;
  // Raised by the resting height plus 0.1, so the car starts slightly above the given point and
  // settles onto it.
  position.y += platform::VehicleBuilder::RestHeight(tuning) + 0.1f;
  platform::GameObject* car = platform::VehicleBuilder::Create(tuning, position, rotation, name);
  CarBuilder::DressWithModel(*car, tuning, *model);
  return car;
}

}  // namespace

platform::GameObject* SpawnPlayerCar(const std::string& name, const platform::Transform& at) {
  platform::GameObject* car = nullptr;
  // When a manager exists, its current index picks the car and name is ignored; if it yields
  // nothing, the other sources are not tried.
  if (CarDataManager* cars = CarDataManager::Instance())
    car = cars->InstantiateCar(cars->currrentCarIndex, at);
  else if (const std::string templatePath = "Cars/" + name; platform::Resources::Has(templatePath))
    car = platform::Instantiate(templatePath, at.Position(), at.Rotation());
  else
    car = FromModel(name, at.Position(), at.Rotation());
  if (!car) return nullptr;
  if (!car->GetComponent<CarPlacement>()) car->AddComponent<CarPlacement>();
  auto* points = car->GetComponent<CarPointsReference>();
  if (!points) points = car->AddComponent<CarPointsReference>();
  // A reference the car already has is kept; without a "GetOut" child it stays empty.
  if (!points->GetOutTransform)
    if (platform::Transform* getOut = car->transform().FindDeep(kGetOut))
      points->GetOutTransform = &getOut->gameObject();
  return car;
}

}  // namespace TeamplateGame
