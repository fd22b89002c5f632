#include "gameplay/water/SinkingPanel.h"

#include "foundation/GameConstant.h"
#include "gameplay/water/SinkingCharacterPanel.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {
namespace {

void SendResetAfterSink() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->SendEvent(GameConstant::Reset_After_Sink_analaytics);
}

}  // namespace

void SinkingPanel::Awake() {
  SetInstance();
  SinkPanelBase::Awake();
}

void SinkingPanel::RestartButtonClick() {
  SendResetAfterSink();
  ActivePanel(false);
}

void SinkingCharacterPanel::Awake() {
  SetInstance();
  SinkPanelBase::Awake();
}

void SinkingCharacterPanel::RestartButtonClick() {
  SendResetAfterSink();
  ActivePanel(false);
}

}  // namespace TeamplateGame
