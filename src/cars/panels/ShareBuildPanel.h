#pragma once
// The "Share build" page: shows the current car's build code with a button that copies it,
// and takes a pasted code. A pasted code is checked first (a refusal shows its reason and
// changes nothing); a good one asks for confirmation, then replaces that car's customization,
// saves the garage and shows that car (switching to it when the code is for another car).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class ShareBuildPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(ShareBuildPanel)

  platform::Ref<platform::ui::Text> codeText, statusText;
  platform::Ref<platform::ui::Button> copyButton, pasteButton, applyButton;
  platform::Ref<platform::ui::InputField> codeField;
  platform::Ref<platform::GameObject> carSpawnPoint;  // where the car is shown (unset: the home scene's)

  void Start() override;
  void OnEnable() override { ShowCode(); }

  // The current car's code in codeText.
  void ShowCode();
  // Puts the code on the clipboard.
  void CopyCode();
  // The clipboard's text into the field.
  void PasteCode();
  // Checks the field's code and asks to apply it.
  void ApplyCode();
  // Applies a checked code (the confirmation's yes).
  void ConfirmCode(const std::string& code);

  const std::string& Code() const { return code_; }

 private:
  void Status(const std::string& keyOrText, bool localized);
  std::string code_;
};

}  // namespace TeamplateGame
