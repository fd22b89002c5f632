#pragma once
// The language chooser: one button per language. In the settings panel a choice only
// hides the chooser; on the first-launch scene it also opens the home scene and reports
// the choice ("Language" + number).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class SelectLanguage : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(SelectLanguage)
  SelectLanguage() = default;
  // A copy wires its buttons when it wakes.
  SelectLanguage(const SelectLanguage& other)
      : Component(other), SetLanguageButton(other.SetLanguageButton), IsSetting(other.IsSetting) {}

  std::vector<platform::Ref<platform::ui::Button>> SetLanguageButton;
  bool IsSetting = false;

  void Awake() override;
  void OnDestroy() override;

  void SetLanguage(int32_t index);

 private:
  std::vector<std::pair<platform::Ref<platform::ui::Button>, int>> handlers_;
};

}  // namespace TeamplateGame
