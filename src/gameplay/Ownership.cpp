/*
 * Counts an object as local when it has no network view or its view id is 0, and otherwise asks
 * the view.
 */
#include "gameplay/Ownership.h"

#include "platform/core/GameObject.h"
#include "platform/netview/NetworkView.h"

namespace TeamplateGame {

bool IsLocalPlayers(const platform::GameObject& object) {
  const auto* view = object.GetComponent<platform::netview::NetworkView>();
  if (view == nullptr || view->ViewId() == 0) return true;
  return view->IsMine();
}

}  // namespace TeamplateGame
