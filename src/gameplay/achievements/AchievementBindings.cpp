/*
 * Connects gameplay events to achievements by creating listener objects under the level's root. A
 * plain unlock pairs one event with one controller, whose index picks the achievement. Leaving the
 * water is handled apart: a single listener tests the close call and adds progress to two counted
 * goals. The sinking panels must exist before BindAchievements runs, since a panel missing at that
 * moment gets no bindings.
 */
#include "gameplay/achievements/AchievementBindings.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/achievements/AchievementController.h"
#include "gameplay/rope/DrawRope.h"
#include "gameplay/water/CheckEnterWater.h"
#include "gameplay/water/FeelOutObject.h"
#include "gameplay/water/IncreaseWater.h"
#include "gameplay/water/SinkingCar.h"
#include "gameplay/water/SinkingCharacterPanel.h"
#include "gameplay/water/SinkingPanel.h"
#include "platform/achievements/Achievements.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace TeamplateGame {

namespace {

AchievementController* Controller(platform::GameObject& root, int index) {
  platform::GameObject* go = platform::GameObject::Create("AchievementController_" + std::to_string(index));
  go->transform().SetParent(&root.transform(), false);
  auto* controller = go->AddComponent<AchievementController>();
  controller->count = index;
  return controller;
}

void Unlock(platform::GameObject& root, int index, platform::Event<>& when) {
  AchievementController* controller = Controller(root, index);
  // The lambda keeps a raw pointer, so the binding must not outlive the controller, which is
  // handed to the event along with it.
  when.Add(*controller, [controller] { controller->UnlockAchivement(); });
}

void Progress(int index) {
  // The result is discarded, so a failed progress step is not logged, unlike a failed unlock.
  if (auto* achievements = platform::FindService<platform::achievements::Achievements>())
    (void)achievements->AddProgress(index, 1);
}

// The player's car's sinking count, 0 without one.
float PlayerSinkingCount() {
  const platform::GameObject* car = GamePlayManager::PlayerCar();
  const SinkingCar* probe = car ? car->GetComponentInChildren<SinkingCar>(true) : nullptr;
  return probe ? probe->timeCout : 0.0f;
}

}  // namespace

void BindAchievements(platform::GameObject& root) {
  Unlock(root, kFirstSplash, CheckEnterWater::EnterWater);
  if (SinkingPanel* sinking = SinkingPanel::Instance()) {
    Unlock(root, kGlugGlug, sinking->onShown);
    Unlock(root, kBackFromTheDeep, sinking->onRestart);
  }
  if (SinkingCharacterPanel* air = SinkingCharacterPanel::Instance())
    Unlock(root, kOutOfBreath, air->onShown);
  Unlock(root, kTowTruck, DrawRope::Tied);
  Unlock(root, kOffTheMap, FeelOutObject::PutBack);
  Unlock(root, kHighTide, IncreaseWater::Full);
  AchievementController* closeCall = Controller(root, kCloseCall);
  CheckEnterWater::ExitWater.Add(*closeCall, [closeCall] {
    // The count is read at the moment of leaving and must be above 600: exactly 600 does not
    // unlock, and neither does the 0 returned when there is no car or probe.
    if (PlayerSinkingCount() > 600.0f) closeCall->UnlockAchivement();
    Progress(kFordCrosser);
    Progress(kRiverRunner);
  });
}

}  // namespace TeamplateGame
