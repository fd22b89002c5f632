// Links on a Linux desktop: addresses through Application::OpenURL (xdg-open), apps through
// their desktop entries in the XDG data folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/links/Links.h"
#include "platform/links/Spawn.h"

namespace platform {

struct DesktopLinksSettings {
  std::string ownAppId;                            // this game's id: always installed
  std::vector<std::filesystem::path> dataFolders;  // XDG data folders, most important first
  Spawner spawner;                                 // empty: SpawnOnDesktop
};

class DesktopLinks final : public Links {
 public:
  explicit DesktopLinks(DesktopLinksSettings settings);

  bool OpenLink(const std::string& url) override;
  bool IsAppInstalled(const std::string& appId) override;
  bool LaunchApp(const std::string& appId) override;

  // A reverse-DNS id that can only ever name a file in an applications folder: letters,
  // digits, '.', '_' and '-', dot-separated non-empty parts, no leading '-', at most 255 long.
  static bool IsWellFormedAppId(std::string_view appId);
  // The XDG data folders from the values of XDG_DATA_HOME and XDG_DATA_DIRS (the app reads
  // them; empty when unset) and the home folder; relative entries are ignored.
  static std::vector<std::filesystem::path> DataFolders(std::string_view dataHome, std::string_view dataDirs,
                                                        const std::filesystem::path& home);

 private:
  // The first <id>.desktop in an applications folder; empty when there is none.
  std::filesystem::path FindEntry(const std::string& appId) const;

  DesktopLinksSettings settings_;
};

}  // namespace platform
