// Starting a desktop program with an argument vector: no shell ever reads the arguments.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Starts a program (argv[0], looked up on PATH) with these arguments; true when it started.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

// Starts the program and reaps it on a thread of its own, so the game never waits for it.
bool SpawnDetached(const std::vector<std::string>& argv);

// SpawnDetached, except in a headless engine, where the command is logged and not started
// (a test run or a server has no desktop to open things on).
bool SpawnOnDesktop(const std::vector<std::string>& argv);

}  // namespace platform
