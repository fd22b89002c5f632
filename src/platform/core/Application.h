// The running program: data folders, quitting, focus and pause, opening links.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/AppInfo.h"

namespace platform {

class Application {
 public:
  // The running program (an engine sets it from its config); kept after the engine ends.
  static const AppInfo& Info();
  static void Identify(AppInfo info);

  // Where save files go: the program's data folder when it set one (an engine's dataDir),
  // else ~/.local/share/<Info().dataFolder> of the user running it.
  static std::string PersistentDataPath();
  // Set by an engine's dataDir (the program's --data-dir); empty clears it.
  static void DataDirOverride(std::string path);
  // The content folder: the program's choice when it made one (an engine's contentDir), else
  // the one found from the running executable (FindContent).
  static std::string ContentPath();
  // Set by an engine's contentDir; empty clears it.
  static void ContentDirOverride(std::string path);
  // The content of the program at `executable`: <its folder>/../share/<dataFolder>/content once
  // installed, else, run from a build folder, the content link at the build's top (the folder
  // holding CMakeCache.txt). Empty when neither exists.
  static std::filesystem::path FindContent(const std::filesystem::path& executable,
                                           const std::string& dataFolder);

  // Asks the loop to stop after the current frame.
  static void Quit();
  static bool IsQuitting();
  // Clears the quit request (a new engine does this).
  static void ResetQuit();

  static bool IsFocused();
  static bool IsPaused();
  // The window reports focus and pause changes here; live components get
  // OnApplicationFocus / OnApplicationPause.
  static void NotifyFocus(bool focused);
  static void NotifyPause(bool paused);

  // Opens an http(s) or mailto link in the desktop's browser; false (logged) for any other
  // scheme or when no opener is available.
  static bool OpenURL(const std::string& url);
  // Whether OpenURL would accept the address (its scheme and characters), without opening it.
  static bool IsOpenableURL(const std::string& url);
  // Replaces the link opener (tests, headless runs); empty restores the desktop one.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);
};

}  // namespace platform
