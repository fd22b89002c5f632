#pragma once
// The tidecross-server program as the benchmarks' child process: started on a free port (read
// from its "listening on ADDRESS:PORT" line), stopped with SIGTERM as an operator stops it.
#include <signal.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace bench {

class ServerProcess : public ChildProcess {
 public:
  explicit ServerProcess(std::vector<std::string> args)
      : ChildProcess(TIDECROSS_SERVER_BINARY, std::move(args), {.stopSignal = SIGTERM}), port_(ReadPort()) {}

  // The port it listens on; 0 when it did not start.
  std::uint16_t Port() const { return port_; }

 private:
  std::uint16_t port_;
};

}  // namespace bench
