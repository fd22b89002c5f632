#pragma once
// The home scene's challenge frames: the map choice and the three level grids (rows of the
// home panel table).
namespace platform {
class GameObject;
}

namespace TeamplateGame {

struct HomePanelRow;

// "SelectMapChalangePanel": one card per challenge map.
platform::GameObject* BuildSelectChalengeMapPanel(platform::GameObject& parent, const HomePanelRow& row);
// "SelectLevel<m>Progress": the ten levels of map m (taken from the frame's name).
platform::GameObject* BuildSelectLevelProgressPanel(platform::GameObject& parent, const HomePanelRow& row);

}  // namespace TeamplateGame
