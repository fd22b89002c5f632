#pragma once
// The settings panel as the home scene and the levels show it: a title, the two volume
// sliders, the quality and control lists, the language button with its chooser (the
// chooser in setting mode) and, at home, the account button; in a level, the leave and
// close buttons, whose actions the level sets on the returned panel.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

class SettingPanel;

enum class SettingPanelKind { Home, Level };

// Fills panel (the frame the scene made, named "SettingPanel", hidden until opened) and
// returns its SettingPanel component.
SettingPanel* BuildSettingPanel(platform::GameObject& panel, SettingPanelKind kind);

}  // namespace TeamplateGame
