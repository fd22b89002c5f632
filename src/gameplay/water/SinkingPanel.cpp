/*
 * Holds the restart path of both sinking panels, the car's and the character's. Each puts its
 * player back, reports the reset, hides itself, asks for an interstitial and raises onRestart
 * last. The car goes back through GamePlayManager, the character through CharacterDataManager.
 */
#include "gameplay/water/SinkingPanel.h"

#include "foundation/GameConstant.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/controls/CharacterDataManager.h"
#include "gameplay/water/SinkingCharacterPanel.h"
#include "platform/vehicle/VehicleController.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {
namespace {

void SendResetAfterSink() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->SendEvent(GameConstant::Reset_After_Sink_analaytics);
}

void ShowInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

}  // namespace

void SinkingPanel::Awake() {
  SetInstance();
  // This override hides the base's Awake, so it has to call it: that is where panelObj is bound to
  // the first child.
  SinkPanelBase::Awake();
}

// The car's own reset asks for an interstitial too: two requests, as the ad counter expects.
void SinkingPanel::RestartButtonClick() {
  GamePlayManager* level = GamePlayManager::Instance();
  if (level) level->ResetMoveCarPostion();
  if (platform::VehicleController* car = level ? level->CurrentVehicle() : nullptr) car->canControl = true;
  SendResetAfterSink();
  ShowInterstitial();
  ActivePanel(false);
  // Raised after the panel is hidden, so listeners do not find it still showing.
  onRestart.Invoke();
}

void SinkingCharacterPanel::Awake() {
  SetInstance();
  SinkPanelBase::Awake();
}

void SinkingCharacterPanel::RestartButtonClick() {
  if (CharacterDataManager* characters = CharacterDataManager::Instance()) characters->ResetTransform();
  SendResetAfterSink();
  ActivePanel(false);
  ShowInterstitial();
  onRestart.Invoke();
}

}  // namespace TeamplateGame
