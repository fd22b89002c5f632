/*
 * Shows and hides the panel's child object and routes its two buttons. Awake finds the child,
 * Start binds the buttons, and ActivePanel raises onShown and reports the sinking when the panel
 * comes up. What a restart does is left to the derived panels.
 */
#include "gameplay/water/SinkPanelBase.h"

#include "foundation/GameConstant.h"
#include "gameplay/GamePlayManager.h"
#include "platform/core/Transform.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {

void SinkPanelBase::Awake() {
  if (platform::Transform* first = transform().GetChild(0)) panelObj = &first->gameObject();
}

// The builder sets the buttons after adding the component, so they are bound here.
void SinkPanelBase::Start() {
  if (ResetartButton) ResetartButton->onClick.Add(*this, [this] { RestartButtonClick(); });
  if (BackToHomeSceneButton) BackToHomeSceneButton->onClick.Add(*this, [this] { BackToHomeButtonClick(); });
}

void SinkPanelBase::OnDisable() {
  name = gameObject().Name();
  TimeDuration::OnDisable();
}

void SinkPanelBase::ActivePanel(bool active) {
  // A probe may ask again while the panel is up; an unchanged state stops here, so onShown and the
  // event go out once per showing.
  if (!panelObj || panelObj->ActiveSelf() == active) return;
  panelObj->SetActive(active);
  if (!active) return;
  onShown.Invoke();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->SendEvent(GameConstant::Sinking_analaytics);
}

void SinkPanelBase::BackToHomeButtonClick() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->SendEvent(GameConstant::Back_To_Home_After_Sink_analaytics);
  if (GamePlayManager* level = GamePlayManager::Instance()) level->ExitFromGamePlay();
}

}  // namespace TeamplateGame
