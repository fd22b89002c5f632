/*
 * Shares a screenshot under a time-stamped name and tells listeners how it went. ButtonShare
 * disables the button and starts the routine, which captures the frame, waits for the file, hands
 * it over and waits for the report. Both a failed write and a finished share end in Finish, which
 * clears isProcessing, enables the button and raises onShared.
 */
#include "services/share/ShareImageCanvas.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "foundation/LocalizedText.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "services/links/GameLinks.h"
#include "services/share/FrameShot.h"

namespace TeamplateGame {

void ShareImageCanvas::Awake() {
  shareMessage = Localized("StartPlay_Text") + "\n" + GameLinks::Current().OurGameLinkWeb;
}

std::string ShareImageCanvas::DatedName() {
  const std::tm now = platform::LocalClock::LocalNow();
  // tm_year counts from 1900 and tm_mon from 0, so 124, 0, 5 at 9:07:03 gives
  // "2024-01-05-090703.png". The zero padding makes names sort by time.
  return fmt::format("{:04}-{:02}-{:02}-{:02}{:02}{:02}.png", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                     now.tm_hour, now.tm_min, now.tm_sec);
}

void ShareImageCanvas::ButtonShare() {
  if (platform::ui::Button* button = buttonShare.Get()) button->Interactable(false);
  if (isProcessing) return;  // the running share enables the button when it ends
  StartCoroutine(TakeScreenshotAndShare());
}

platform::Routine ShareImageCanvas::TakeScreenshotAndShare() {
  isProcessing = true;
  const bool drawn = DrawThisFrame();
  co_await platform::EndOfFrame{};
  const std::filesystem::path file =
      std::filesystem::path(platform::Application::PersistentDataPath()) / DatedName();
  platform::Share* share = platform::FindService<platform::Share>();
  const PendingWrite written = StartShareWrite(drawn, share, file);
  const platform::WaitUntil complete{[written] { return written->has_value(); }};
  co_await complete;
  // No file is handed over after a failed write; the error is passed on as a share result, so
  // listeners hear of this case too.
  if (!**written) {
    const std::string error = (*written)->Error();
    platform::Log::Error("Share: nothing shared: {}", error);
    Finish(platform::ShareResult{.ok = false, .error = error});
    co_return;
  }
  PendingShare pending = std::make_shared<std::optional<platform::ShareResult>>();
  share->SharePicture({.file = file,
                       .mimeType = "image/png",
                       .title = shareMessage,
                       .subject = shareMessage,
                       .text = shareMessage},
                      ReportTo(pending));
  // A named awaiter: GCC 12 destroys a temporary one holding a std::function twice here.
  const platform::WaitUntil reported{[pending] { return pending->has_value(); }};
  co_await reported;
  std::error_code ignored;
  // Removed only after the report, since the facility is given the path and not the bytes. The
  // error_code overload keeps a failed removal from throwing, and the share's result stands.
  std::filesystem::remove(file, ignored);
  Finish(**pending);
}

void ShareImageCanvas::Finish(const platform::ShareResult& result) {
  if (!result.ok) platform::Log::Error("Share: {}", result.error);
  // The flag and the button are reset before the event, so a listener may start the next share
  // from its handler.
  isProcessing = false;
  if (platform::ui::Button* button = buttonShare.Get()) button->Interactable(true);
  onShared.Invoke(result);
}

}  // namespace TeamplateGame
