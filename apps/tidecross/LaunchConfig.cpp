/*
 * Builds the engine's launch settings from the command-line options and, where those are silent,
 * from environment variables. MakeLaunchConfig does the deciding and collects warnings without
 * printing them; LaunchEngineConfig prints them and hands on the engine part. UseLaunchFolders
 * goes through the same path, so a tool without an engine resolves the same folders.
 */
#include "LaunchConfig.h"

#include <cstdio>
#include <cstdlib>

#include "Product.h"
#include "platform/core/Application.h"

std::optional<std::string> ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, so the caller falls through to its next source.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

LaunchConfig MakeLaunchConfig(const AppOptions& options, const EnvironmentLookup& environment) {
  LaunchConfig launch;
  platform::EngineConfig& config = launch.engine;
  config.app.name = product::kName;
  config.app.version = product::kVersion;
  config.app.appId = product::kAppId;
  config.app.dataFolder = product::kFolder;
  config.app.logFile = product::kLogFile;
  config.headless = options.headless;
  config.logToFile = true;  // every mode keeps its log in the data folder

  // The first source found wins. With only XDG_DATA_HOME=/data set, the result is /data/ plus the
  // product folder; with none set, dataDir keeps the engine's default.
  if (!options.dataDir.empty()) {
    config.dataDir = options.dataDir;
  } else if (auto dir = environment("TIDECROSS_DATA_DIR")) {
    config.dataDir = *dir;
  } else if (auto xdg = environment("XDG_DATA_HOME")) {
    config.dataDir = *xdg + "/" + product::kFolder;
  }
  if (auto content = environment("TIDECROSS_CONTENT_DIR")) config.contentDir = *content;
  if (auto font = environment("TIDECROSS_SOUNDFONT")) config.soundFont = *font;
  if (auto audio = environment("TIDECROSS_AUDIO")) {
    if (*audio == "null") {
      config.audio = platform::AudioOutput::Null;
    } else if (*audio == "sdl") {
      config.audio = platform::AudioOutput::Device;
    } else {
      // An unknown value leaves config.audio untouched and is reported, not treated as an error.
      launch.warnings.push_back("TIDECROSS_AUDIO=" + *audio +
                                " is neither null nor sdl; the default output is used");
    }
  }
  return launch;
}

void UseLaunchFolders(const AppOptions& options) {
  const platform::EngineConfig config = LaunchEngineConfig(options);
  platform::Application::Identify(config.app);
  platform::Application::DataDirOverride(config.dataDir);
  platform::Application::ContentDirOverride(config.contentDir);
}

platform::EngineConfig LaunchEngineConfig(const AppOptions& options) {
  LaunchConfig launch = MakeLaunchConfig(options);
  for (const std::string& warning : launch.warnings) std::fprintf(stderr, "tidecross: %s\n", warning.c_str());
  // The move is needed because returning a member of a local would otherwise copy it.
  return std::move(launch.engine);
}
