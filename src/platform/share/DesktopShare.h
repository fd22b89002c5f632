// Sharing on a Linux desktop, where no share sheet exists: a picture is copied into the
// player's pictures folder, its message goes on the clipboard and the folder is shown; a
// text goes on the clipboard and its app (Links) is started. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/links/Spawn.h"
#include "platform/share/Share.h"

namespace platform {

// Shows a folder in the desktop's file manager; true when the opener started.
using FolderOpener = std::function<bool(const std::filesystem::path& folder)>;

// Starts `spawn` with {"xdg-open", <the folder's real path>}, for an existing folder only:
// the opener gets an absolute path, never an address or anything that reads as an option.
bool ShowFolder(const std::filesystem::path& folder, const Spawner& spawn = SpawnOnDesktop);

struct DesktopShareSettings {
  std::filesystem::path picturesFolder;  // where shared pictures go (PicturesFolder())
  FolderOpener showFolder;               // empty: ShowFolder
};

class DesktopShare final : public Share {
 public:
  explicit DesktopShare(DesktopShareSettings settings);

  void SharePicture(const PictureShare& share, Done done) override;
  void ShareText(const TextShare& share, Done done) override;

  // The folder for shared pictures: `override` when set (the app's TIDECROSS_PICTURES_DIR),
  // else <the XDG_PICTURES_DIR of configFolder/user-dirs.dirs>/<subfolder>, else
  // <home>/Pictures/<subfolder>.
  static std::filesystem::path PicturesFolder(const std::filesystem::path& override,
                                              const std::filesystem::path& configFolder,
                                              const std::filesystem::path& home, std::string_view subfolder);

 private:
  ShareResult SavePicture(const PictureShare& share);

  DesktopShareSettings settings_;
};

}  // namespace platform
