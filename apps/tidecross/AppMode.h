#pragma once
// Extra run modes of the game binary (--testbed, --showcase, --ui-showcase, ...).
// Each mode lives in its own source file of apps/tidecross and registers itself:
//
//   static int RunTestbed(const AppOptions& options);
//   TIDECROSS_APP_MODE("testbed", "drive the physics test bed", RunTestbed);
//
// main() adds one command-line flag per registered mode and runs the one asked for.
#include <array>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;  // --headless: no window, no audio device
  int frames = -1;        // --frames N: run N frames then exit (-1: until quit)
  std::string dataDir;    // --data-dir DIR: the persistent data folder
  int width = 1280;       // --size WxH
  int height = 720;
  std::array<float, 4> safeArea{};  // --safe-area L,T,R,B: pixels a notch takes from the screen
  std::string screenshot;           // --screenshot FILE: capture the last frame as PNG
  bool report = false;              // --report: print a summary of the run
  std::string server;               // --server HOST:PORT[,HOST:PORT...]
  std::string script;               // --script FILE: a scripted run (docs/scripted-runs.md)
  std::string screenshotDir = ".";  // --screenshot-dir DIR: where a script's screenshots and dumps go
  bool realTime = false;            // --real-time: a headless script's frames keep the wall clock's pace
  std::string logLevel = "info";    // --log-level L
  int quality = -1;                 // --quality Low|Mid|High: the preset for this run (-1: as stored)
  bool noVowelMarks = false;        // --shape --no-vowel-marks
  bool westernDigits = false;       // --shape --western-digits
  std::string meaning;              // --meaning KEY: print the key's meaning and exit
  int language = -1;                // --language N: 0..15 (-1: the stored setting)
  std::string scene;                // a developer scene opened after start-up (--words-gallery)

  std::optional<int> exportBuild;          // --export-build INDEX: print a stored car's build code
  std::optional<std::string> importBuild;  // --import-build CODE: apply a build code to "CarData"
};

using AppModeFn = int (*)(const AppOptions&);

struct AppMode {
  std::string flag;  // without the leading dashes
  std::string help;
  AppModeFn run = nullptr;
};

// Every registered mode, in registration order.
std::vector<AppMode>& AppModes();

struct AppModeRegistrar {
  AppModeRegistrar(const char* flag, const char* help, AppModeFn run) {
    AppModes().push_back(AppMode{flag, help, run});
  }
};

#define TIDECROSS_APP_MODE_CAT2(a, b) a##b
#define TIDECROSS_APP_MODE_CAT(a, b) TIDECROSS_APP_MODE_CAT2(a, b)
#define TIDECROSS_APP_MODE(flag, help, fn) \
  static const AppModeRegistrar TIDECROSS_APP_MODE_CAT(appModeRegistrar_, __LINE__)(flag, help, fn)
