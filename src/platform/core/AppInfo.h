#pragma once
// Who the running program is. Each program fills one in and hands it to the engine in
// EngineConfig; the engine itself names no product.
#include <string>

namespace platform {

struct AppInfo {
  std::string name = "app";         // shown to the player (window titles)
  std::string version = "0";        // the program's release
  std::string appId = "app";        // presented to the room server, which refuses other apps
  std::string userAgent;            // sent with web requests; empty: "<name>/<version>"
  std::string dataFolder = "app";   // the per-user data folder's name, and share/<dataFolder>/ once installed
  std::string logFile = "app.log";  // written in the data folder

  std::string UserAgent() const { return userAgent.empty() ? name + "/" + version : userAgent; }
};

}  // namespace platform
