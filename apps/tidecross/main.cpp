// Tidecross: the game's entry point. Parses the one command line and runs either
// a registered mode (see AppMode.h) or the game itself.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <regex>

#include "AppMode.h"
#include "LogLevelOption.h"
#include "platform/base/Log.h"

// The list is a function-local static, so it is constructed on the first call; a mode registered
// before main starts finds it ready, whatever order the source files initialise in. main walks it
// twice, first to create one flag per mode and then to find the flag that was given.
std::vector<AppMode>& AppModes() {
  static std::vector<AppMode> modes;
  return modes;
}

int RunGame(const AppOptions& options);
int RunMeaning(const AppOptions& options);
int RunExportBuild(const AppOptions& options);
int RunImportBuild(const AppOptions& options);

int main(int argc, char** argv) {
  CLI::App app{"Tidecross: a driving game across rising water"};
  AppOptions options;
  std::string size;
  app.add_flag("--headless", options.headless, "Run without a window or audio device");
  app.add_option("--frames", options.frames, "Run this many frames, then exit")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", options.dataDir, "Folder for save files and logs");
  app.add_option("--size", size, "Window or capture size, WxH");
  std::string safeArea;
  app.add_option("--safe-area", safeArea, "Screen insets kept clear of UI (a notch), L,T,R,B in pixels");
  app.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file");
  app.add_flag("--report", options.report, "Print a summary of the run");
  app.add_option("--server", options.server,
                 "Room server as HOST:PORT, or several nodes of one service as HOST:PORT,HOST:PORT,...");
  app.add_option("--script", options.script,
                 "Run a script of steps (docs/scripted-runs.md); exit 0 passed, 2 bad script, 3 failed");
  app.add_option("--screenshot-dir", options.screenshotDir, "Folder for a script's screenshots and UI dumps");
  app.add_flag("--real-time", options.realTime,
               "With --script --headless: frames keep the pace of the wall clock, as in a window");
  product::AddLogLevelOption(app, options.logLevel);
  // The option is kept in a variable so that --meaning can require it. RunMeaning dereferences the
  // result of its language lookup without testing it and relies on the 0..15 range enforced here.
  CLI::Option* language =
      app.add_option("--language", options.language, "Language number 0..15 (Arabic 0 ... Urdu 15)")
          ->check(CLI::Range(0, 15));
  app.add_option("--meaning", options.meaning, "Print what a label shows for this word-list key, then exit")
      ->needs(language);
  app.add_option("--export-build", options.exportBuild,
                 "Print stored car INDEX's shareable build code, then exit");
  app.add_option("--import-build", options.importBuild,
                 "Apply a build code to the data folder's CarData, then exit");
  app.add_flag("--no-vowel-marks", options.noVowelMarks, "With --shape: drop the Arabic vowel marks");
  app.add_flag("--western-digits", options.westernDigits, "With --shape: keep the digits 0-9");

  // Each flag holds a reference to its bool in this map until parsing. Map elements stay where
  // they are as more are inserted, which a growing vector would not guarantee.
  std::map<std::string, bool> chosen;
  std::map<std::string, CLI::Option*> modeFlags;
  for (const AppMode& mode : AppModes())
    modeFlags[mode.flag] = app.add_flag("--" + mode.flag, chosen[mode.flag], mode.help);
  const std::map<std::string, int> presets{{"Low", 0}, {"Mid", 1}, {"High", 2}};
  CLI::Option* quality =
      app.add_option("--quality", options.quality, "With --showcase: the quality preset to draw")
          ->transform(CLI::CheckedTransformer(presets));
  // The count test matters because operator[] on an absent name would insert a null option and
  // pass it to needs.
  if (modeFlags.count("showcase")) quality->needs(modeFlags["showcase"]);

  try {
    app.parse(argc, argv);
    if (!size.empty()) {
      std::smatch m;
      // The whole text must match, so "1280x720" gives 1280 and 720, while "5x720" or "1280x720px"
      // is refused. The five-digit limit also keeps std::stoi within int. The error thrown here is
      // a ParseError, so the catch below handles it like a bad option.
      if (!std::regex_match(size, m, std::regex(R"((\d{2,5})x(\d{2,5}))")))
        throw CLI::ValidationError("--size", "expected WxH, for example 1280x720");
      options.width = std::stoi(m[1]);
      options.height = std::stoi(m[2]);
    }
    if (!safeArea.empty()) {
      std::smatch m;
      if (!std::regex_match(safeArea, m, std::regex(R"((\d{1,5}),(\d{1,5}),(\d{1,5}),(\d{1,5}))")))
        throw CLI::ValidationError("--safe-area", "expected L,T,R,B in pixels, for example 120,0,0,40");
      // m[0] is the whole match, so the four insets start at m[1]: "120,0,0,40" stores 120, 0, 0,
      // 40 as left, top, right, bottom.
      for (size_t k = 0; k < 4; ++k) options.safeArea[k] = static_cast<float>(std::stoi(m[k + 1]));
    }
  } catch (const CLI::ParseError& e) {
    // --help arrives here too; exit prints the help or the error and returns the matching exit
    // code.
    return app.exit(e);
  }

  platform::Log::SetLevel(options.logLevel);  // for every mode
  if (!options.meaning.empty()) return RunMeaning(options);
  if (options.exportBuild) return RunExportBuild(options);
  if (options.importBuild) return RunImportBuild(options);
  // If several mode flags are given, the first in registration order runs and the others are
  // ignored.
  for (const AppMode& mode : AppModes())
    if (chosen[mode.flag]) return mode.run(options);
  return RunGame(options);
}
