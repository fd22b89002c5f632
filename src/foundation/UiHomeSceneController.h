#pragma once
// The home scene's panel stack: every OpenClosePanel adds one level (the panel closed and the
// one opened), every BackButton() takes one off. An empty stack means the main menu shows.
// Panels open and close with their PanelTransition when they have one.
#include <vector>

#include "foundation/SingleInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class UiHomeSceneController : public SingleInstance<UiHomeSceneController> {
 public:
  TIDECROSS_CLONEABLE(UiHomeSceneController)

  using Panel = platform::Ref<platform::GameObject>;
  std::vector<Panel> previousPanel;  // the panels closed, one per level
  std::vector<Panel> currentPanel;   // the panels opened, one per level

  const std::vector<Panel>& CurrentPanel() const { return currentPanel; }

  // Pushes closePanel and openPanel, shows openPanel and hides closePanel.
  void OpenClosePanel(platform::GameObject* openPanel, platform::GameObject* closePanel);
  // Hides the newest opened panel and shows the one it replaced, popping both; then leaves
  // the room's lobby when the client is in it. Nothing on an empty stack.
  void BackButton();
  void ResetLists();
  // Shows (fading in) or hides (fading out) one panel; a missing one is skipped.
  static void ActivePanel(platform::GameObject* panel, bool value);
};

}  // namespace TeamplateGame
