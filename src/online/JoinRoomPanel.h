#pragma once
// Lists the local player once a room is joined: its row (found by actor number, so another
// member with the same nick is never taken for it) and, for the master when all are ready,
// the start button.
#include <cstdint>
#include <map>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/RoomClient.h"

namespace TeamplateGame {

class JoinRoomPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(JoinRoomPanel)
  platform::Ref<platform::GameObject> PlayerListEntryTemplate;
  platform::Ref<platform::GameObject> InsideRoomPanel;
  platform::Ref<platform::GameObject> StartGameButton;
  std::map<std::int32_t, platform::Ref<platform::GameObject>> playerListEntries;

  // The client the panel reads; the engine's network service's unless set.
  void UseClient(platform::net::RoomClient& client) { client_ = &client; }

  void OnEnable() override;
  void CreateList();
  bool CheckPlayersReady() const;

 private:
  platform::net::RoomClient* client_ = nullptr;
};

}  // namespace TeamplateGame
