#pragma once
// The home scene's account panel: the player's name and age. Edits change the player record
// as the fields are left; hiding the panel saves it.
#include "foundation/TimeDuration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace TeamplateGame {

class UserInfoPanel : public TimeDuration {
 public:
  TIDECROSS_CLONEABLE(UserInfoPanel)
  // Longer names are cut: the name travels as the nick name and heads chat notices.
  static constexpr size_t kMaxNameLength = 20;

  platform::Ref<platform::ui::Button> OkButton;
  platform::Ref<platform::ui::InputField> NameInputField, AgeInputField;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OkButtonClicked();
  void NameInputFieldValue();
  void AgeInputFieldValue();
  void InitValues();
  void SetListener();
};

// An input that sets the networking nick name when the player leaves it.
class SetPlayerName : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(SetPlayerName)
  platform::Ref<platform::ui::InputField> PlayerNameInputField;
  void Start() override;
  void SetPlayerNameOnEndEditText();
};

// A component that only holds a text.
class EnterText : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(EnterText)
  platform::Ref<platform::ui::Text> Text;
};

}  // namespace TeamplateGame
