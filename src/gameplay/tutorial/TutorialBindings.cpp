/*
 * Decides each frame whether a tutorial step's moment has come and, if so, has TutorialManager
 * mark it and fill the TutorialBox, then opens the box. Start sets up the manager and the water
 * subscription, or switches the component off in a level that does not teach. Most moments are
 * read from live game state in Due; the water entry is an event, so it is remembered in a flag.
 */
#include "gameplay/tutorial/TutorialBindings.h"

#include "foundation/PlayTypeManager.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/controls/CharacterDataManager.h"
#include "gameplay/levels/LevelDataManager.h"
#include "gameplay/rope/RopePanel.h"
#include "gameplay/tutorial/TutorialBox.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/water/CheckEnterWater.h"
#include "gameplay/water/SinkingCar.h"
#include "gameplay/water/SinkingCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace TeamplateGame {

// Free play teaches whatever the level index; a challenge only at index 0. Without a
// PlayTypeManager nothing is taught.
bool TutorialBindings::Teaches() {
  const PlayTypeManager* play = PlayTypeManager::Instance();
  if (!play) return false;
  if (play->currentPLayType == Playtype::FreePlayType) return true;
  const LevelDataManager* levels = LevelDataManager::Instance();
  return play->currentPLayType == Playtype::ChalengeType && levels && levels->CurrentLevelIndex == 0;
}

void TutorialBindings::Start() {
  if (!Teaches()) {
    Enabled(false);
    return;
  }
  if (!TutorialManager::Instance()) {
    platform::GameObject* root = platform::GameObject::Create("TutorialManager");
    platform::SceneManager::DontDestroyOnLoad(root);
    auto* manager = root->AddComponent<TutorialManager>();
    // The steps must be in place before LoadData, which builds or extends the saved list from
    // them.
    manager->tutorialScriptable = TutorialScriptable::Content();
    manager->LoadData();
  }
  // The flag is never cleared, so an entry made while another box is open still gets its step once
  // that box closes.
  enterId_ = CheckEnterWater::EnterWater.Add(*this, [this] { entered_ = true; });
}

void TutorialBindings::OnDestroy() { CheckEnterWater::EnterWater.Remove(enterId_); }

bool TutorialBindings::Due(int step) const {
  const platform::GameObject* car = GamePlayManager::PlayerCar();
  switch (step) {
    case kTutorialDrive:
      return car != nullptr;
    case kTutorialWater:
      return entered_;
    case kTutorialSinking: {
      const SinkingCar* probe = car ? car->GetComponentInChildren<SinkingCar>(true) : nullptr;
      return probe && probe->timeCout > 0.0f;
    }
    case kTutorialRope: {
      const RopePanel* rope = RopePanel::Instance();
      return rope && rope->Shown();
    }
    case kTutorialGetOut: {
      const CharacterDataManager* characters = CharacterDataManager::Instance();
      const platform::GameObject* character = characters ? characters->CurrentCharacter.Get() : nullptr;
      return character && character->ActiveInHierarchy();
    }
    case kTutorialAir: {
      const CharacterDataManager* characters = CharacterDataManager::Instance();
      const platform::GameObject* character = characters ? characters->CurrentCharacter.Get() : nullptr;
      const SinkingCharacter* air =
          character ? character->GetComponentInChildren<SinkingCharacter>() : nullptr;
      return air && air->IsSinkingInWater;
    }
    default:
      return false;
  }
}

void TutorialBindings::Update() {
  TutorialManager* manager = TutorialManager::Instance();
  TutorialBox* box = TutorialBox::Instance();
  if (!manager || !box || box->Shown()) return;
  const auto& saved = manager->tutorialData.tutorialElemnts;
  // The lowest due step wins: with 0 and 1 both due, 0 shows and 1 waits for a later frame. A step
  // not yet due is passed over, so 3 can show before 2.
  for (int step = 0; step < int(saved.size()) && step < kTutorialStepCount; ++step) {
    if (saved[step].isShowed || !Due(step)) continue;
    // ShowTutorial only records the step and sets the text; the panel has to be opened here.
    if (manager->ShowTutorial(step) && box->childPanel) box->childPanel->SetActive(true);
    return;
  }
}

}  // namespace TeamplateGame
