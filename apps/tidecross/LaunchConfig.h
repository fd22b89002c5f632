#pragma once
// The engine settings every mode of the game starts from: who the program is, its folders
// (the log goes to the data folder),
// the audio output and the SoundFont, from the command line first and then the environment:
//   TIDECROSS_DATA_DIR     the save folder (else $XDG_DATA_HOME/tidecross, else the engine's default)
//   TIDECROSS_CONTENT_DIR  the content folder (else the one beside the installed or built program)
//   TIDECROSS_AUDIO        null or sdl (else: the sound card unless headless)
//   TIDECROSS_SOUNDFONT    a General MIDI SoundFont file
// The engine reads no environment itself.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppMode.h"
#include "platform/core/Engine.h"

// A variable's value, or nothing when it is unset or empty.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> ProcessEnvironment(const char* name);

struct LaunchConfig {
  platform::EngineConfig engine;
  std::vector<std::string> warnings;  // settings that were ignored, and why
};

LaunchConfig MakeLaunchConfig(const AppOptions& options,
                              const EnvironmentLookup& environment = ProcessEnvironment);

// MakeLaunchConfig for the running process, with its warnings printed to stderr.
platform::EngineConfig LaunchEngineConfig(const AppOptions& options);
// For tools that run without an engine: the program's identity and folders as an engine
// made from LaunchEngineConfig(options) would set them.
void UseLaunchFolders(const AppOptions& options);
