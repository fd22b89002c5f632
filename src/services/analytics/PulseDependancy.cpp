/*
 * Asks the analytics service for a dependency check in Start and turns msgObject on when the
 * answer is Available; any other answer is stored and logged.
 */
#include "services/analytics/PulseDependancy.h"

#include "platform/core/CallbackOwner.h"
#include "platform/core/Engine.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {

void PulseDependancy::Start() {
  AnalyticsService* service = platform::FindService<AnalyticsService>();
  // Set before the service test, so the object gets its starting state even when there is no
  // service.
  ShowMessage(pulseInitialized);
  if (!service) {
    LogDependencyError(dependencyStatus);
    return;
  }
  service->CheckAndFixDependencies(
      platform::BindToOwner(*this, [this](DependencyStatus status) { OnDependencies(status); }));
}

void PulseDependancy::OnDependencies(DependencyStatus status) {
  dependencyStatus = status;
  if (status != DependencyStatus::Available) {
    LogDependencyError(status);
    return;
  }
  ShowMessage(true);
  pulseInitialized = true;
}

void PulseDependancy::ShowMessage(bool shown) {
  if (msgObject) msgObject->SetActive(shown);
}

}  // namespace TeamplateGame
