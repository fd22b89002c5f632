/*
 * Each enable resolves the client, turns the inside-room panel on and builds a fresh row for the
 * local player, then sets the start button from the readiness check and publishes the player's
 * GamePlay property as false. Without a local player, a row template or an inside panel, no row is
 * built and nothing is published.
 */
#include "online/JoinRoomPanel.h"

#include "online/PlayerListElement.h"
#include "online/PlayerReadiness.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/netview/NetworkService.h"

namespace TeamplateGame {

void JoinRoomPanel::OnEnable() {
  if (!client_)
    if (auto* network = platform::FindService<platform::netview::NetworkService>())
      client_ = &network->Client();
  if (platform::GameObject* inside = InsideRoomPanel.Get()) inside->SetActive(true);
  CreateList();
}

bool JoinRoomPanel::CheckPlayersReady() const {
  return client_ && TeamplateGame::CheckPlayersReady(*client_);
}

void JoinRoomPanel::CreateList() {
  const platform::net::PlayerInfo* local = client_ ? client_->LocalPlayer() : nullptr;
  platform::GameObject* original = PlayerListEntryTemplate.Get();
  platform::GameObject* inside = InsideRoomPanel.Get();
  if (!local || !original || !inside) return;
  platform::GameObject* row = platform::Instantiate(original);
  row->transform().SetParent(&inside->transform(), false);
  row->transform().LocalScale(glm::vec3(1.0f));
  row->SetActive(true);
  if (auto* element = row->GetComponent<PlayerListElement>())
    element->Initialize(*client_, local->actor, local->nickName);
  // Enabling the panel again finds the previous row under the same actor number. Overwriting the
  // map entry alone would leave that row on screen with nothing here referring to it.
  if (auto it = playerListEntries.find(local->actor); it != playerListEntries.end() && it->second)
    platform::Destroy(it->second.Get());
  playerListEntries[local->actor] = row;
  if (platform::GameObject* start = StartGameButton.Get()) start->SetActive(CheckPlayersReady());
  client_->SetLocalPlayerProperties({{std::string(PlayerKeys::GamePlay), false}});
}

}  // namespace TeamplateGame
