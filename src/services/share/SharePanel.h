#pragma once
// The screenshot panel's toast: after a picture share it names where the player's copy was
// saved ("SavedPicture_Message" and the path), for a few seconds of real time.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/share/Share.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class SharePanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(SharePanel)

  platform::Ref<platform::GameObject> toast;       // hidden until a share ends
  platform::Ref<platform::ui::Text> toastMessage;  // "SavedPicture_Message"
  platform::Ref<platform::ui::Text> toastPath;     // the saved picture, left to right in every language
  float toastSeconds = 4.0f;

  // Shows the toast for a share that saved a picture; a failed share shows nothing.
  void ShowToast(const platform::ShareResult& result);
  void Update() override;
  void OnDisable() override;

 private:
  float shownFor_ = -1.0f;  // negative: hidden
};

}  // namespace TeamplateGame
