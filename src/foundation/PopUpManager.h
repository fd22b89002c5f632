#pragma once
// Shows one of its promotional pop-ups, chosen at random, when the home scene starts during a
// launch whose count is a multiple of 3 (every arrival home during that launch).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class PopUpManager : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(PopUpManager)

  std::vector<platform::Ref<platform::GameObject>> panels;

  void Start() override;
  // Whether the launch counter is a multiple of 3 (false without the launch counter).
  static bool ShouldPopUp();
};

}  // namespace TeamplateGame
