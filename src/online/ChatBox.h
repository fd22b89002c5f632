#pragma once
// The room chat of an online level: the last ten lines, each message sent to every member
// (the sender included) by the "Chat" remote call on the scene view 500, and notices when a
// player arrives or leaves. Every member keeps its own copy of the lines; a late arrival sees
// only what was said after it came.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/Protocol.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class ChatBox : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(ChatBox)

  static constexpr std::string_view ChatRPC = "Chat";
  static constexpr std::string_view JoinedRPC = "PlayerJoinedRoomMessage";
  static constexpr std::string_view JoinedSuffix = " PlayerJoinedGame";
  static constexpr std::string_view LeftSuffix = " LeftRoom";
  // The view every member's chat box sits on.
  static constexpr std::int32_t kViewId = platform::net::kChatViewId;
  static constexpr size_t kMaxLines = 10;
  // A message longer than this many characters is cut, when sent and when received.
  static constexpr size_t kMaxMessageLength = 200;

  platform::Ref<platform::ui::Button> SendButton;
  platform::Ref<platform::ui::InputField> textChatInputField;
  platform::Ref<platform::ui::Text> ChatText;
  platform::Ref<platform::ui::ScrollRect> scrollRect;

  std::vector<std::string> messages;
  std::string tempString;  // the message as typed, before it is shaped for display
  std::string inputLine;   // the message being sent
  const std::string newLineString = "\n";
  bool isActivePanel = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SendButtonPressed();
  void OnEndEditTextChat();
  void OnEditTextChat();
  // Tells the others this player left, while still in a room.
  void ExitRoomMessage();
  void ShowListMessage();
  void RemoveFirstMessage();
  // str with every key replaced by its meaning in this player's language.
  static std::string ReplaceKeyLocalizeWith(std::string str, std::string_view key);

  void ActivationPanel(bool isActive) { isActivePanel = isActive; }
  void ActiveaionPanelCahtButtonPressed() { isActivePanel = !isActivePanel; }

  // The remote-call handlers; sender is the sending actor (0: none).
  void Chat(const std::string& newLine, std::int32_t sender);
  void PlayerJoinedRoomMessage(const std::string& newLine, std::int32_t sender);

 private:
  // The sender's nick name, or the word for "Player" when it has none.
  std::string SenderName(std::int32_t sender) const;
  void SendNotice(std::string_view suffix);
};

// Shows the chat box only while this client is in a room.
class ChatPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(ChatPanel)
  platform::Ref<platform::GameObject> chatBox;
  // At its first frame, once the scene has set chatBox.
  void Start() override;
};

}  // namespace TeamplateGame
