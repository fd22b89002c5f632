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

  // Analytics event names, sent as spelt; a "+" value is appended without separator
  // ("Controls" + "0", "Car" + car name, "Time" + "=" + name + bucket).
  static constexpr std::string_view Controls_analaytics = "Controls";  // + control scheme
  static constexpr std::string_view Quality_analaytics = "Quality";    // + quality preset
  static constexpr std::string_view Language_analaytics = "Language";  // + language id
  static constexpr std::string_view EscapeExitButton_analaytics = "EscapeExitButton";
  static constexpr std::string_view ExitGame_analaytics = "ExitGame";
  static constexpr std::string_view DontExitButton_analaytics = "CancelExitGame";
  static constexpr std::string_view BackButtonMobile_analaytics = "BackButtonMobile";
  static constexpr std::string_view BackButtonClick_analaytics = "BackButtonClick";
  static constexpr std::string_view Confirmation_analaytics = "Confirmation";  // + message key
  static constexpr std::string_view Message_analaytics = "Message";            // + message key
  static constexpr std::string_view ControlsSelect_analaytics = "ControlsSelect";
  static constexpr std::string_view QualitySelect_analaytics = "QualitySelect";
  static constexpr std::string_view LanguageButtonSelect_analaytics = "LanguageButtonSelect";
  static constexpr std::string_view Car_analaytics = "Car";            // + car name
  static constexpr std::string_view PlayType_analaytics = "PlayType";  // + play-type name
  static constexpr std::string_view Map_analaytics = "Map";            // + scene name
  static constexpr std::string_view RestartGamePlay_analaytics = "RestartGamePlay";
  static constexpr std::string_view ClickResetButton_analaytics = "ClickResetButton";
  static constexpr std::string_view ResetPostionButton_analaytics = "ResetPostionButton";
  static constexpr std::string_view RestPostion_analaytics = "ResetButton";
  static constexpr std::string_view Sinking_analaytics = "Sinking";
  static constexpr std::string_view Reset_After_Sink_analaytics = "Reset_After_Sink";
  static constexpr std::string_view Back_To_Home_After_Sink_analaytics = "Back_To_Home_After_Sink";
  static constexpr std::string_view FeelOut_analaytics = "FeelOut";  // + scene name
  static constexpr std::string_view Dissconnect_analaytics = "Dissconnect";
  static constexpr std::string_view DissconnectLoby_analaytics = "DissconnectLoby";
  static constexpr std::string_view DissconnectGamePlay_analaytics = "DissconnectGamePlay";
  static constexpr std::string_view BacToHomeScene_analaytics = "BacToHomeScene";
  static constexpr std::string_view Time = "Time";  // + Equal_String + name + duration bucket
  // The device events, each + its value.
  static constexpr std::string_view DeviceName_analaytics = "DeviceName";
  static constexpr std::string_view DeviceModel_analaytics = "DeviceModel";
  static constexpr std::string_view DeviceType_analaytics = "DeviceType";
  static constexpr std::string_view GraphicsDeviceName_analaytics = "GraphicsDeviceName";
  static constexpr std::string_view GraphicsDeviceType_analaytics = "GraphicsDeviceType";
  static constexpr std::string_view operatingSystem_analaytics = "operatingSystem";
  static constexpr std::string_view processorCount_analaytics = "processorCount";
  static constexpr std::string_view systemMemorySize_analaytics = "systemMemorySize";
  static constexpr std::string_view SupportsVibration_analaytics = "SupportsVibration";
  static constexpr std::string_view SupportsShadows_analaytics = "SupportsShadows";

  // Online rooms: the room properties the lobby lists, and how long a player who dropped out
  // of a room stays an inactive member who may rejoin (and whose car stays parked).
  static constexpr std::string_view KeyPlayerName = "PN";
  static constexpr std::string_view KeyMapName = "MP";
  static constexpr int32_t PlayerTtlMs = 60000;

  static constexpr int32_t SinkingValue = 800;
  static constexpr std::string_view Equal_String = "=";
};

}  // namespace TeamplateGame
