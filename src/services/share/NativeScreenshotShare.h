#pragma once
// The challenge share: a picture of the screen and a fixed challenge text, one share at a
// time. The picture is written whole at the end of the frame before it is shared; the share
// ends when the facility reports, never waiting for the window's focus.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

// The fixed texts of the challenge shares.
struct ChallengeTexts {
  static constexpr const char* subject = "I challenge you to beat my high score in Tumblestack";
  static constexpr const char* chooserTitle = "Share your high score";
  static constexpr const char* screenshotName = "tumblestack_highscore.png";
  // The screenshot's message, then the challenge link.
  static constexpr const char* screenshotMessage =
      "I challenge you to beat my high score in Tumblestack. . Get the Tumblestack app from the link below. "
      "\nCheers\n\n";
  // The text share's message, then the challenge link.
  static constexpr const char* textMessage =
      "I challenge you to beat my high score in Tumblestack. Get the Tumblestack app from the link below. "
      "\nCheers\n\n";
};

class NativeScreenshotShare : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(NativeScreenshotShare)

  platform::Ref<platform::ui::Button> shareButton;
  std::string screenshotName;
  std::string shareSubject;
  std::string shareMessage;
  bool isFocus = true;
  bool isProcessing = false;

  void Start() override;
  void OnApplicationFocus(bool focus) override { isFocus = focus; }

  void OnShareButtonClick();
  void ShareScreenshot();
  void ActiveOtherElemnts(bool) {}

 private:
  platform::Routine TakeScreenshotAndShare();
};

}  // namespace TeamplateGame
