#pragma once
// A child process pinned to one core (taskset), for the cluster benchmark: a room-server node
// (its port read from its "listening on ADDRESS:PORT" line) or the registry's redis-server
// (ready once it says so). It ends with SIGTERM.
#include <signal.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace bench {

class PinnedProcess : public ChildProcess {
 public:
  // Runs `program args...` (args[0] is the program) on `core`, waiting for a line of its
  // stdout that holds `readyText`.
  PinnedProcess(int core, std::vector<std::string> args, const std::string& readyText)
      : ChildProcess(args.front(), {args.begin() + 1, args.end()}, {.core = core, .stopSignal = SIGTERM}) {
    const std::optional<std::string> line = ReadUntil(readyText);
    ready_ = line.has_value();
    if (line) port_ = ListeningPort(*line);
  }

  bool Ready() const { return ready_; }
  std::uint16_t Port() const { return port_; }

 private:
  bool ready_ = false;
  std::uint16_t port_ = 0;
};

}  // namespace bench
