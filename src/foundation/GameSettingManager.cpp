/*
 * Loads the settings record, corrects stray values in memory and passes them on to the mixer and
 * the platform's quality settings. Awake only fills settingData; Start applies it, going through
 * the same Controls and Quality setters that later changes use. Each setter updates the record
 * together with the live state it stands for, so a later SaveData writes what is in force.
 */
#include "foundation/GameSettingManager.h"

#include <algorithm>
#include <string>

#include "foundation/DefaultRecords.h"
#include "foundation/GameConstant.h"
#include "foundation/SaveSlot.h"
#include "foundation/SoundMixerManger.h"
#include "platform/base/Log.h"
#include "platform/render/QualitySettings.h"

namespace TeamplateGame {
namespace {

// An out-of-range value does not condemn the whole record here: KeepInRange corrects single fields
// and the rest of the player's choices survive.
const SaveSlot<GameData::SettingData> slot{GameConstant::SettingDataPath, DefaultSettingData};

// Collects the corrections of one record, so they are reported in one line.
class Corrections {
 public:
  // Moves a value to the nearer limit: a soundSfx of 0 becomes -20, the top of its range. A value
  // already inside, limits included, adds no note.
  void Clamp(const char* field, float& value, float low, float high) {
    const float kept = std::clamp(value, low, high);
    if (kept != value) Note(fmt::format("{} {} is outside {}..{}, using {}", field, value, low, high, kept));
    value = kept;
  }
  // An id has no meaningful nearest neighbour, so a bad one takes the fallback instead of a limit.
  // The count is exclusive: with 16 languages, 15 is kept and 16 is replaced.
  void Default(const char* field, int32_t& value, int32_t count, int32_t fallback) {
    if (value >= 0 && value < count) return;
    Note(fmt::format("{} {} is outside 0..{}, using {}", field, value, count - 1, fallback));
    value = fallback;
  }
  void Report() const {
    if (!text_.empty()) platform::Log::Warning("SettingData out of range: {}", text_);
  }

 private:
  void Note(const std::string& correction) { text_ += (text_.empty() ? "" : "; ") + correction; }
  std::string text_;
};

}  // namespace

void GameSettingManager::Awake() {
  SetInstance();
  settingData = {};
  LoadData();
  // Must follow the load and come before Start, which casts the stored scheme to its enum.
  KeepInRange();
}

void GameSettingManager::Start() {
  InitApply();
  Controls(settingData.mobileController);
  Quality(settingData.qualityGame);
}

void GameSettingManager::KeepInRange() {
  Corrections corrections;
  corrections.Clamp("soundSfx", settingData.soundSfx, sfxMinSlider, sfxMaxSlider);
  corrections.Clamp("soundMusic", settingData.soundMusic, musicMinSlider, musicMaxSlider);
  corrections.Default("language", settingData.language, kLanguageCount, GameConstant::language);
  // 3 is the number of MobileController values, so the ids 0 to 2 pass.
  corrections.Default("mobileController", settingData.mobileController, 3, GameConstant::controls);
  corrections.Report();
}

void GameSettingManager::SoundSfx(float value) {
  settingData.soundSfx = value;
  SetVolume(GameConstant::SFXParam, value);
}

void GameSettingManager::SoundMusic(float value) {
  settingData.soundMusic = value;
  SetVolume(GameConstant::MusicParam, value);
}

void GameSettingManager::Language(int32_t value) {
  settingData.language = value;
  // The new id is stored first, so a subscriber that calls Language() already reads it.
  OnChangeLanguage.Invoke();
  SaveData();
}

void GameSettingManager::Controls(int32_t value) {
  CurrentControl = static_cast<MobileController>(value);
  settingData.mobileController = value;
}

void GameSettingManager::Quality(int32_t value) {
  CurrentQuality = static_cast<QualityGame>(value);
  settingData.qualityGame = value;
  // SetQuality reads CurrentQuality, not the argument, so the assignment above has to come first.
  SetQuality();
}

void GameSettingManager::SetVolume(std::string_view volumName, float value) {
  // Without a mixer the call does nothing, but the setters have already stored the value, so a
  // later InitApply can still push it.
  if (SoundMixerManger* mixer = SoundMixerManger::Instance()) mixer->SetVolume(volumName, value);
}

void GameSettingManager::SetQuality() {
  switch (CurrentQuality) {
    case QualityGame::LOAWQUALITY:
      ApplyLowQuality();
      break;
    case QualityGame::MIDQUALITY:
      ApplyMidQuality();
      break;
    case QualityGame::HIGHQUALITY:
      ApplyHighQuality();
      break;
  }
}

void GameSettingManager::ApplyLowQuality() { platform::QualitySettings::SetQualityLevel(0); }
void GameSettingManager::ApplyMidQuality() { platform::QualitySettings::SetQualityLevel(1); }
void GameSettingManager::ApplyHighQuality() { platform::QualitySettings::SetQualityLevel(2); }

void GameSettingManager::InitApply() {
  SetVolume(GameConstant::SFXParam, settingData.soundSfx);
  SetVolume(GameConstant::MusicParam, settingData.soundMusic);
}

void GameSettingManager::LoadData() { settingData = slot.Load(); }
void GameSettingManager::SaveData() { slot.Save(settingData); }
void GameSettingManager::CreateDefaultData() { settingData = slot.CreateDefault(); }

}  // namespace TeamplateGame
