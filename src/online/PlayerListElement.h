#pragma once
// One member of a room before the game starts: name, colour by the member's number, and a
// ready toggle only the row's owner has. Readiness travels as the owner's "IsPlayerReady".
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::net {
class RoomClient;
}

namespace TeamplateGame {

class PlayerListElement : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(PlayerListElement)

  // The row's parts are its children of these names: a copy of a row finds its own.
  static constexpr std::string_view NameChild = "PlayerName";
  static constexpr std::string_view ColorChild = "PlayerColor";
  static constexpr std::string_view ReadyButtonChild = "PlayerReadyButton";
  static constexpr std::string_view ReadyMarkChild = "PlayerReady";
  // The toggle's caption: word-list keys of "Ready?" (not ready yet) and "Ready!".
  static constexpr std::string_view NotReadyKey = "NotReady_Text";
  static constexpr std::string_view ReadyKey = "Ready_Text";

  platform::Ref<platform::ui::Text> PlayerNameText;
  platform::Ref<platform::ui::Text> RoomNameText;
  platform::Ref<platform::ui::Image> PlayerColorImage;
  platform::Ref<platform::ui::Button> PlayerReadyButton;
  platform::Ref<platform::ui::Image> PlayerReadyImage;
  std::int32_t ownerId = 0;
  bool isPlayerReady = false;
  // Told after the owner's own toggle (the synced lobby re-checks its start button).
  std::function<void()> onLocalReadyChanged;

  // The row's room client: the lobby that made the row gives it.
  void Initialize(platform::net::RoomClient& client, std::int32_t playerId, const std::string& playerName);
  void SetPlayerReady(bool playerReady);
  // Tints the colour image with the owner's number in the room.
  void OnPlayerNumberingChanged();
  void Awake() override;
  void Start() override;

 private:
  void BindParts();
  void ToggleReady();
  platform::net::RoomClient* client_ = nullptr;
};

}  // namespace TeamplateGame
