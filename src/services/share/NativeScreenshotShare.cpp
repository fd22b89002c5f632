/*
 * Shares a screenshot with the challenge texts when the button is clicked. The click handler fills
 * the name, subject and message fields, which the routine reads later, so ShareScreenshot relies
 * on them being set. The routine draws the frame, waits for its end, waits for the PNG to be
 * written, then hands it over and waits for the report, with isProcessing keeping a second run out
 * throughout.
 */
#include "services/share/NativeScreenshotShare.h"

#include <filesystem>

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "services/links/GameLinks.h"
#include "services/share/FrameShot.h"

namespace TeamplateGame {

void NativeScreenshotShare::Start() {
  if (platform::ui::Button* button = shareButton.Get())
    button->onClick.Add(*this, [this] { OnShareButtonClick(); });
}

void NativeScreenshotShare::OnShareButtonClick() {
  screenshotName = ChallengeTexts::screenshotName;
  shareSubject = ChallengeTexts::subject;
  shareMessage = std::string(ChallengeTexts::screenshotMessage) + GameLinks::Current().challengeLink;
  ShareScreenshot();
}

void NativeScreenshotShare::ShareScreenshot() {
  if (!isProcessing) StartCoroutine(TakeScreenshotAndShare());
}

platform::Routine NativeScreenshotShare::TakeScreenshotAndShare() {
  isProcessing = true;
  // Must come before the wait for the end of the frame: a headless run would otherwise have
  // nothing drawn to read back.
  const bool drawn = DrawThisFrame();
  co_await platform::EndOfFrame{};
  const std::filesystem::path file =
      std::filesystem::path(platform::Application::PersistentDataPath()) / screenshotName;
  platform::Share* share = platform::FindService<platform::Share>();
  const PendingWrite written = StartShareWrite(drawn, share, file);
  const platform::WaitUntil complete{[written] { return written->has_value(); }};
  co_await complete;
  // The two stars pass through the shared pointer and the optional; the test itself asks whether
  // the write succeeded.
  if (!**written) {
    const std::string error = (*written)->Error();
    platform::Log::Error("Challenge share: nothing shared: {}", error);
    isProcessing = false;
    co_return;
  }
  PendingShare pending = std::make_shared<std::optional<platform::ShareResult>>();
  // share is not null here, because StartShareWrite reports a null one as a failed write, handled
  // above.
  share->SharePicture({.file = file,
                       .mimeType = "image/png",
                       .title = ChallengeTexts::chooserTitle,
                       .subject = shareSubject,
                       .text = shareMessage},
                      ReportTo(pending));
  // A named awaiter: GCC 12 destroys a temporary one holding a std::function twice here.
  const platform::WaitUntil reported{[pending] { return pending->has_value(); }};
  co_await reported;
  if (!(*pending)->ok) platform::Log::Error("Challenge share: {}", (*pending)->error);
  isProcessing = false;
}

}  // namespace TeamplateGame
