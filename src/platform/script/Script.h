#pragma once
// A whole script, parsed before anything runs: an unknown step, a bad argument or an
// unreadable file is found here, so a bad script touches no file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "platform/script/StepRegistry.h"

namespace platform::script {

struct ScriptStep {
  int line = 0;
  std::string name;
  StepRegistry::Kind kind = StepRegistry::Kind::Action;
  StepFn run;
};

struct Script {
  std::string file;  // as named on the command line, for messages
  std::vector<ScriptStep> steps;

  // Whether any step is called this (e.g. "screenshot": the renderer must open).
  bool Uses(std::string_view step) const;
  // The leading setup steps, which run before the first scene loads.
  size_t SetupCount() const;
};

// What parsing checks beyond the registry.
struct ParseOptions {
  // The build list; when set, load-scene and expect-scene must name one of these.
  std::optional<std::vector<std::string>> scenes;
};

// The script, or "FILE:LINE: reason" for its first bad line.
Result<Script> ParseScript(std::string file, std::string_view text, const StepRegistry& registry,
                           const ParseOptions& options = {});
// Reads the file (UTF-8, at most 1 MiB) and parses it; "FILE: cannot read the script: why" when
// it cannot be read.
Result<Script> LoadScript(const std::filesystem::path& path, const StepRegistry& registry,
                          const ParseOptions& options = {});

}  // namespace platform::script
