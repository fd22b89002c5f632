#pragma once
// The objects of a room list (the panel, the rows' parent and the row template), for the
// controller that fills them from its room cache.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class JoinRoomListPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(JoinRoomListPanel)
  platform::Ref<platform::GameObject> RoomListPanel, RoomListContent, RoomListEntryTemplate;
};

}  // namespace TeamplateGame
