// A cluster of `tidecross-server` nodes for the online runs: each node a process in cluster
// mode on one Redis registry, and `--cluster-status` read to see what the registry holds.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "NodeProcess.h"

namespace e2e {

// The arguments of a node bound to `host` that takes at most `maxClients` connections.
inline std::vector<std::string> NodeArgs(const std::string& registry, const std::string& id,
                                         const std::string& host, int port, int maxClients) {
  return {"--bind",    host, "--port",        std::to_string(port),       "--registry",       registry,
          "--node-id", id,   "--max-clients", std::to_string(maxClients), "--status-seconds", "3600"};
}

// What `--cluster-status` prints for the registry at `registry` (failures in the test); `more`
// are further registry options (its password file).
inline std::string ClusterStatus(const std::string& registry, const std::string& logPath,
                                 const std::vector<std::string>& more = {}) {
  std::vector<std::string> args{"--registry", registry, "--cluster-status", "--log-level", "warn"};
  args.insert(args.end(), more.begin(), more.end());
  NodeProcess status(args, logPath);
  std::string text = status.ReadAll();
  EXPECT_EQ(status.Wait(), 0) << status.Log();
  return text;
}

// The word in `column` of the status row that starts with `first`: a node's "clients" (2) or a
// room's "node" (1); empty when no row starts so.
inline std::string StatusColumn(const std::string& status, const std::string& first, std::size_t column) {
  std::istringstream lines(status);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string word; words >> word;) row.push_back(word);
    if (row.size() > column && row[0] == first) return row[column];
  }
  return "";
}

}  // namespace e2e
