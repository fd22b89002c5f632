#pragma once
// The home room list panel: when it is first shown it rebuilds the online panel's room rows
// from the rooms cached so far, so rooms listed before it opened show at once.
#include "online/OnlinePanel.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class ListRoomPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(ListRoomPanel)
  // The online panel whose rows it shows; the live one when unset.
  platform::Ref<TeamplateGame::OnlinePanel> OnlinePanel;

  void Start() override;
};

}  // namespace TeamplateGame
