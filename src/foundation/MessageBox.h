#pragma once
// The game-wide message with an optional picture and one button (networked play's lost
// connection). Lives once for the whole run on its own root of the start scene; its texts are
// localization keys, except SetButtonText's. The button hides the message first and then runs
// its callback. The back key while it is shown is kept: the message stays until answered.
#include <functional>
#include <string_view>

#include "foundation/ModalDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class MessageBox : public ModalDialog<MessageBox> {
 public:
  TIDECROSS_CLONEABLE(MessageBox)
  using VoidCallback = std::function<void()>;
  static constexpr std::string_view kNotFoundLog = "MessageBox instance not found!!!!";

  platform::Ref<platform::ui::Text> text, textButton;
  platform::Ref<platform::ui::Image> image;
  platform::Ref<platform::ui::Button> okButton;
  VoidCallback okButtonCallback;

  void Start() override;

  // Sets the message, picture and caption, then shows the message.
  void ShowTextMessageWith(std::string_view textMsg, const platform::ui::Sprite& picture,
                           std::string_view buttonText, VoidCallback eventClick);
  // The same without a picture (the picture widget is cleared).
  void ShowTextMessageWith(std::string_view textMsg, std::string_view buttonText, VoidCallback eventClick);
  // Sends "Message" + the message key, stores the callback and sets the widgets.
  void SetValuesMessage(std::string_view textMsg, const platform::ui::Sprite& picture,
                        std::string_view buttonText, VoidCallback eventClick);
  void SetText(std::string_view key);
  void SetTextButton(std::string_view key);
  // The picture; an empty sprite hides the picture widget.
  void SetImage(const platform::ui::Sprite& picture);
  // The caption exactly as given (not a key).
  void SetButtonText(std::string_view caption);
  // Bound to the button in a scene that wants it; the answer runs from the click handler.
  void OkButton() {}

  // Hides, then runs the callback (a missing one is skipped).
  void Answer();

  // ---- ModalDialog ----
  void DropCallbacks() { okButtonCallback = nullptr; }
  bool OnBackKey() { return true; }
};

}  // namespace TeamplateGame
