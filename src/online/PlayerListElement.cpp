/*
 * Fills and runs one row of a room's member list. Initialize binds the row's child widgets, keeps
 * the room client and actor number, and draws the name, toggle and colour. Start then publishes
 * the local player's starting properties and hooks the button, but only on the row whose ownerId
 * is the local actor. A click goes through ToggleReady, which flips isPlayerReady, redraws the row
 * and sends the new value to the room.
 */
#include "online/PlayerListElement.h"

#include "localization/TextTranslator.h"
#include "online/PlayerReadiness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/net/RoomClient.h"

namespace TeamplateGame {
namespace {

// Writes field only when both the named child and its component are found, so a missing part
// leaves the earlier reference as it was.
template <class T>
void BindChild(const platform::Component& row, std::string_view name, platform::Ref<T>& field) {
  if (platform::Transform* child = row.transform().Find(name))
    if (T* part = child->gameObject().template GetComponent<T>()) field = part;
}

}  // namespace

void PlayerListElement::Awake() { BindParts(); }

void PlayerListElement::BindParts() {
  BindChild(*this, NameChild, PlayerNameText);
  BindChild(*this, ColorChild, PlayerColorImage);
  BindChild(*this, ReadyButtonChild, PlayerReadyButton);
  BindChild(*this, ReadyMarkChild, PlayerReadyImage);
}

void PlayerListElement::Initialize(platform::net::RoomClient& client, std::int32_t playerId,
                                   const std::string& playerName) {
  BindParts();  // the row may be filled while its panel is hidden, before it wakes
  client_ = &client;
  ownerId = playerId;
  if (platform::ui::Text* name = PlayerNameText.Get()) name->text(playerName);
  // Only the owner's row has a toggle, from the row's first shown frame on.
  const platform::net::PlayerInfo* local = client.LocalPlayer();
  if (platform::ui::Button* button = PlayerReadyButton.Get())
    button->gameObject().SetActive(local && local->actor == playerId);
  OnPlayerNumberingChanged();
}

// Draws the state only: neither isPlayerReady nor the room's properties change here, so the row of
// another member can be drawn with it too.
void PlayerListElement::SetPlayerReady(bool playerReady) {
  if (platform::ui::Button* button = PlayerReadyButton.Get())
    if (auto* caption = button->gameObject().GetComponentInChildren<platform::ui::Text>(true)) {
      // The English text, then the player's language where there is a word list: a
      // localized caption's object name is its key.
      caption->text(playerReady ? "Ready!" : "Ready?");
      // The rename comes before SetText, because the translator looks the word up by this name.
      caption->gameObject().Name(std::string(playerReady ? ReadyKey : NotReadyKey));
      if (auto* words = caption->gameObject().GetComponent<TextTranslator>()) words->SetText();
    }
  if (platform::ui::Image* mark = PlayerReadyImage.Get()) mark->gameObject().SetActive(playerReady);
}

void PlayerListElement::OnPlayerNumberingChanged() {
  platform::ui::Image* image = PlayerColorImage.Get();
  const platform::net::PlayerInfo* owner = client_ ? client_->FindPlayer(ownerId) : nullptr;
  // Without an image, a client or a known owner the row keeps its present colour; the same holds
  // below while the owner's number has not arrived.
  if (!image || !owner) return;
  if (const std::optional<int> number = PlayerNumber(*owner)) {
    const Color c = PlayerColor(*number);
    image->color = {c.r, c.g, c.b, c.a};
  }
}

void PlayerListElement::Start() {
  platform::ui::Button* button = PlayerReadyButton.Get();
  const platform::net::PlayerInfo* local = client_ ? client_->LocalPlayer() : nullptr;
  // Depends on Initialize having run: with client_ still null the button is hidden and no click
  // handler is added.
  if (!local || local->actor != ownerId) {
    if (button) button->gameObject().SetActive(false);
    return;
  }
  client_->SetLocalPlayerProperties({{std::string(PlayerKeys::IsPlayerReady), isPlayerReady},
                                     {std::string(PlayerKeys::PlayerLives), PlayerKeys::StartLives}});
  client_->SetLocalPlayerProperties({{std::string(PlayerKeys::Score), std::int32_t{0}}});
  if (button) button->onClick.Add(*this, [this] { ToggleReady(); });
}

void PlayerListElement::ToggleReady() {
  isPlayerReady = !isPlayerReady;
  SetPlayerReady(isPlayerReady);
  client_->SetLocalPlayerProperties({{std::string(PlayerKeys::IsPlayerReady), isPlayerReady}});
  // Limited to the master because CheckPlayersReady returns false on every other client.
  if (client_->IsMasterClient() && onLocalReadyChanged) onLocalReadyChanged();
}

}  // namespace TeamplateGame
