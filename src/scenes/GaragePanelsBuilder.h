#pragma once
// The garage's pages, built into the home scene's frames: the garage's main page with the car's
// light and effect buttons, the customization menu, and the paint, text, wheel, tuning and
// share-build pages. Each page builder fills a frame (a full-screen object) and returns the
// page's component.
#include "platform/core/GameObject.h"
#include "scenes/HomePanels.h"

namespace TeamplateGame {

class CarButtonPanel;
class CustomizePanel;
class GaragePanel;
class PaintPanel;
class ShareBuildPanel;
class TuningPanel;
class WheelsPanel;
class WriteTexPanel;

// Start and customize buttons and the car arrows, for the GaragePanel component `panel`.
void BuildGarageButtons(platform::GameObject& frame, GaragePanel& panel);
CustomizePanel* BuildCustomizePanel(platform::GameObject& frame);
PaintPanel* BuildPaintPanel(platform::GameObject& frame);
WriteTexPanel* BuildWriteTextPanel(platform::GameObject& frame);
WheelsPanel* BuildWheelsPanel(platform::GameObject& frame);
TuningPanel* BuildTuningPanel(platform::GameObject& frame);
ShareBuildPanel* BuildShareBuildPanel(platform::GameObject& frame);
// The headlight, hazard, smoke and flame buttons, in a row along the frame's bottom.
CarButtonPanel* BuildCarButtons(platform::GameObject& frame);

// The home panel table's garage rows. The garage's frames nest as the garage shows them:
// GaragePanel holds the light buttons, MainGaragePanel (start, customize, the car arrows) and
// CustomizePanel; CustomizePanel holds MainCustomizePanel (the page menu) and every page,
// the Tuning and Share build pages included. Each builds its frame under `parent` (the rows
// run in table order, so a frame's holder exists) and returns it.
platform::GameObject* BuildGarageFrame(platform::GameObject& parent, const HomePanelRow& row);
platform::GameObject* BuildMainGarageFrame(platform::GameObject& parent, const HomePanelRow& row);
platform::GameObject* BuildCustomizeFrame(platform::GameObject& parent, const HomePanelRow& row);
platform::GameObject* BuildMainCustomizeFrame(platform::GameObject& parent, const HomePanelRow& row);
platform::GameObject* BuildPaintFrame(platform::GameObject& parent, const HomePanelRow& row);
platform::GameObject* BuildWriteTextFrame(platform::GameObject& parent, const HomePanelRow& row);
platform::GameObject* BuildWheelsFrame(platform::GameObject& parent, const HomePanelRow& row);

}  // namespace TeamplateGame
