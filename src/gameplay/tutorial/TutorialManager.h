#pragma once
// The tutorial steps (content/tutorial.json, the data asset) and the saved record of which the
// player has seen ("TutorialData"). Each step is shown once per installation, its text put
// into the TutorialBox; showing the box is left to the caller (TutorialBindings).
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameData.h"
#include "foundation/SingleInstance.h"

namespace TeamplateGame {

// The defined steps: each an id and the word-list key of its text.
struct TutorialScriptable {
  std::vector<GameData::TutorialElemnt> tutorialElemnts;

  // The steps of content/tutorial.json; none (logged) when it is missing or damaged.
  static TutorialScriptable Content();
};

class TutorialManager : public SingleInstance<TutorialManager> {
 public:
  TIDECROSS_CLONEABLE(TutorialManager)

  GameData::TutorialData tutorialData;
  TutorialScriptable tutorialScriptable;

  std::vector<GameData::TutorialElemnt>& TutorialElemnts() { return tutorialData.tutorialElemnts; }

  // Reads the saved list; a missing or damaged file gets the defaults, written at once, and a
  // shorter list (steps added since) gets the missing steps and is saved.
  void LoadData();
  void SaveData();
  // One element per defined step, with the step's id and name, not shown.
  void CreateDefaultData();
  // The first step not shown yet; 0 when all have been.
  int GetCurrentTutorialIndex() const;
  // Shows step `index` once: its text and the close text go into the box. False when it was
  // shown already or there is no such step.
  bool ShowTutorial(int index);
  // The same for the current step, setting only the box's text.
  bool ShowTutorial();

 private:
  bool MarkShown(int index, std::string& text);
};

}  // namespace TeamplateGame
