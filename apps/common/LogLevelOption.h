#pragma once
// --log-level, the same for every program: the names the engine's log takes.
#include <CLI/CLI.hpp>
#include <string>

#include "platform/base/Log.h"

namespace product {

inline CLI::Option* AddLogLevelOption(CLI::App& app, std::string& level) {
  return app.add_option("--log-level", level, platform::Log::LevelNames())
      ->capture_default_str()
      ->check([](const std::string& name) {
        return platform::Log::SetLevel(name) ? std::string() : "unknown log level \"" + name + "\"";
      });
}

}  // namespace product
