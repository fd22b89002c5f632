/*
 * Runs a level from spawn to exit around one shared reference, currentCar_, which UseCar sets and
 * the other steps read through CurrentCar. Start makes the car before the character and the
 * analytics, because both look it up: with no car the character is skipped and an empty car name
 * is reported. The two resets draw a spawn point and hand it to the car's CarPlacement, while exit
 * and restart go through the ScenesManager. The ad, analytics and scene managers are looked up at
 * each use and skipped when absent.
 */
#include "gameplay/GamePlayManager.h"

#include <string>

#include "foundation/GameConstant.h"
#include "foundation/PlayTypeManager.h"
#include "foundation/ScenesManager.h"
#include "gameplay/CarPlacement.h"
#include "gameplay/CarPointsReference.h"
#include "gameplay/controls/CharacterDataManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/VehicleController.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {
namespace {

Playtype CurrentPlayType() {
  const PlayTypeManager* manager = PlayTypeManager::Instance();
  return manager ? manager->currentPLayType : Playtype::NonPlay;
}

// Callers must still check for null: the error is logged here because exit and restart would
// otherwise do nothing without a trace.
ScenesManager* Scenes() {
  ScenesManager* scenes = ScenesManager::Instance();
  if (!scenes) platform::Log::Error("GamePlayManager: no ScenesManager, so the level cannot be left");
  return scenes;
}

}  // namespace

platform::VehicleController* GamePlayManager::CurrentVehicle() const {
  platform::GameObject* car = CurrentCar();
  return car ? car->GetComponent<platform::VehicleController>() : nullptr;
}

platform::GameObject* GamePlayManager::PlayerCar() {
  const GamePlayManager* manager = Instance();
  return manager ? manager->CurrentCar() : nullptr;
}

void GamePlayManager::Start() {
  CreateCarPlayerCar();
  CreatePlayerCharacter();
  StartPanelActive();
  GamePlayAnayltics();
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBaner();
}

// The drawn number is used as an index unchecked, so Range has to leave out its upper bound: three
// points need 0, 1 or 2. An entry whose object is gone yields null, even if other entries are
// still usable.
const platform::Transform* GamePlayManager::RandomSpawn() const {
  if (CarReference.empty()) return nullptr;
  const platform::GameObject* point =
      CarReference[static_cast<size_t>(platform::Random::Range(0, int(CarReference.size())))].Get();
  return point ? &point->transform() : nullptr;
}

void GamePlayManager::CreateCarPlayerCar() {
  const platform::Transform* at = RandomSpawn();
  // Calling an empty std::function throws, so a missing spawner is caught here together with a
  // missing spawn point.
  if (!at || !spawnCar) {
    platform::Log::Error("GamePlayManager: no spawn point or car to spawn");
    return;
  }
  if (platform::GameObject* car = spawnCar(*at)) UseCar(*car);
}

void GamePlayManager::UseCar(platform::GameObject& car) {
  // Stored before the callback runs, so a listener that asks for PlayerCar() already gets the new
  // car.
  currentCar_ = car.GetRef();
  if (onPlayerCar) onPlayerCar(car);
}

void GamePlayManager::CreatePlayerCharacter() {
  CharacterDataManager* characters = CharacterDataManager::Instance();
  platform::GameObject* car = CurrentCar();
  if (!characters || !car) return;
  const CarPointsReference* points = car->GetComponent<CarPointsReference>();
  const platform::GameObject* getOut = points ? points->GetOutTransform.Get() : nullptr;
  // A car without a get-out point puts the character at the car's own transform.
  characters->SpawnCharceter(getOut ? getOut->transform() : car->transform());
}

void GamePlayManager::StartPanelActive() {
  const bool visible = CurrentPlayType() == Playtype::ChalengeType;
  for (platform::GameObject* object : {StartPanel.Get(), Levels.Get(), EndPoint.Get()})
    if (object) object->SetActive(visible);
}

void GamePlayManager::Send(std::string_view event) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(event);
}

void GamePlayManager::GamePlayAnayltics() {
  const platform::GameObject* car = CurrentCar();
  Send(std::string(GameConstant::Car_analaytics) + (car ? car->Name() : std::string()));
  Send(std::string(GameConstant::PlayType_analaytics) + std::string(PlaytypeName(CurrentPlayType())));
  const platform::Scene* scene = platform::SceneManager::GetActiveScene();
  Send(std::string(GameConstant::Map_analaytics) + (scene ? scene->Name() : std::string()));
}

void GamePlayManager::ExitFromGamePlay() {
  // The time scale is global, so leaving from a paused level would otherwise carry the pause into
  // the home scene.
  platform::Time::TimeScale(1.0f);
  if (PlayTypeManager* playType = PlayTypeManager::Instance()) playType->currentPLayType = Playtype::NonPlay;
  if (ScenesManager* scenes = Scenes())
    scenes->OpenSceneAfterIntermediate(std::string(GameConstant::HomeScene));
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->HideBanner();
    ads->ShowInterstitial();
  }
}

void GamePlayManager::RestartGamePlay() {
  Send(GameConstant::RestartGamePlay_analaytics);
  // The play type is left as it is, unlike on exit, so the reloaded level can read it again in
  // Start.
  if (ScenesManager* scenes = Scenes()) scenes->OpenCurrentScene();
}

void GamePlayManager::ResetPostion() {
  Send(GameConstant::ClickResetButton_analaytics);
  platform::GameObject* car = CurrentCar();
  CarPlacement* placement = car ? car->GetComponent<CarPlacement>() : nullptr;
  // ResetCar's result is dropped, so a refusal because the car is too fast passes silently, and
  // the click has been reported by then either way.
  if (const platform::Transform* at = RandomSpawn(); placement && at) placement->ResetCar(*at);
}

void GamePlayManager::ResetMoveCarPostion() {
  Send(GameConstant::ClickResetButton_analaytics);
  platform::GameObject* car = CurrentCar();
  CarPlacement* placement = car ? car->GetComponent<CarPlacement>() : nullptr;
  if (const platform::Transform* at = RandomSpawn(); placement && at) placement->ResetMoveCarCar(*at);
}

}  // namespace TeamplateGame
