#pragma once
// The tuning tab of numbers: top speed, engine torque, brake torque and mass typed as whole
// numbers, and the driven wheels. A typed value that is not a whole number or lies outside its
// limits (CarValueLimits.h) changes nothing and the field shows the old value back. Shown, the
// controls take the record's values without raising their handlers; hidden, it saves.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"

namespace TeamplateGame {

class UpgreadCarPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(UpgreadCarPanel)

  platform::Ref<platform::ui::InputField> maxSpeed, maxTorque, maxBreaK, mass;
  platform::Ref<platform::ui::Dropdown> DrivetrainMode;  // front, rear, all, biased
  // The drop-down's captions, shown in the current language each time the tab is shown.
  std::array<std::string, 4> drivetrainKeys{"FrontDrive_Text", "RearDrive_Text", "AllDrive_Text",
                                            "BiasedDrive_Text"};

  void Start() override;
  void OnEnable() override { ShowValues(); }
  void OnDisable() override;

  void SetMaxSpeed();
  void SetMaxTorque();
  void SetMaxBreak();
  void SetMass();
  void SetWheels();
  // The text as a decimal 32-bit integer (surrounding spaces allowed); nullopt otherwise.
  static std::optional<int32_t> GetNumber(std::string_view value);

  void ShowValues();
};

}  // namespace TeamplateGame
