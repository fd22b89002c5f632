#pragma once
// The developer panel that tries each kind of ad: its operations are bound to the buttons
// of the "AdTest" scene.
#include "platform/core/Component.h"

namespace TeamplateGame {

class AdTest : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(AdTest)

  void ShowBanner();
  void Hidener();
  void ShowInters();
  void ShowRewarded();
};

}  // namespace TeamplateGame
