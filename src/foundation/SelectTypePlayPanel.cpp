/*
 * Turns each button of the menu into a play type stored in PlayTypeManager, plus the step that
 * goes with it. Challenge and online swap this panel for another through the home scene's panel
 * stack, while free play asks for an interstitial ad. Managers are looked up at each click, and a
 * missing one skips just its own step.
 */
#include "foundation/SelectTypePlayPanel.h"

#include "foundation/PlayTypeManager.h"
#include "foundation/PlayerManager.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/netview/NetworkService.h"
#include "services/ads/AdsManager.h"

namespace TeamplateGame {

namespace {

void SetPlayType(Playtype type) {
  if (PlayTypeManager* playType = PlayTypeManager::Instance()) playType->CurrentPlayType(type);
}

// The pointer to member lets each caller name the panel to open, which is read from the references
// only after both instances are known to exist.
void OpenFromPlayType(platform::Ref<platform::GameObject> UiHomeSceneReferences::*open) {
  UiHomeSceneController* stack = UiHomeSceneController::Instance();
  UiHomeSceneReferences* panels = UiHomeSceneReferences::Instance();
  if (stack == nullptr || panels == nullptr) return;
  stack->OpenClosePanel((panels->*open).Get(), panels->SelectTypePlayPanel.Get());
}

}  // namespace

void SelectTypePlayPanel::OnDisable() {
  // Set before the base call, as in PopUpPanel, so the base sees the object's current name.
  name = gameObject().Name();
  TimeDuration::OnDisable();
}

void SelectTypePlayPanel::Start() {
  const auto bind = [this](const ButtonRef& button, auto action) {
    // An unassigned button is skipped, so a menu with fewer buttons still works.
    if (platform::ui::Button* b = button.Get()) b->onClick.Add(*this, action);
  };
  bind(FreePlayButtonButton, [this] { FreePlay(); });
  bind(ChalengeButton, [this] { Chalenge(); });
  bind(OnlineButton, [this] { Online(); });
}

void SelectTypePlayPanel::FreePlay() {
  SetPlayType(Playtype::FreePlayType);
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void SelectTypePlayPanel::Chalenge() {
  OpenFromPlayType(&UiHomeSceneReferences::SelectMapChalangePanel);
  SetPlayType(Playtype::ChalengeType);
}

void SelectTypePlayPanel::Online() {
  OpenFromPlayType(&UiHomeSceneReferences::OnlinePanel);
  auto& network = platform::Service<platform::netview::NetworkService>();
  // The nickname is set before Connect so that it is in place when the connection begins.
  if (const PlayerManager* player = PlayerManager::Instance()) network.Client().SetNickName(player->Name());
  // A failed connection is only logged: the online panel has already been requested, and the play
  // type is still set below.
  if (platform::Result<void> connected = network.Connect(); !connected)
    platform::Log::Warning("Online: not connecting: {}", connected.Error());
  SetPlayType(Playtype::OnlineType);
}

}  // namespace TeamplateGame
