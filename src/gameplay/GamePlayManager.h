#pragma once
// The level's controller, one per playable scene. At its first frame it puts the player's car
// on a spawn point, creates the on-foot character where the play type has one, shows the
// level-only objects in challenge play and reports what is played. Afterwards it is the one
// way to leave the level, restart it or put the car back on a spawn point.
#include <functional>
#include <string>
#include <vector>

#include "foundation/SingleInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
class VehicleController;
}  // namespace platform

namespace TeamplateGame {

class GamePlayManager : public SingleInstance<GamePlayManager> {
 public:
  TIDECROSS_CLONEABLE(GamePlayManager)

  // Makes the player's car at a spawn point; the scene builder provides it (the car
  // templates with their gameplay hook).
  using CarSpawner = std::function<platform::GameObject*(const platform::Transform& at)>;

  std::vector<platform::Ref<platform::GameObject>> CarReference;  // spawn points, at least one
  platform::Ref<platform::GameObject> StartPanel;                 // optional
  platform::Ref<platform::GameObject> Levels;                     // optional: the ten layouts
  platform::Ref<platform::GameObject> EndPoint;                   // optional: the finish
  CarSpawner spawnCar;
  // Told of every car that becomes the player's, spawned or taken over (the scene builder
  // points the chase camera and the car records at it).
  std::function<void(platform::GameObject& car)> onPlayerCar;

  // The player's car and its controller (null before the first frame or once destroyed).
  platform::GameObject* CurrentCar() const { return currentCar_.Get(); }
  platform::VehicleController* CurrentVehicle() const;
  // The player's car of the live level, if any.
  static platform::GameObject* PlayerCar();

  void Start() override;

  void CreateCarPlayerCar();
  // Makes `car` the player's car: a networked car of the player's that the room kept while
  // the player was away.
  void UseCar(platform::GameObject& car);
  void CreatePlayerCharacter();
  void StartPanelActive();
  void GamePlayAnayltics();
  // Leaves for the home scene with the time scale back at 1 and no play type.
  void ExitFromGamePlay();
  // Reloads this level (its start panel sets the time scale again).
  void RestartGamePlay();
  // Puts a slow car back on a spawn point.
  void ResetPostion();
  // Puts the car back on a spawn point at any speed, held still for a second.
  void ResetMoveCarPostion();

 private:
  // A spawn point drawn uniformly from CarReference, or null when there is none.
  const platform::Transform* RandomSpawn() const;
  static void Send(std::string_view event);

  platform::Ref<platform::GameObject> currentCar_;
};

}  // namespace TeamplateGame
