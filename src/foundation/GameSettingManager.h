#pragma once
// Owns the player's settings ("SettingData"): the two volumes, the language, the control
// scheme and the graphics quality. Applies them to the mixer and the quality settings and
// announces language changes. Only Language's setter writes the file; the settings panel
// writes it when it closes.
#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/GameData.h"
#include "foundation/SingleInstance.h"
#include "platform/core/Event.h"

namespace TeamplateGame {

enum class MobileController : int32_t { TouchScreen = 0, SteeringWheel = 1, Joystick = 2 };
enum class QualityGame : int32_t { LOAWQUALITY = 0, MIDQUALITY = 1, HIGHQUALITY = 2 };

class GameSettingManager : public SingleInstance<GameSettingManager> {
 public:
  TIDECROSS_CLONEABLE(GameSettingManager)
  using ClickAction = std::function<void()>;

  // Slider limits, in decibels.
  static constexpr float musicMinSlider = -70.0f;
  static constexpr float musicMaxSlider = 5.0f;
  static constexpr float sfxMinSlider = -50.0f;
  static constexpr float sfxMaxSlider = -20.0f;
  // Language ids run 0..kLanguageCount-1; 0 is the default.
  static constexpr int32_t kLanguageCount = 16;

  // Raised by Language's setter, before the record is written. Subscribers added or removed
  // during an invocation take part from the next one on.
  static inline platform::Event<> OnChangeLanguage;

  GameData::SettingData settingData;
  // As set on the component (TouchScreen / LOAWQUALITY when not); changed by Controls and
  // Quality only, which the first frame calls with the stored values.
  MobileController CurrentControl = MobileController::TouchScreen;
  QualityGame CurrentQuality = QualityGame::LOAWQUALITY;

  // Volumes in decibels; setting one reaches the mixer at once and writes nothing.
  float SoundSfx() const { return settingData.soundSfx; }
  void SoundSfx(float value);
  float SoundMusic() const { return settingData.soundMusic; }
  void SoundMusic(float value);
  // The language id; setting it (even to the same value) notifies every subscriber, then saves.
  int32_t Language() const { return settingData.language; }
  void Language(int32_t value);
  // The control scheme; nothing is saved.
  int32_t Controls() const { return settingData.mobileController; }
  void Controls(int32_t value);
  // The quality preset, applied at once (a value outside 0..2 applies nothing); nothing is saved.
  int32_t Quality() const { return settingData.qualityGame; }
  void Quality(int32_t value);

  // Registers, loads (or creates) the record and brings out-of-range values back in range
  // (one warning; the file is left as it is).
  void Awake() override;
  // The first frame: volumes to the mixer, and the stored scheme and quality in force.
  void Start() override;

  // Sets the named exposed parameter of the root's mixer, in decibels.
  void SetVolume(std::string_view volumName, float value);
  // Applies the preset of CurrentQuality; outside 0..2 nothing.
  void SetQuality();
  void ApplyLowQuality();
  void ApplyMidQuality();
  void ApplyHighQuality();
  // Pushes both stored volumes to the mixer.
  void InitApply();

  // Reads the file; a missing or damaged one gives the defaults, written at once.
  void LoadData();
  void SaveData();
  void CreateDefaultData();

 private:
  void KeepInRange();
};

}  // namespace TeamplateGame
