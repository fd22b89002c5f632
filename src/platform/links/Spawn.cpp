/*
 * Starts a program directly from an argument vector and leaves waiting for its exit to a detached
 * thread. SpawnOnDesktop wraps SpawnDetached with the headless check and error logging.
 */
#include "platform/links/Spawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

extern char** environ;

namespace platform {

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // These pointers borrow the strings in argv, which outlive the spawn call; the null pointer ends
  // the list as exec requires.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args.front(), nullptr, nullptr, args.data(), environ) != 0) return false;
  // Without waitpid the ended child would remain a zombie. The pid is captured by value because
  // this function returns first.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool SpawnOnDesktop(const std::vector<std::string>& argv) {
  if (Engine::Exists() && Engine::Current().Headless()) {
    std::string command;
    for (const std::string& arg : argv) command += (command.empty() ? "" : " ") + arg;
    Log::Info("headless, not started: {}", command);
    return false;
  }
  if (SpawnDetached(argv)) return true;
  Log::Error("could not start {}", argv.empty() ? std::string("(nothing)") : argv.front());
  return false;
}

}  // namespace platform
