/*
 * Keeps the program's identity, folder overrides, quit, focus and pause flags in one process-wide
 * state, which needs no engine and outlives one. Folder lookups try the override first, then
 * search, and remember the content folder found. Focus and pause changes are stored and then
 * passed on to live components. A link must pass the scheme check before it reaches the
 * replacement opener or the desktop's.
 */
#include "platform/core/Application.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/internal/EngineImpl.h"
#include "platform/core/internal/ObjectLifecycle.h"

extern char** environ;

namespace platform {
namespace {

struct AppState {
  AppInfo info;
  std::string dataDirOverride;
  std::string contentDirOverride;
  std::optional<std::string> contentFound;  // FindContent's answer for contentFoundFor
  std::string contentFoundFor;
  bool quitting = false;
  bool focused = true;
  bool paused = false;
  Application::UrlOpener opener;
};

// Built on first use, so it can be read or set before an engine exists.
AppState& State() {
  static AppState state;
  return state;
}

// The running user's home folder, from the password database.
std::string HomeFolder() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives return code 0 and a null found, so both are tested. The entry's
  // strings lie in buffer and must be copied before it goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  return found->pw_dir != nullptr ? std::string(found->pw_dir) : std::string();
}

std::filesystem::path RunningExecutable() {
  std::error_code error;
  // With an error code the call does not throw; on failure the path is empty.
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

// The folder a build or an install gives the running program, looked up once per data folder name.
std::string FoundContent(AppState& state) {
  // The answer holds for one data folder name. After Identify sets another name, the next call
  // searches again.
  if (state.contentFound && state.contentFoundFor == state.info.dataFolder) return state.contentFound.value();
  const std::filesystem::path executable = RunningExecutable();
  std::filesystem::path content = Application::FindContent(executable, state.info.dataFolder);
  if (content.empty()) {
    Log::Error(
        "no content folder for {} (looked for ../share/{}/content beside it and for a build folder above it)",
        executable.string(), state.info.dataFolder);
    // A relative path, so it depends on the working directory. It is remembered like a found one,
    // which keeps the error from being logged on every call.
    content = "content";
  }
  state.contentFoundFor = state.info.dataFolder;
  state.contentFound = content.string();
  return state.contentFound.value();
}

bool HasSafeScheme(const std::string& url) {
  static constexpr const char* kSchemes[] = {"https://", "http://", "mailto:"};
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool known = std::any_of(std::begin(kSchemes), std::end(kSchemes),
                                 [&](const char* scheme) { return lower.rfind(scheme, 0) == 0; });
  // Refuses spaces, control characters and DEL. Bytes from 0x80 up pass, so UTF-8 text need not be
  // percent-encoded.
  const bool printable =
      std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c != 0x7f; });
  return known && printable;
}

// Starts the desktop's opener with the link as its only argument (no shell involved).
bool OpenWithDesktop(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // The exited child must be waited for or it stays a zombie; a detached thread does so without
  // holding up the caller. True therefore means that the opener started, not that the link was
  // shown.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

template <class F>
void ForEachLiveComponent(F&& f) {
  if (!Engine::Exists()) return;
  CoreState().live.ForEachLive(f);
}

}  // namespace

const AppInfo& Application::Info() { return State().info; }
void Application::Identify(AppInfo info) { State().info = std::move(info); }

std::string Application::PersistentDataPath() {
  const AppState& state = State();
  if (!state.dataDirOverride.empty()) return state.dataDirOverride;
  if (std::string home = HomeFolder(); !home.empty()) return home + "/.local/share/" + state.info.dataFolder;
  return state.info.dataFolder + "-data";
}

void Application::DataDirOverride(std::string path) { State().dataDirOverride = std::move(path); }

std::string Application::ContentPath() {
  if (!State().contentDirOverride.empty()) return State().contentDirOverride;
  return FoundContent(State());
}

void Application::ContentDirOverride(std::string path) { State().contentDirOverride = std::move(path); }

std::filesystem::path Application::FindContent(const std::filesystem::path& executable,
                                               const std::string& dataFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = executable.parent_path();
  if (!dataFolder.empty()) {
    const fs::path installed = folder / ".." / "share" / dataFolder / "content";
    // Resolves the "..": /opt/bin/game with data folder "game" gives /opt/share/game/content.
    if (fs::is_directory(installed, error)) return fs::weakly_canonical(installed, error);
  }
  for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
    if (fs::is_regular_file(at / "CMakeCache.txt", error)) {
      const fs::path content = at / "content";
      // The nearest folder with a CMakeCache.txt decides. If it has no content folder the answer
      // is empty, and folders further up are not tried.
      return fs::is_directory(content, error) ? content : fs::path();
    }
    // The root is its own parent, so without this the climb would not end.
    if (at == at.parent_path()) break;
  }
  return {};
}

void Application::Quit() { State().quitting = true; }
bool Application::IsQuitting() { return State().quitting; }
void Application::ResetQuit() { State().quitting = false; }
bool Application::IsFocused() { return State().focused; }
bool Application::IsPaused() { return State().paused; }

void Application::NotifyFocus(bool focused) {
  if (State().focused == focused) return;
  // Stored before the callbacks run, so a component that asks IsFocused inside its hook gets the
  // new value.
  State().focused = focused;
  ForEachLiveComponent([focused](Component& c) {
    // Caught per component, so one that throws does not keep the rest from being told.
    try {
      c.OnApplicationFocus(focused);
    } catch (...) {
      ObjectLifecycle::LogThrown(c, "OnApplicationFocus");
    }
  });
}

void Application::NotifyPause(bool paused) {
  if (State().paused == paused) return;
  State().paused = paused;
  ForEachLiveComponent([paused](Component& c) {
    try {
      c.OnApplicationPause(paused);
    } catch (...) {
      ObjectLifecycle::LogThrown(c, "OnApplicationPause");
    }
  });
}

bool Application::OpenURL(const std::string& url) {
  // Checked ahead of the opener, so a replacement set by SetUrlOpener gets no refused address
  // either.
  if (!HasSafeScheme(url)) {
    Log::Error("OpenURL refused \"{}\": only http, https and mailto links without spaces open", url);
    return false;
  }
  if (State().opener) return State().opener(url);
  if (Engine::Exists() && Engine::Current().Headless()) {
    Log::Info("OpenURL (headless, not opened): {}", url);
    return false;
  }
  if (!OpenWithDesktop(url)) {
    Log::Error("OpenURL: could not start xdg-open for {}", url);
    return false;
  }
  return true;
}

bool Application::IsOpenableURL(const std::string& url) { return HasSafeScheme(url); }

void Application::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

}  // namespace platform
