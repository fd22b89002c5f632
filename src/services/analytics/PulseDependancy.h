#pragma once
// Shows msgObject once the analytics service has confirmed its dependencies (hidden until then).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "services/analytics/AnalyticsService.h"

namespace TeamplateGame {

class PulseDependancy : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(PulseDependancy)

  platform::Ref<platform::GameObject> msgObject;
  bool pulseInitialized = false;
  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

  void Start() override;
  void InitializePulse() { pulseInitialized = true; }

 private:
  void OnDependencies(DependencyStatus status);
  void ShowMessage(bool shown);
};

}  // namespace TeamplateGame
