#pragma once
// Shares a dated picture of the screen with the game's invitation and store address. The
// button is disabled from the press until the share has ended; presses meanwhile do nothing
// more. The picture is written into the data folder, handed to the share facility, and
// deleted there once the share has ended (the player's copy is the one the facility saved).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/share/Share.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class ShareImageCanvas : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(ShareImageCanvas)

  platform::Ref<platform::ui::Button> buttonShare;
  std::string shareMessage;
  bool isProcessing = false;
  // Each share's outcome, once it has ended (the share panel shows its toast from it).
  platform::Event<const platform::ShareResult&> onShared;

  void Awake() override;
  void ButtonShare();

  // "yyyy-MM-dd-HHmmss.png" of the local time.
  static std::string DatedName();

 private:
  platform::Routine TakeScreenshotAndShare();
  void Finish(const platform::ShareResult& result);
};

}  // namespace TeamplateGame
