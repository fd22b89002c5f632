/*
 * Finds, checks and starts other apps by id. An id must pass IsWellFormedAppId before FindEntry
 * builds a path from it; LaunchApp then has DesktopEntry turn the found file into arguments and
 * gives them to the configured spawner. DataFolders is a separate static step that computes a
 * search list from environment values, in the order FindEntry expects.
 */
#include "platform/links/DesktopLinks.h"

#include <algorithm>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/links/DesktopEntry.h"

namespace platform {
namespace {

constexpr std::size_t kMaxAppIdLength = 255;

}  // namespace

DesktopLinks::DesktopLinks(DesktopLinksSettings settings) : settings_(std::move(settings)) {
  // Calling an empty std::function throws, so the default is filled in once here and LaunchApp can
  // call it unchecked.
  if (!settings_.spawner) settings_.spawner = SpawnOnDesktop;
}

bool DesktopLinks::OpenLink(const std::string& url) { return Application::OpenURL(url); }

bool DesktopLinks::IsWellFormedAppId(std::string_view appId) {
  if (appId.empty() || appId.size() > kMaxAppIdLength || appId.front() == '-') return false;
  const bool allowed =
      std::all_of(appId.begin(), appId.end(), [](char c) {  // ASCII only, whatever the locale
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
      });
  // With '/' already excluded, these tests rule out empty parts: "com.example.Chat" passes, "a..b"
  // and ".a" do not.
  return allowed && appId.front() != '.' && appId.back() != '.' && appId.find("..") == std::string_view::npos;
}

std::vector<std::filesystem::path> DesktopLinks::DataFolders(std::string_view dataHome,
                                                             std::string_view dataDirs,
                                                             const std::filesystem::path& home) {
  std::vector<std::filesystem::path> folders;
  // An empty path is not absolute, so an unset value falls through to the home folder.
  if (std::filesystem::path(dataHome).is_absolute()) {
    folders.emplace_back(dataHome);
  } else if (home.is_absolute()) {
    folders.push_back(home / ".local" / "share");
  }
  std::vector<std::filesystem::path> system;
  // Empty and relative parts are skipped: "/a::b:/c" yields /a and /c. The defaults below apply
  // only if nothing is left.
  while (!dataDirs.empty()) {
    const std::size_t colon = dataDirs.find(':');
    const std::filesystem::path folder(dataDirs.substr(0, colon));
    if (folder.is_absolute()) system.push_back(folder);
    dataDirs.remove_prefix(colon == std::string_view::npos ? dataDirs.size() : colon + 1);
  }
  if (system.empty()) system = {"/usr/local/share", "/usr/share"};
  folders.insert(folders.end(), system.begin(), system.end());
  return folders;
}

std::filesystem::path DesktopLinks::FindEntry(const std::string& appId) const {
  for (const std::filesystem::path& folder : settings_.dataFolders) {
    const std::filesystem::path entry = folder / "applications" / (appId + ".desktop");
    std::error_code error;
    // The error_code overload does not throw on a file system error; such a folder counts as
    // having no entry.
    if (std::filesystem::is_regular_file(entry, error)) return entry;
  }
  return {};
}

bool DesktopLinks::IsAppInstalled(const std::string& appId) {
  if (!IsWellFormedAppId(appId)) return false;
  return appId == settings_.ownAppId || !FindEntry(appId).empty();
}

bool DesktopLinks::LaunchApp(const std::string& appId) {
  if (!IsWellFormedAppId(appId)) {
    Log::Warning("LaunchApp refused an id that is not a reverse-DNS app id");
    return false;
  }
  const std::filesystem::path entry = FindEntry(appId);
  if (entry.empty()) {
    Log::Warning("LaunchApp: {} is not installed", appId);
    return false;
  }
  Result<std::vector<std::string>> command = DesktopEntry::CommandOf(entry);
  if (!command) {
    Log::Error("LaunchApp: {} not started: {}", appId, command.Error());
    return false;
  }
  return settings_.spawner(*command);
}

}  // namespace platform
