/*
 * Connects the account panel's fields to the player record, and a separate input to the networking
 * nick name. Awake hooks the handlers and fills the fields from PlayerManager; leaving a field
 * writes its value to the record in memory. Saving happens in OnDisable, so closing by the OK
 * button or in some other way that disables the panel takes the same path.
 */
#include "online/UserInfoPanel.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "foundation/PlayerManager.h"
#include "localization/LanguageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/netview/NetworkService.h"
#include "platform/text/Utf8.h"

namespace TeamplateGame {

void UserInfoPanel::Awake() {
  SetListener();
  InitValues();
}

void UserInfoPanel::SetListener() {
  if (auto* ok = OkButton.Get()) ok->onClick.Add(*this, [this] { OkButtonClicked(); });
  if (auto* field = NameInputField.Get())
    field->onEndEdit.Add(*this, [this](const std::string&) { NameInputFieldValue(); });
  if (auto* field = AgeInputField.Get())
    field->onEndEdit.Add(*this, [this](const std::string&) { AgeInputFieldValue(); });
}

void UserInfoPanel::InitValues() {
  PlayerManager* player = PlayerManager::Instance();
  if (!player) return;
  // Set without notifying, so that filling the fields does not count as an edit.
  if (auto* field = NameInputField.Get()) field->SetTextWithoutNotify(player->Name());
  if (auto* field = AgeInputField.Get()) field->SetTextWithoutNotify(std::to_string(player->Age()));
}

void UserInfoPanel::OnEnable() {
  TimeDuration::OnEnable();
  LanguageManager* language = LanguageManager::instance();
  // Done on each enabling, so a font changed while the panel was hidden is picked up when it is
  // next shown.
  if (auto* field = NameInputField.Get(); field && language)
    if (platform::ui::Text* text = field->textComponent.Get()) text->font(language->GetFont());
}

void UserInfoPanel::OnDisable() {
  name = gameObject().Name();
  TimeDuration::OnDisable();
  if (PlayerManager* player = PlayerManager::Instance()) player->SaveData();
}

// Hiding the panel is what saves: it leads to OnDisable, which calls SaveData.
void UserInfoPanel::OkButtonClicked() { gameObject().SetActive(false); }

void UserInfoPanel::NameInputFieldValue() {
  PlayerManager* player = PlayerManager::Instance();
  platform::ui::InputField* field = NameInputField.Get();
  if (!player || !field) return;
  // Decoded first so that the limit counts code points, not bytes: twenty "é" take 40 bytes and
  // are all kept, and the cut cannot split one.
  std::u32string chars = platform::Utf8::Decode(field->text());
  if (chars.size() > kMaxNameLength) chars.resize(kMaxNameLength);
  player->Name(platform::Utf8::Encode(chars));
}

void UserInfoPanel::AgeInputFieldValue() {
  PlayerManager* player = PlayerManager::Instance();
  platform::ui::InputField* field = AgeInputField.Get();
  if (!player || !field) return;
  const std::string& text = field->text();
  int32_t age = 0;
  // For "34a" the parse yields 34 but end stops at the "a", so the test below turns it down.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), age);
  // Anything but a whole decimal number leaves the age as it was.
  if (error == std::errc() && end == text.data() + text.size() && !text.empty()) player->Age(age);
}

void SetPlayerName::Start() {
  if (auto* field = PlayerNameInputField.Get())
    field->onEndEdit.Add(*this, [this](const std::string&) { SetPlayerNameOnEndEditText(); });
}

void SetPlayerName::SetPlayerNameOnEndEditText() {
  auto* field = PlayerNameInputField.Get();
  auto* network = platform::FindService<platform::netview::NetworkService>();
  // Goes straight to the room client; the player record is not changed here.
  if (field && network) network->Client().SetNickName(field->text());
}

}  // namespace TeamplateGame
