#pragma once
// The home scene's panels as a table of (frame name, title key, builder), in the order of
// UiHomeSceneReferences. Every frame is a full-screen panel under the home canvas that opens
// and closes with a PanelTransition; the default builder gives it a title and a BackButton.
// A feature fills its frame by pointing the frame's row at its own builder.
#include <array>
#include <string_view>

namespace platform {
class GameObject;
}

namespace TeamplateGame {

struct HomePanelRow;
// Builds the frame's object under parent (named row.frame) and returns it.
using HomePanelBuilder = platform::GameObject* (*)(platform::GameObject& parent, const HomePanelRow& row);

struct HomePanelRow {
  std::string_view frame;     // the object name, also the UiHomeSceneReferences field
  std::string_view titleKey;  // word-list key of the title; empty: none
  HomePanelBuilder build;
};

const std::array<HomePanelRow, 24>& HomePanelTable();

// The default frame: a hidden full-screen panel with a title and a BackButton.
platform::GameObject* BuildPanelFrame(platform::GameObject& parent, const HomePanelRow& row);
// The same frame without its BackButton (the home main panel).
platform::GameObject* BuildBareFrame(platform::GameObject& parent, const HomePanelRow& row);
// A BackButton in the frame's upper left corner.
platform::GameObject* AddBackButton(platform::GameObject& frame);

}  // namespace TeamplateGame
