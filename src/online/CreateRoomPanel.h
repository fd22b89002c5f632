#pragma once
// The older create-room form: a typed name and a typed player count. The name is the one last
// edited (none until the field is first edited: the server then names the room), cut so that
// it fits the server's limit; the count is clamped to 2-8, and a count that is no number
// becomes 2. The room carries only its size.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace platform::net {
class RoomClient;
}

namespace TeamplateGame {

class CreateRoomPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(CreateRoomPanel)

  platform::Ref<platform::ui::InputField> RoomNameInputField;
  platform::Ref<platform::ui::InputField> MaxPlayerInputField;
  platform::Ref<platform::ui::Button> CreateRoomButton;
  std::optional<std::string> roomName;
  std::uint8_t maxPlayers = 0;

  // The client the form creates rooms on; the engine's network service's unless set first.
  void UseClient(platform::net::RoomClient& client) { client_ = &client; }

  void Awake() override;
  void CreateRoom();
  void RoomNameInputFieldOnEditText();
  // A count that is no number leaves maxPlayers as it was.
  void MaxPlayerInputFieldOnEditText();

 private:
  platform::net::RoomClient* client_ = nullptr;
};

}  // namespace TeamplateGame
