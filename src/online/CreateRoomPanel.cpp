/*
 * Reads a room name and player count from two input fields and asks the network client to create
 * the room. Awake finds the client and connects the widgets; the edit handlers keep roomName and
 * maxPlayers current until CreateRoom uses the form.
 */
#include "online/CreateRoomPanel.h"

#include "online/RoomCreation.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/netview/NetworkService.h"

namespace TeamplateGame {

void CreateRoomPanel::Awake() {
  // A client given through UseClient before this point is kept.
  if (!client_)
    if (auto* network = platform::FindService<platform::netview::NetworkService>())
      client_ = &network->Client();
  if (platform::ui::Button* create = CreateRoomButton.Get())
    create->onClick.Add(*this, [this] { CreateRoom(); });
  if (platform::ui::InputField* name = RoomNameInputField.Get())
    name->onValueChanged.Add(*this, [this](const std::string&) { RoomNameInputFieldOnEditText(); });
  if (platform::ui::InputField* count = MaxPlayerInputField.Get())
    count->onValueChanged.Add(*this, [this](const std::string&) { MaxPlayerInputFieldOnEditText(); });
}

void CreateRoomPanel::RoomNameInputFieldOnEditText() {
  if (platform::ui::InputField* name = RoomNameInputField.Get())
    roomName = RoomCreation::CutToBytes(name->text());
}

void CreateRoomPanel::MaxPlayerInputFieldOnEditText() {
  if (platform::ui::InputField* count = MaxPlayerInputField.Get())
    if (const std::optional<std::uint8_t> typed = RoomCreation::TryParseCount(count->text()))
      maxPlayers = *typed;
}

void CreateRoomPanel::CreateRoom() {
  if (!client_) {
    platform::Log::Error("CreateRoomPanel: no network client");
    return;
  }
  const platform::ui::InputField* count = MaxPlayerInputField.Get();
  const std::string typed = count ? count->text() : std::string();
  // The count is parsed again from the field, so text the edit handler ignored still gets a valid
  // value. The room's size is also taken from this text, not from maxPlayers.
  maxPlayers = RoomCreation::ParseCount(typed);
  client_->CreateRoom(roomName.value_or(std::string()), RoomCreation::SizeOnly(typed));
}

}  // namespace TeamplateGame
