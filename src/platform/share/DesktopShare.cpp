/*
 * Shares a picture in two stages: a background job copies the file under a lock, then posts the
 * clipboard, the folder and the callback to the main thread's queue. A text needs no file work, so
 * it is handled at once and only its callback is posted. Callers therefore get their answer
 * through the queue in both cases. The job works on copies and shared handles, not on the
 * DesktopShare, which may be gone before it ends.
 */
#include "platform/share/DesktopShare.h"

#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "platform/base/Log.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/links/Links.h"
#include "platform/storage/Storage.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxPictureBytes = 64 * 1024 * 1024;
constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;
constexpr int kMaxNameTries = 10000;

ShareResult Failed(std::string error) {
  // Logged first, because the next line moves the text away.
  Log::Error("share failed: {}", error);
  return ShareResult{.ok = false, .error = std::move(error)};
}

void Report(Share::Done done, ShareResult result) {
  // An empty callback is allowed and skipped.
  MainThread::Post([done = std::move(done), result = std::move(result)] {
    if (done) done(result);
  });
}

// A quoted user-dirs value from just after its opening quote, backslash escapes undone; none
// when the closing quote is missing.
std::optional<std::string> QuotedValue(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') return value;
    // Stepping over the backslash takes the next character as it is, so an escaped quote does not
    // end the value.
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    value += text[i];
  }
  return std::nullopt;
}

// A user-dirs folder: "$HOME/..." or an absolute path. $HOME itself means the player turned
// the folder off.
std::optional<fs::path> UserDir(const std::string& value, const fs::path& home) {
  constexpr std::string_view kHome = "$HOME/";
  if (value.rfind(kHome, 0) == 0) {
    const std::string below = value.substr(kHome.size());
    // With home /home/p, "$HOME/Pictures" gives /home/p/Pictures, while "$HOME/" has nothing below
    // it and gives none.
    if (below.find_first_not_of('/') == std::string::npos || !home.is_absolute()) return std::nullopt;
    return home / below;
  }
  // Other relative values, a bare "$HOME" among them, give none.
  if (fs::path(value).is_absolute()) return fs::path(value);
  return std::nullopt;
}

// The pictures folder named by the XDG_PICTURES_DIR line of configFolder/user-dirs.dirs.
std::optional<fs::path> UserPicturesDir(const fs::path& configFolder, const fs::path& home) {
  Result<std::string> text = Storage::ReadFile(configFolder / "user-dirs.dirs", kMaxUserDirsBytes);
  // A file that cannot be read is no error: PicturesFolder() then falls back to the home folder.
  if (!text) return std::nullopt;
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  std::string_view rest = *text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // The last line may lack a newline. Adding 1 to npos would wrap to 0, remove nothing and loop
    // forever.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.rfind(kKey, 0) != 0) continue;
    const std::optional<std::string> value = QuotedValue(line.substr(kKey.size()));
    // The first line with the key decides, even when its value is unusable; later ones are not
    // tried.
    return value ? UserDir(*value, home) : std::nullopt;
  }
  return std::nullopt;
}

// `name` in `folder`, or name-2, name-3, ... before its extension: never an existing file.
std::optional<fs::path> UnusedName(const fs::path& folder, const fs::path& name) {
  if (!Storage::Exists(folder / name)) return folder / name;
  // "shot.png" becomes "shot-2.png", then "shot-3.png", up to 10000. The answer holds only until
  // someone else takes the name, so the caller keeps the lock until the file is written.
  for (int n = 2; n <= kMaxNameTries; ++n) {
    const fs::path candidate =
        folder / (name.stem().string() + "-" + std::to_string(n) + name.extension().string());
    if (!Storage::Exists(candidate)) return candidate;
  }
  return std::nullopt;
}

