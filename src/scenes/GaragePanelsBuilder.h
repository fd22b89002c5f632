#pragma once
// The garage's pages, built into the home scene's frames: the garage's main page with the car's
// light and effect buttons, the customization menu, and the paint, text, wheel, tuning and
// share-build pages. Each builder fills its frame (a full-screen object) and returns the page's
// component; LinkGaragePages wires the menus to the pages they open.
#include "platform/core/GameObject.h"

namespace TeamplateGame {

class CarButtonPanel;
class CustomizePanel;
class GaragePanel;
class PaintPanel;
class ShareBuildPanel;
class TuningPanel;
class WheelsPanel;
class WriteTexPanel;

GaragePanel* BuildGaragePanel(platform::GameObject& frame);
CustomizePanel* BuildCustomizePanel(platform::GameObject& frame);
PaintPanel* BuildPaintPanel(platform::GameObject& frame);
WriteTexPanel* BuildWriteTextPanel(platform::GameObject& frame);
WheelsPanel* BuildWheelsPanel(platform::GameObject& frame);
TuningPanel* BuildTuningPanel(platform::GameObject& frame);
ShareBuildPanel* BuildShareBuildPanel(platform::GameObject& frame);
// The headlight, hazard, smoke and flame buttons, in a row along the frame's bottom.
CarButtonPanel* BuildCarButtons(platform::GameObject& frame);

// The frames the garage's menus lead to.
struct GarageFrames {
  platform::GameObject* selectTypePlayPanel = nullptr;
  platform::GameObject* garagePanel = nullptr;
  platform::GameObject* mainGaragePanel = nullptr;
  platform::GameObject* customizePanel = nullptr;
  platform::GameObject* mainCustomizePanel = nullptr;
  platform::GameObject* paintPanel = nullptr;
  platform::GameObject* writeTextPanel = nullptr;
  platform::GameObject* wheelsPanel = nullptr;
  platform::GameObject* tuningPanel = nullptr;
  platform::GameObject* shareBuildPanel = nullptr;
  platform::GameObject* carSpawnPoint = nullptr;  // where the garage shows its car
};
void LinkGaragePages(const GarageFrames& frames);

}  // namespace TeamplateGame
