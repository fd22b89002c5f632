/*
 * Sends the challenge message and link to the app named by packageName when the button is clicked.
 * ShareText starts the routine only when no share is running and the app is installed; the routine
 * hands the text over, then waits until the slot filled through ReportTo holds a report.
 */
#include "services/share/NativeAndroidTextShare.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "services/links/GameLinks.h"
#include "services/links/OpenLinksHelper.h"
#include "services/share/FrameShot.h"
#include "services/share/NativeScreenshotShare.h"

namespace TeamplateGame {

void NativeAndroidTextShare::Start() {
  if (platform::ui::Button* button = shareButton.Get()) button->onClick.Add(*this, [this] { ShareText(); });
}

bool NativeAndroidTextShare::CheckIfAppInstalled() const {
  return OpenLinksHelper::IsAppInstalled(packageName);
}

void NativeAndroidTextShare::ShareText() {
  if (!isProcessing && CheckIfAppInstalled()) StartCoroutine(ShareTextInAnroid());
}

platform::Routine NativeAndroidTextShare::ShareTextInAnroid() {
  platform::Share* share = platform::FindService<platform::Share>();
  // Checked before isProcessing is set, so this early exit leaves no flag behind that would block
  // later shares.
  if (share == nullptr) {
    platform::Log::Error("Text share: no share facility");
    co_return;
  }
  isProcessing = true;
  PendingShare pending = std::make_shared<std::optional<platform::ShareResult>>();
  share->ShareText({.appId = packageName,
                    .subject = ChallengeTexts::subject,
                    .text = std::string(ChallengeTexts::textMessage) + GameLinks::Current().challengeLink},
                   ReportTo(pending));
  // A named awaiter: GCC 12 destroys a temporary one holding a std::function twice here.
  const platform::WaitUntil reported{[pending] { return pending->has_value(); }};
  co_await reported;
  // A failed report is only logged; the flag below is cleared either way, so the button works
  // again.
  if (!(*pending)->ok) platform::Log::Error("Text share: {}", (*pending)->error);
  isProcessing = false;
}

}  // namespace TeamplateGame
