/*
 * While enabled, the pop-up is subscribed to onUnlocked; each unlock fills in the title, shows the
 * panel and starts a coroutine that hides it again.
 */
#include "platform/achievements/AchievementPopUp.h"

#include "platform/achievements/Achievements.h"
#include "platform/core/Engine.h"

namespace platform::achievements {

void AchievementPopUp::OnEnable() {
  if (auto* service = FindService<Achievements>())
    listener_ = service->onUnlocked.Add(*this, [this](int index) { Show(index); });
}

void AchievementPopUp::OnDisable() {
  if (auto* service = FindService<Achievements>()) service->onUnlocked.Remove(listener_);
}

void AchievementPopUp::Show(int index) {
  const auto* service = FindService<Achievements>();
  if (!service || index < 0 || index >= int(service->List().size()) || !panel) return;
  const std::string& key = service->List()[index].name;
  if (title) title->text(translate ? translate(key) : key);
  panel->SetActive(true);
  // A second unlock cancels the running timer, so its name gets the full time instead of being
  // hidden by the first countdown.
  if (hiding_) StopCoroutine(hiding_);
  hiding_ = StartCoroutine(HideLater());
}

Routine AchievementPopUp::HideLater() {
  co_await WaitRealtime{seconds};
  if (panel) panel->SetActive(false);
}

}  // namespace platform::achievements
