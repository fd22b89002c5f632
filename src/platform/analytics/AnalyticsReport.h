#pragma once
// A plain-text summary of an analytics store for developers: its sessions, how many events of
// each name it holds and the newest events. Opens the file read-only and changes nothing.
#include <filesystem>
#include <ostream>

#include "platform/base/Result.h"

namespace platform {

Result<void> WriteAnalyticsReport(const std::filesystem::path& path, std::ostream& out);

}  // namespace platform
