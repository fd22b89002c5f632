/*
 * Shows the current car's build code and takes in another one in two steps. ApplyCode decodes the
 * field's text and, when it is good, hands it to the confirmation, whose yes runs ConfirmCode;
 * that imports the code, spawns the car and refreshes the page. code_ holds the last export, which
 * is what CopyCode puts on the clipboard.
 */
#include "cars/panels/ShareBuildPanel.h"

#include "cars/BuildCode.h"
#include "cars/BuildCodeStore.h"
#include "cars/CarDataManager.h"
#include "cars/panels/GarageNavigation.h"
#include "foundation/ConfirmationPanel.h"
#include "foundation/HomeSceneManager.h"
#include "foundation/LocalizedText.h"
#include "platform/base/Log.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/core/Transform.h"

namespace TeamplateGame {

void ShareBuildPanel::Start() {
  if (auto* b = copyButton.Get()) b->onClick.Add(*this, [this] { CopyCode(); });
  if (auto* b = pasteButton.Get()) b->onClick.Add(*this, [this] { PasteCode(); });
  if (auto* b = applyButton.Get()) b->onClick.Add(*this, [this] { ApplyCode(); });
}

void ShareBuildPanel::ShowCode() {
  // Emptied first, so a missing manager or a failed export shows a blank text and leaves CopyCode
  // nothing to copy.
  code_.clear();
  if (const CarDataManager* cars = CarDataManager::Instance()) {
    platform::Result<std::string> code = BuildCodeStore::Export(*cars, cars->currrentCarIndex);
    if (code) code_ = std::move(*code);
  }
  if (auto* text = codeText.Get()) text->text(code_);
  Status("", false);
}

void ShareBuildPanel::CopyCode() {
  if (code_.empty()) return;
  const bool copied = platform::Clipboard::Current().SetText(code_);
  Status(copied ? "BuildCopied_Message" : "BuildNotCopied_Message", true);
}

void ShareBuildPanel::PasteCode() {
  if (auto* field = codeField.Get()) field->text(platform::Clipboard::Current().GetText());
}

void ShareBuildPanel::ApplyCode() {
  const CarDataManager* cars = GarageNavigation::Cars();
  platform::ui::InputField* field = codeField.Get();
  if (cars == nullptr || field == nullptr) return;
  const std::string code = field->text();
  const platform::Result<BuildCode::Build> build = BuildCode::Decode(code, cars->CarsName);
  if (!build) {
    platform::Log::Warning("Share build: code refused: {}", build.Error());
    Status(Localized("BuildRefused_Message") + " " + build.Error(), false);
    return;
  }
  ConfirmationPanel* confirm = ConfirmationPanel::Instance();
  if (confirm == nullptr) {
    platform::Log::Error("{}", ConfirmationPanel::kNotFoundLog);
    return;
  }
  // The code is captured by value: the yes may come after this function has returned, and the
  // field could hold other text by then.
  confirm->ShowConfirmationPanel("ApplyBuild_Message", [this, code] { ConfirmCode(code); }, {});
}

void ShareBuildPanel::ConfirmCode(const std::string& code) {
  CarDataManager* cars = GarageNavigation::Cars();
  if (cars == nullptr) return;
  // The import can still refuse the code, so its result is checked as well; on success it gives
  // the index of the car to spawn.
  const platform::Result<int32_t> applied = BuildCodeStore::Import(*cars, code);
  if (!applied) {
    Status(Localized("BuildRefused_Message") + " " + applied.Error(), false);
    return;
  }
  // A fresh spawn applies the whole record, the same way a saved car appears.
  HomeSceneManager* home = HomeSceneManager::Instance();
  // The page's own spawn point goes before the home scene's. With neither, the import stands but
  // no car is spawned.
  platform::GameObject* spawn = carSpawnPoint.Get();
  if (spawn == nullptr && home != nullptr) spawn = home->CarReference.Get();
  if (spawn != nullptr) {
    cars->CreateCar(*applied, spawn->transform());
    cars->FixedRotationCarAndPostion();
    if (home != nullptr) home->SetVehicleCamerTarget();
  }
  if (auto* field = codeField.Get()) field->SetTextWithoutNotify("");
  // ShowCode clears the status line, so the success message has to come after it.
  ShowCode();
  Status("BuildApplied_Message", true);
}

// With `localized` set, the string is a text key; otherwise it is shown as it stands, as for a
// refusal already joined with its reason.
void ShareBuildPanel::Status(const std::string& keyOrText, bool localized) {
  platform::ui::Text* text = statusText.Get();
  if (text == nullptr) return;
  if (localized) {
    SetLocalizedText(text, keyOrText);
  } else {
    text->text(keyOrText);
  }
}

}  // namespace TeamplateGame
