#pragma once
// Names and default values shared across the game: save-file names, the records'
// defaults, scene and mixer names, and constants other features look up by name.
#include <cstdint>
#include <string_view>

namespace TeamplateGame {

struct GameConstant {
  // Save-file names (no extension), in the persistent data folder.
  static constexpr std::string_view PlayerDataPath = "PlayerData";
  static constexpr std::string_view SettingDataPath = "SettingData";
  static constexpr std::string_view RateDataPath = "RateData";
  static constexpr std::string_view GameInfoDataPath = "GameInfoData";
  static constexpr std::string_view TutorialDataPath = "TutorialData";
  static constexpr std::string_view AchievmentData = "AchievmentData";
  static constexpr std::string_view LevelData = "LevelData";
  static constexpr std::string_view CarData = "CarData";

  // Defaults of a missing file.
  static constexpr std::string_view PlayerName = "Player";
  static constexpr int32_t age = 0;
  static constexpr int32_t level = 0;
  static constexpr int32_t xp = 0;
  static constexpr int32_t coins = 100;
  static constexpr int32_t soundSfx = -20;    // decibels, widened to float in SettingData
  static constexpr int32_t soundMusic = -18;  // decibels
  static constexpr int32_t language = 0;
  static constexpr int32_t controls = 0;
  static constexpr int32_t quality = 2;
  static constexpr bool isRated = false;
  static constexpr bool isSkipRate = false;
  static constexpr int32_t gameLunched = 0;
  static constexpr int32_t id = 0;
  static constexpr std::string_view Name = "";
  static constexpr bool isShowed = false;

  // Scenes.
  static constexpr std::string_view StartScene = "StartScene";
  static constexpr std::string_view IntermediateScene = "IntermediateLoadingScene";
  static constexpr std::string_view HomeScene = "HomeScene";
  static constexpr std::string_view SetLanguageScene = "SelectLanguages";
  static constexpr std::string_view Map1 = "Map1";
  static constexpr std::string_view Leve1 = "Map3";
  static constexpr std::string_view Level2 = "Level2";
  static constexpr std::string_view Level3 = "Level3";
  static constexpr std::string_view GamePlayScene = "GamePlayScene";

  // The audio mixer asset, its exposed volume parameters (decibels) and output groups.
  static constexpr std::string_view MixerGamePath = "GameMixer";
  static constexpr std::string_view SFXParam = "SFXParam";
  static constexpr std::string_view MusicParam = "MusicParam";
  static constexpr std::string_view SFXPSubPath = "SFX";
  static constexpr std::string_view MusicSubPAth = "Music";

  static constexpr int32_t SinkingValue = 800;
  static constexpr std::string_view Equal_String = "=";
};

}  // namespace TeamplateGame
