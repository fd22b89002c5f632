// Sharing on a Linux desktop, where no share sheet exists: a picture is copied into the
// player's pictures folder, its message goes on the clipboard and the folder is shown; a
// text goes on the clipboard and its app (Links) is started. Called on the main thread; the
// copy runs in the background, one at a time, and the rest follows on the main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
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
  // Runs a picture's copy off the main thread (a big picture's fsync would stall a frame);
  // empty: a thread of its own for each share.
  std::function<void(std::function<void()> work)> runInBackground;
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
  DesktopShareSettings settings_;
  // Held while a copy picks its name and writes, so two shares never take the same name;
  // shared with copies still running after this facility has gone.
  std::shared_ptr<std::mutex> saving_ = std::make_shared<std::mutex>();
};

}  // namespace platform
