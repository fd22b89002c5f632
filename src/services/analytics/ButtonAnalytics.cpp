#include "services/analytics/ButtonAnalytics.h"

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {

void ButtonAnalytics::Awake() {
  currentButton = gameObject().GetComponent<platform::ui::Button>();
  if (!currentButton) {
    platform::Log::Warning("ButtonAnalytics on {}: no Button on the object, so nothing is reported",
                           gameObject().Name());
    return;
  }
  // The name is read at the press, so a renamed object reports its current name.
  currentButton->onClick.Add(*this, [this] {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(gameObject().Name());
  });
}

}  // namespace TeamplateGame
