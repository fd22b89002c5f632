/*
 * Shows a toast after a successful share and hides it once toastSeconds have passed. shownFor_ is
 * both timer and state: ShowToast sets it to zero, Update counts it up, and a negative value stops
 * the counting.
 */
#include "services/share/SharePanel.h"

#include "foundation/LocalizedText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace TeamplateGame {

void SharePanel::ShowToast(const platform::ShareResult& result) {
  platform::GameObject* shown = toast.Get();
  if (shown == nullptr || !result.ok) return;
  SetLanguageFont(toastMessage.Get());
  SetLocalizedText(toastMessage.Get(), "SavedPicture_Message");
  if (platform::ui::Text* path = toastPath.Get()) path->text(result.savedPath.string());
  shown->SetActive(true);
  shownFor_ = 0.0f;
}

void SharePanel::Update() {
  if (shownFor_ < 0.0f) return;
  // Unscaled time lets the toast run out even while the game's time is paused or slowed.
  shownFor_ += platform::Time::UnscaledDeltaTime();
  if (shownFor_ < toastSeconds) return;
  shownFor_ = -1.0f;
  if (platform::GameObject* shown = toast.Get()) shown->SetActive(false);
}

void SharePanel::OnDisable() {
  shownFor_ = -1.0f;
  if (platform::GameObject* shown = toast.Get()) shown->SetActive(false);
}

}  // namespace TeamplateGame
