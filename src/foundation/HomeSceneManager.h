#pragma once
// The home scene's controller: it leaves online play, puts the preview car (car 0) frozen
// at CarReference, frames it with the showroom camera's cinematic cuts, reports the stored
// settings, and asks whether to leave the game when the back key finds nothing else to close.
#include <string>

#include "foundation/SingleInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/VehicleCamera.h"

namespace TeamplateGame {

class HomeSceneManager : public SingleInstance<HomeSceneManager> {
 public:
  TIDECROSS_CLONEABLE(HomeSceneManager)

  static constexpr int kCinematicSwitchCount = 4;
  static constexpr int kThirdPersonSwitchCount = 0;

  platform::Ref<platform::GameObject> CarReference;
  platform::Ref<platform::VehicleCamera> Vehicle_Camera;

  // Registers, leaves the room service, spawns the preview car frozen, and takes the back key
  // once drop-downs, dialogs and back buttons have passed on it.
  void Awake() override;
  // Cinematic camera, its target, then the settings events.
  void Start() override;

  void SetCinemaVehicleCamera();
  void SetTPSVehicleCamera();
  void SetVehicleCamerTarget();
  // "Controls", "Quality", "Language", each followed by the stored value.
  void SeAnalaticsValues();
  // Shows the home panel of that frame name over the one showing (a house ad's action); false
  // without a home scene or for a name the panel table does not hold.
  static bool OpenHomePanel(const std::string& name);
  // The exit question's answers: Yes sends "ExitGame" and quits; No sends "CancelExitGame".
  void ExitFromGame();
  void DontExtFromGame();

  // The back key with nothing above it: the newest back button, else (with an empty panel
  // stack) the exit question.
  void OnBackKey();

 private:
  void SpawnPreviewCar();
  void AskToExit();
};

}  // namespace TeamplateGame
