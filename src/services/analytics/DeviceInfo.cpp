#include "services/analytics/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace TeamplateGame {
namespace {

// The first line of a firmware table entry, or "Unknown".
std::string DmiField(const char* field) {
  std::ifstream in(std::string("/sys/class/dmi/id/") + field);
  std::string line;
  if (!std::getline(in, line) || line.empty()) return "Unknown";
  return line;
}

}  // namespace

DeviceInfo DeviceInfo::ThisMachine() {
  DeviceInfo info;
  info.deviceName = DmiField("product_name");
  info.deviceModel = DmiField("sys_vendor") + " " + info.deviceName;
  utsname system{};
  if (uname(&system) == 0) info.operatingSystem = std::string(system.sysname) + " " + system.release;
  info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) info.systemMemoryMb = pages / (1024 * 1024 / pageSize);
  return info;
}

}  // namespace TeamplateGame
