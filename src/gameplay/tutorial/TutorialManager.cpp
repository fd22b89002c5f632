/*
 * Keeps the defined steps beside the saved record of which were seen, matching the two by index,
 * not by id. LoadData brings the record up to the length of the definition, so tutorialScriptable
 * must be filled first. Both ShowTutorial forms go through MarkShown, which picks the text, marks
 * the step and saves, and only then is the box filled.
 */
#include "gameplay/tutorial/TutorialManager.h"

#include "foundation/GameConstant.h"
#include "foundation/JsonHelper.h"
#include "foundation/SaveDataManager.h"
#include "gameplay/tutorial/TutorialBox.h"
#include "localization/LanguageManager.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/storage/Storage.h"

namespace TeamplateGame {

namespace {

// Without a LanguageManager the key itself serves as the text.
std::string Meaning(const std::string& key) {
  const LanguageManager* language = LanguageManager::instance();
  return language ? language->GetMeaning(key) : key;
}

// The close button's text: the word list's first word.
std::string CloseText() {
  const LanguageManager* language = LanguageManager::instance();
  return language ? language->GetMeaning(language->Database().FirstWord()) : std::string();
}

}  // namespace

TutorialScriptable TutorialScriptable::Content() {
  const std::string path = platform::Application::ContentPath() + "/tutorial.json";
  const auto text = platform::Storage::ReadFile(path, SaveDataManager::kMaxFileBytes);
  // A failed read is turned into the same Result type as a failed parse, so one check below
  // handles and logs both.
  platform::Result<GameData::TutorialData> steps =
      text ? JsonHelper::FromJson<GameData::TutorialData>(*text)
           : platform::Result<GameData::TutorialData>(platform::Fail(text.Error()));
  if (!steps) {
    platform::Log::Error("{}: {}; no tutorial steps", path, steps.Error());
    return {};
  }
  return {std::move(steps->tutorialElemnts)};
}

void TutorialManager::LoadData() {
  std::optional<GameData::TutorialData> loaded =
      SaveDataManager::TryLoad<GameData::TutorialData>(GameConstant::TutorialDataPath);
  if (!loaded) {
    CreateDefaultData();
    SaveData();
    return;
  }
  tutorialData = std::move(*loaded);
  const auto& steps = tutorialScriptable.tutorialElemnts;
  // A longer saved list is kept whole. With 4 saved and 6 defined steps, the loop below appends
  // indexes 4 and 5.
  if (tutorialData.tutorialElemnts.size() >= steps.size()) return;
  // Steps added since the file was written start unseen; what the player saw stays seen.
  for (std::size_t i = tutorialData.tutorialElemnts.size(); i < steps.size(); ++i)
    tutorialData.tutorialElemnts.push_back({steps[i].id, steps[i].name, false});
  SaveData();
}

void TutorialManager::SaveData() { SaveDataManager::SaveData(tutorialData, GameConstant::TutorialDataPath); }

void TutorialManager::CreateDefaultData() {
  tutorialData.tutorialElemnts.clear();
  for (const GameData::TutorialElemnt& step : tutorialScriptable.tutorialElemnts)
    tutorialData.tutorialElemnts.push_back({step.id, step.name, false});
}

// 0 is ambiguous: step 0 is unseen, or none is left. In the second case MarkShown refuses step 0
// as already shown, so ShowTutorial() returns false.
int TutorialManager::GetCurrentTutorialIndex() const {
  const auto& saved = tutorialData.tutorialElemnts;
  for (std::size_t i = 0; i < tutorialScriptable.tutorialElemnts.size() && i < saved.size(); ++i)
    if (!saved[i].isShowed) return int(i);
  return 0;
}

// The step's text key comes from the defined step, so an old file whose elements all say
// "Player" still shows each step's own text.
bool TutorialManager::MarkShown(int index, std::string& text) {
  auto& saved = tutorialData.tutorialElemnts;
  if (index < 0 || index >= int(saved.size()) || saved[index].isShowed) return false;
  const auto& steps = tutorialScriptable.tutorialElemnts;
  // A saved step beyond the defined ones falls back to its own saved id and name.
  const GameData::TutorialElemnt& step = index < int(steps.size()) ? steps[index] : saved[index];
  text = Meaning(step.name);
  // Also overwrites an outdated saved id and name with the defined ones.
  saved[index] = {step.id, step.name, true};
  // Written before the box is touched, so the step counts as seen even if the game closes while it
  // is on screen.
  SaveData();
  return true;
}

// True means the step was newly marked, even when there is no box to take the text.
bool TutorialManager::ShowTutorial(int index) {
  std::string text;
  if (!MarkShown(index, text)) return false;
  if (TutorialBox* box = TutorialBox::Instance()) box->SetValues(text, CloseText());
  return true;
}

bool TutorialManager::ShowTutorial() {
  std::string text;
  if (!MarkShown(GetCurrentTutorialIndex(), text)) return false;
  if (TutorialBox* box = TutorialBox::Instance()) box->SetValues(text);
  return true;
}

}  // namespace TeamplateGame
