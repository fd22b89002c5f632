/*
 * Moves between panels by pairing each opened panel with the one it replaced. OpenClosePanel
 * pushes to both lists and BackButton pops from both, so equal indexes belong together and the
 * lists must keep the same length.
 */
#include "foundation/UiHomeSceneController.h"

#include "platform/core/Engine.h"
#include "platform/netview/NetworkService.h"
#include "platform/ui/PanelTransition.h"

namespace TeamplateGame {

void UiHomeSceneController::OpenClosePanel(platform::GameObject* openPanel,
                                           platform::GameObject* closePanel) {
  previousPanel.emplace_back(closePanel);
  currentPanel.emplace_back(openPanel);
  ActivePanel(openPanel, true);
  ActivePanel(closePanel, false);
}

void UiHomeSceneController::BackButton() {
  if (currentPanel.empty() || previousPanel.empty()) return;
  ActivePanel(currentPanel.back().Get(), false);
  ActivePanel(previousPanel.back().Get(), true);
  currentPanel.pop_back();
  previousPanel.pop_back();
  // FindService may give null, and then there is no lobby to leave.
  if (auto* network = platform::FindService<platform::netview::NetworkService>();
      network != nullptr && network->Client().InLobby())
    network->Client().LeaveLobby();
}

void UiHomeSceneController::ResetLists() {
  previousPanel.clear();
  currentPanel.clear();
}

void UiHomeSceneController::ActivePanel(platform::GameObject* panel, bool value) {
  if (panel == nullptr) return;
  auto* transition = panel->GetComponent<platform::ui::PanelTransition>();
  if (transition == nullptr) {
    panel->SetActive(value);
  } else if (value) {
    transition->Open();
  } else if (panel->ActiveInHierarchy()) {
    transition->Close();
  } else {
    // Close is used only on a panel active in the hierarchy; any other is just switched off, with
    // no transition.
    panel->SetActive(false);
  }
}

}  // namespace TeamplateGame
