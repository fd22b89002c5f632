#pragma once
// The challenge text sent to one messaging app, only when that app is installed: the text
// goes on the clipboard and the app is started. One share at a time.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class NativeAndroidTextShare : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(NativeAndroidTextShare)

  platform::Ref<platform::ui::Button> shareButton;
  std::string packageName = "com.whatsapp";
  bool isFocus = true;
  bool isProcessing = false;

  void Start() override;
  void OnApplicationFocus(bool focus) override { isFocus = focus; }

  void ShareText();
  bool CheckIfAppInstalled() const;

 private:
  platform::Routine ShareTextInAnroid();
};

}  // namespace TeamplateGame
