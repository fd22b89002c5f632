#pragma once
// Where the registry's Redis listens, from `redis://HOST:PORT` or `unix:PATH`.
#include <string>

#include "platform/base/Result.h"

namespace platform::netcluster {

struct RedisEndpoint {
  std::string host;  // empty for a unix socket
  int port = 6379;
  std::string socketPath;  // empty for TCP

  bool IsUnix() const { return !socketPath.empty(); }
  // For logs and status: never holds a password.
  std::string Describe() const;

  // A password in the address is refused: it would sit in the process list and shell history.
  static Result<RedisEndpoint> Parse(const std::string& text);
};

}  // namespace platform::netcluster