// Copies the picture into folder under a name not in use yet (any thread).
ShareResult SaveCopy(const fs::path& file, const fs::path& folder) {
  // Read before the folder is created, so an unreadable picture leaves no new folder behind.
  Result<std::string> bytes = Storage::ReadFile(file, kMaxPictureBytes);
  if (!bytes) return Failed("could not read the picture: " + bytes.Error());
  if (Result<void> made = Storage::CreateDirectories(folder); !made) return Failed(made.Error());
  const std::optional<fs::path> target = UnusedName(folder, file.filename());
  if (!target) return Failed(folder.string() + ": no free name for " + file.filename().string());
  if (Result<void> written = Storage::WriteFileAtomic(*target, *bytes); !written)
    return Failed(written.Error());
  Log::Info("shared picture saved as {}", target->string());
  return ShareResult{.ok = true, .savedPath = *target};
}

}  // namespace

bool ShowFolder(const fs::path& folder, const Spawner& spawn) {
  std::error_code error;
  // With an error code, a missing folder is reported here and not thrown.
  const fs::path real = fs::canonical(folder, error);
  if (error || !fs::is_directory(real, error)) {
    Log::Error("not shown: {} is not a folder", folder.string());
    return false;
  }
  return spawn({"xdg-open", real.string()});
}

DesktopShare::DesktopShare(DesktopShareSettings settings) : settings_(std::move(settings)) {
  // Both defaults are filled in here, so SharePicture() can call them without a test. The lambda
  // is needed because a std::function cannot use ShowFolder's default argument.
  if (!settings_.showFolder) settings_.showFolder = [](const fs::path& folder) { return ShowFolder(folder); };
  if (!settings_.runInBackground)
    settings_.runInBackground = [](std::function<void()> work) { std::thread(std::move(work)).detach(); };
}

fs::path DesktopShare::PicturesFolder(const fs::path& override, const fs::path& configFolder,
                                      const fs::path& home, std::string_view subfolder) {
  // An override is used as it stands, without the subfolder.
  if (!override.empty()) return override;
  if (std::optional<fs::path> pictures = UserPicturesDir(configFolder, home)) return *pictures / subfolder;
  return home / "Pictures" / subfolder;
}

void DesktopShare::SharePicture(const PictureShare& share, Done done) {
  // Everything is captured by value and `this` is left out, since the job may outlive both the
  // caller's share and this object. The queue is fetched now, on the calling thread.
  settings_.runInBackground([share, done = std::move(done), folder = settings_.picturesFolder,
                             show = settings_.showFolder, saving = saving_,
                             queue = MainThread::Queue()]() mutable {
    ShareResult result;
    {
      // Covers the choice of name and the write together: two shares of "shot.png" end as
      // "shot.png" and "shot-2.png". It is released before the result is posted.
      const std::lock_guard<std::mutex> lock(*saving);
      result = SaveCopy(share.file, folder);
    }
    queue->Post([share = std::move(share), done = std::move(done), folder, show, result]() mutable {
      // A failed copy leaves the clipboard alone and opens no folder, but the callback still gets
      // the error.
      if (result.ok) {
        // An empty message counts as copied and does not overwrite what the player had on the
        // clipboard.
        result.textCopied = share.text.empty() || Clipboard::Current().SetText(share.text);
        // Does not affect `ok`: once the picture is saved, the share has succeeded even if the
        // folder cannot be shown.
        result.shown = show(folder);
      }
      if (done) done(result);
    });
  });
}

void DesktopShare::ShareText(const TextShare& share, Done done) {
  Links* links = Engine::Current().FindService<Links>();
  ShareResult result;
  // Both refusals come before the clipboard is touched, so the player keeps its contents when the
  // app cannot be reached.
  if (links == nullptr) {
    result = Failed("no links facility to reach " + share.appId);
  } else if (!links->IsAppInstalled(share.appId)) {
    result = Failed(share.appId + " is not installed");
  } else {
    result.textCopied = Clipboard::Current().SetText(share.text);
    result.shown = links->LaunchApp(share.appId);
    // Starting the app decides success; a clipboard that refused the text shows only in
    // `textCopied`.
    result.ok = result.shown;
    if (!result.ok) result.error = "could not start " + share.appId;
  }
  Report(std::move(done), std::move(result));
}

}  // namespace platform
