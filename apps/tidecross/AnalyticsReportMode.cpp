// --analytics-report [--data-dir D]: what the engine's analytics store in the data folder holds
// (sessions, events per name, the last 50 events); reads the store and never starts the game.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "AppMode.h"
#include "platform/analytics/AnalyticsReport.h"
#include "platform/core/Application.h"

namespace {

int RunAnalyticsReport(const AppOptions& options) {
  if (!options.dataDir.empty()) platform::Application::DataDirOverride(options.dataDir);
  const std::filesystem::path store =
      std::filesystem::path(platform::Application::PersistentDataPath()) / "Analytics.db";
  platform::Result<void> report = platform::WriteAnalyticsReport(store, std::cout);
  std::cout.flush();
  if (!report) {
    std::fprintf(stderr, "tidecross --analytics-report: %s\n", report.Error().c_str());
    return 1;
  }
  return 0;
}

TIDECROSS_APP_MODE("analytics-report",
                   "Print the analytics store's sessions, event counts and last 50 events",
                   RunAnalyticsReport);

}  // namespace
