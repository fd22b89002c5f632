/*
 * Turns a press of the rope button into a tie or an untie on the anchor held in currentDrawRope; a
 * press with no anchor, or with one that is not the local player's, does nothing.
 */
#include "gameplay/rope/RopePanel.h"

#include "gameplay/PlayerOwnership.h"
#include "gameplay/rope/DrawRope.h"
#include "platform/core/Transform.h"

namespace TeamplateGame {

void RopePanel::Awake() {
  SetInstance();
  if (platform::Transform* first = transform().GetChild(0)) panelObj = &first->gameObject();
}

void RopePanel::Start() {
  if (DrawRopeButton) DrawRopeButton->onClick.Add(*this, [this] { DrawRopeButtonClick(); });
}

void RopePanel::Show(bool shown) {
  if (panelObj) panelObj->SetActive(shown);
}

void RopePanel::DrawRopeButtonClick() {
  DrawRope* anchor = currentDrawRope.Get();
  if (!anchor || !IsMine(anchor->gameObject())) return;
  if (!anchor->isDrawLine)
    anchor->DrawRopeLine();
  else
    anchor->RemoveRope();
  // Copied back from the anchor, not toggled, so it matches what the call really did.
  isDrawLine = anchor->isDrawLine;
}

}  // namespace TeamplateGame
