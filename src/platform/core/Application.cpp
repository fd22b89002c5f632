#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <thread>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/internal/EngineImpl.h"
#include "platform/core/internal/ObjectLifecycle.h"

extern char** environ;

namespace platform {
namespace {

struct AppState {
  std::string dataDirOverride;
  bool quitting = false;
  bool focused = true;
  bool paused = false;
  Application::UrlOpener opener;
};

AppState& State() {
  static AppState state;
  return state;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

bool HasSafeScheme(const std::string& url) {
  static constexpr const char* kSchemes[] = {"https://", "http://", "mailto:"};
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool known = std::any_of(std::begin(kSchemes), std::end(kSchemes),
                                 [&](const char* scheme) { return lower.rfind(scheme, 0) == 0; });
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
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

template <class F>
void ForEachLiveComponent(F&& f) {
  if (!Engine::Exists()) return;
  CoreState().live.ForEachLive(f);
}

}  // namespace

std::string Application::PersistentDataPath() {
  const AppState& state = State();
  if (!state.dataDirOverride.empty()) return state.dataDirOverride;
  if (std::string dir = Env("TIDECROSS_DATA_DIR"); !dir.empty()) return dir;
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/tidecross";
  if (std::string home = Env("HOME"); !home.empty()) return home + "/.local/share/tidecross";
  return "tidecross-data";
}

void Application::DataDirOverride(std::string path) { State().dataDirOverride = std::move(path); }

std::string Application::ContentPath() {
  if (std::string dir = Env("TIDECROSS_CONTENT_DIR"); !dir.empty()) return dir;
  return TIDECROSS_CONTENT_DIR;
}

void Application::Quit() { State().quitting = true; }
bool Application::IsQuitting() { return State().quitting; }
void Application::ResetQuit() { State().quitting = false; }
bool Application::IsFocused() { return State().focused; }
bool Application::IsPaused() { return State().paused; }

void Application::NotifyFocus(bool focused) {
  if (State().focused == focused) return;
  State().focused = focused;
  ForEachLiveComponent([focused](Component& c) {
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

void Application::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

}  // namespace platform
