#pragma once
// The text page: a typed text goes, shaped once for right-to-left display, to the chosen place
// of the car (windshield, rear window, hood, roof, trunk, right door, left door). Hidden, it saves.
#include <array>
#include <string>

#include "foundation/TimeDuration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace TeamplateGame {

// The car's text places, numbered as the car numbers them.
enum class TextPlace {
  FrontGlass = 0,
  BackGlass = 1,
  Hood = 2,
  Roof = 3,
  Trunk = 4,
  RightDoor = 5,
  LeftDoor = 6
};

class WriteTexPanel : public TimeDuration {
 public:
  TIDECROSS_CLONEABLE(WriteTexPanel)

  platform::Ref<platform::ui::InputField> TextInputField;
  platform::Ref<platform::ui::Button> SelectFrontGlass, SelectBackGlass, SelectLeftDoorGlass,
      SelectRightDoorGlass, SelectHoodGlass, SelectRoofGlass, SelectTrunkGlass;
  TextPlace CurrentTextPlace = TextPlace::FrontGlass;
  std::string currentText;
  std::string notFixedText;

  void Start() override { AddListener(); }
  void OnEnable() override;
  void OnDisable() override;

  void AddListener();
  // Shapes the field's text, writes it to the chosen place and empties the field.
  void SetText();
  void SetTextsOnCar();
  void SetCurrentText(TextPlace place);
};

}  // namespace TeamplateGame
