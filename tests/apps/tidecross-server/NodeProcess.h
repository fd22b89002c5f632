#pragma once
// A tidecross-server node for the cluster tests: the program as it ships, its log kept in a
// file, ended at the latest by SIGKILL when the test lets go of it.
#include <string>
#include <vector>

#include "support/ChildProcess.h"

class NodeProcess : public ChildProcess {
 public:
  NodeProcess(std::vector<std::string> args, std::string logPath)
      : ChildProcess(TIDECROSS_SERVER_BINARY, std::move(args), {.stderrPath = std::move(logPath)}) {}
};
