#pragma once
// The --log-level names every program accepts, quietest last.
#include <string>
#include <vector>

namespace product {

inline const std::vector<std::string> kLogLevels = {"trace", "debug", "info", "warning",
                                                    "warn",  "error", "off"};
inline constexpr const char* kLogLevelHelp = "trace, debug, info, warning (or warn), error or off";

}  // namespace product
