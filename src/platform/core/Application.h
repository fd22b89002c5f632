// The running program: data folders, quitting, focus and pause, opening links.
#pragma once

#include <functional>
#include <string>

namespace platform {

class Application {
 public:
  // Where save files go: the --data-dir override, else TIDECROSS_DATA_DIR, else
  // $XDG_DATA_HOME/tidecross, else ~/.local/share/tidecross.
  static std::string PersistentDataPath();
  // Set by the command line's --data-dir (or an engine's dataDir); empty clears it.
  static void DataDirOverride(std::string path);
  // The content/ folder: TIDECROSS_CONTENT_DIR from the environment, else the build's.
  static std::string ContentPath();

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
  // Replaces the link opener (tests, headless runs); empty restores the desktop one.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);
};

}  // namespace platform
