#pragma once
// The game-wide yes/no question (the exit question, the lobby's lost connection). Lives once
// for the whole run on its own root of the start scene; its texts are localization keys.
// Yes and No hide the question first and then run their callback, so a callback may ask
// again. The back key while it is shown answers No.
#include <functional>
#include <string_view>

#include "foundation/ModalDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class ConfirmationPanel : public ModalDialog<ConfirmationPanel> {
 public:
  TIDECROSS_CLONEABLE(ConfirmationPanel)
  using VoidYesButton = std::function<void()>;
  using VoidNoButton = std::function<void()>;
  static constexpr std::string_view kNotFoundLog = "Confirmation instance not found!!!!";

  VoidYesButton yesButtonCallback;
  VoidNoButton noButtonCallback;
  platform::Ref<platform::ui::Text> msgText, yesText, noText;
  platform::Ref<platform::ui::Button> yesButton, noButton;

  void Start() override;

  // Stores both callbacks, sets the texts and shows the question.
  void ShowConfirmationPanel(std::string_view msgText, std::string_view yesText, std::string_view noText,
                             VoidYesButton yesButtonCallback, VoidNoButton noButtonCallback);
  // The same with the captions "Yes_Text" and "No_Text".
  void ShowConfirmationPanel(std::string_view msgText, VoidYesButton yesButtonCallback,
                             VoidNoButton noButtonCallback);
  // Sends "Confirmation" + the message key, then sets the three captions localized and the font.
  void SetValues(std::string_view msgText, std::string_view yesText, std::string_view noText);
  void SetTextMsg(std::string_view text);
  void SetTextYesButton(std::string_view text);
  void SetTextNoButton(std::string_view text);
  void SetFont();
  // Bound to the buttons in a scene that wants them; the answers run from the click handlers.
  void YesButton() {}
  void NoButton() {}

  // Hides, then runs the given callback (a missing one is skipped).
  void AnswerYes();
  void AnswerNo();

  // ---- ModalDialog ----
  void DropCallbacks();
  bool OnBackKey();
};

}  // namespace TeamplateGame
