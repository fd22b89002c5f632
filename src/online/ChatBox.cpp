/*
 * Runs the room chat: it takes typed text, sends it to the room as a remote call, and shows the
 * calls that arrive as a short list of lines. Awake registers the two handlers on the view, and
 * Start wires the input widgets and announces this player. Typed text passes from the field
 * through tempString to SendButtonPressed; received text passes through Chat or
 * PlayerJoinedRoomMessage into messages, which ShowListMessage trims and draws.
 */
#include "online/ChatBox.h"

#include "foundation/PlayerManager.h"
#include "localization/LanguageManager.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/netview/NetworkService.h"
#include "platform/netview/NetworkView.h"
#include "platform/text/Utf8.h"

namespace TeamplateGame {
namespace {

using platform::netview::NetworkService;
using platform::netview::NetworkView;

// The first `limit` characters of text.
std::string Cut(const std::string& text, size_t limit) {
  // The limit counts decoded characters, not bytes, so a cut never splits a multi-byte letter.
  // Text within the limit is returned without being decoded.
  if (platform::Utf8::Length(text) <= limit) return text;
  const std::u32string chars = platform::Utf8::Decode(text);
  return platform::Utf8::Encode(std::u32string_view(chars).substr(0, limit));
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size test comes first because subtracting a longer suffix from a shorter text would wrap
  // around.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Without a language manager the key itself is shown.
std::string Meaning(std::string_view key) {
  LanguageManager* language = LanguageManager::instance();
  return language ? language->GetMeaning(key) : std::string(key);
}

std::string PlayerName() {
  PlayerManager* player = PlayerManager::Instance();
  return player ? player->Name() : std::string();
}

NetworkService* Network() { return platform::FindService<NetworkService>(); }

}  // namespace

// The handlers are registered on the view of this same game object; without one the box can
// receive nothing, so the error is logged.
void ChatBox::Awake() {
  NetworkView* view = gameObject().GetComponent<NetworkView>();
  if (!view) {
    platform::Log::Error("ChatBox on {} has no network view", gameObject().Name());
    return;
  }
  // Arguments come from another client, so a call whose first argument is absent or not a string
  // is ignored before anything is dereferenced.
  view->OnCall(*this, std::string(ChatRPC), [this](const platform::net::Array& args, std::int32_t sender) {
    if (!args.empty() && args[0].Is<std::string>()) Chat(*args[0].As<std::string>(), sender);
  });
  view->OnCall(*this, std::string(JoinedRPC), [this](const platform::net::Array& args, std::int32_t sender) {
    if (!args.empty() && args[0].Is<std::string>())
      PlayerJoinedRoomMessage(*args[0].As<std::string>(), sender);
  });
}

void ChatBox::Start() {
  tempString.clear();
  if (LanguageManager* language = LanguageManager::instance()) {
    if (platform::ui::InputField* input = textChatInputField.Get())
      if (platform::ui::Text* text = input->textComponent.Get()) text->font(language->GetFont());
    if (platform::ui::Text* chat = ChatText.Get()) chat->font(language->GetFont());
  }
  if (platform::ui::InputField* input = textChatInputField.Get()) {
    input->onEndEdit.Add(*this, [this](const std::string&) { OnEndEditTextChat(); });
    input->onValueChanged.Add(*this, [this](const std::string&) { OnEditTextChat(); });
  }
  if (platform::ui::Button* send = SendButton.Get())
    send->onClick.Add(*this, [this] { SendButtonPressed(); });
  // Comes last, and does nothing when this client is not in a room.
  SendNotice(JoinedSuffix);
}

void ChatBox::OnDestroy() { ExitRoomMessage(); }

void ChatBox::OnEndEditTextChat() {
  platform::ui::InputField* input = textChatInputField.Get();
  if (!input) return;
  tempString = input->text();
  // The field shows the shaped form; what was typed stays in tempString, so shaping always
  // starts from the typed text and a later edit does not reshape shaped letters.
  input->SetTextWithoutNotify(LanguageManager::ArabicText(tempString));
}

// Runs on each change the field reports. Code here that rewrites the field uses
// SetTextWithoutNotify, so shaped or cleared text does not come back through this handler into
// tempString.
void ChatBox::OnEditTextChat() {
  if (platform::ui::InputField* input = textChatInputField.Get()) tempString = input->text();
}

// Sends from tempString and not from the field, which may hold the shaped form after editing ends.
void ChatBox::SendButtonPressed() {
  inputLine = Cut(tempString, kMaxMessageLength);
  if (inputLine.empty()) return;
  // The target includes the sender, so this player's own line also arrives through Chat; adding it
  // to messages here would show it twice.
  if (NetworkView* view = gameObject().GetComponent<NetworkView>())
    view->Call(std::string(ChatRPC), platform::net::RpcTarget::All, {platform::net::Value(inputLine)});
  inputLine.clear();
  // A second press without typing sends nothing: the message went once.
  tempString.clear();
  ShowListMessage();
  if (platform::ui::InputField* input = textChatInputField.Get()) input->SetTextWithoutNotify("");
}

std::string ChatBox::SenderName(std::int32_t sender) const {
  NetworkService* network = Network();
  const platform::net::PlayerInfo* player = network ? network->Client().FindPlayer(sender) : nullptr;
  if (player && !player->nickName.empty()) return player->nickName;
  return Meaning("Player");
}

// The length is cut again on arrival, because the sender's own cut cannot be relied on. The
// message comes before the name, as in "hello : Ann", and the joined line is shaped as a whole.
void ChatBox::Chat(const std::string& newLine, std::int32_t sender) {
  messages.push_back(
      LanguageManager::ArabicText(Cut(newLine, kMaxMessageLength) + " : " + SenderName(sender)));
  ShowListMessage();
}

// Only an actor that is still found in the room can cause a notice; sender 0 and unknown actors
// are ignored.
void ChatBox::PlayerJoinedRoomMessage(const std::string& newLine, std::int32_t sender) {
  NetworkService* network = Network();
  if (sender == 0 || !network || !network->Client().FindPlayer(sender)) return;
  // The notice is rebuilt from the sender's own nick and a known ending, so a peer cannot
  // put words of its own in another player's mouth.
  const std::string name = LanguageManager::ArabicText(SenderName(sender));
  if (EndsWith(newLine, JoinedSuffix)) {
    // Dropping the first character of the suffix leaves its leading space out of the key. "Ann
    // PlayerJoinedGame" thus has only "PlayerJoinedGame" replaced and keeps the space after the
    // name.
    messages.push_back(ReplaceKeyLocalizeWith(name + std::string(JoinedSuffix), JoinedSuffix.substr(1)));
  } else if (EndsWith(newLine, LeftSuffix)) {
    messages.push_back(name + std::string(LeftSuffix));
  } else {
    platform::Log::Warning("Chat: a notice from actor {} with an unknown ending was dropped", sender);
    return;
  }
  ShowListMessage();
}

// An empty key is returned early because it would match at every position. The search resumes
// after the inserted meaning, so a meaning that contains the key cannot cause an endless loop.
std::string ChatBox::ReplaceKeyLocalizeWith(std::string str, std::string_view key) {
  if (key.empty()) return str;
  const std::string meaning = Meaning(key);
  for (size_t at = str.find(key); at != std::string::npos; at = str.find(key, at + meaning.size()))
    str.replace(at, key.size(), meaning);
  return str;
}

void ChatBox::ExitRoomMessage() {
  NetworkService* network = Network();
  if (network && network->Client().InRoom()) SendNotice(LeftSuffix);
}

// Goes to the others only, so a player does not see its own notice. Receivers use just the ending
// of the text and look up the name themselves.
void ChatBox::SendNotice(std::string_view suffix) {
  NetworkService* network = Network();
  if (!network || !network->Client().InRoom()) return;
  const std::string text = LanguageManager::ArabicText(PlayerName()) + std::string(suffix);
  // Through the client, not the view: on leaving the scene the view may already be gone.
  network->Client().RemoteCall(kViewId, std::string(JoinedRPC), platform::net::RpcTarget::Others,
                               {platform::net::Value(text)});
}

// Removes at most one line, which is enough because the handlers add one line and then redraw: the
// eleventh line pushes out the oldest.
void ChatBox::RemoveFirstMessage() {
  if (messages.size() > kMaxLines) messages.erase(messages.begin());
}

void ChatBox::ShowListMessage() {
  RemoveFirstMessage();
  std::string all;
  for (const std::string& line : messages) all += line + newLineString;
  if (platform::ui::Text* chat = ChatText.Get()) {
    chat->text("");
    chat->text(std::move(all));
  }
}

// A missing network service counts as not being in a room, so the box is hidden.
void ChatPanel::Start() {
  NetworkService* network = Network();
  if (platform::GameObject* box = chatBox.Get()) box->SetActive(network && network->Client().InRoom());
}

}  // namespace TeamplateGame
