#pragma once
// The server's cluster mode, from its command line: which registry, which node this is and
// where clients reach it. Without --registry the server runs alone, exactly as before.
#include <cstdint>
#include <string>

#include "platform/base/Result.h"
#include "platform/netcluster/RedisRoomRegistry.h"

namespace CLI {
class App;
}

namespace server {

inline constexpr const char* kRegistryPasswordVariable = "TIDECROSS_REGISTRY_PASSWORD";

struct ClusterOptions {
  std::string registry;  // redis://HOST:PORT or unix:PATH; empty: no cluster
  std::string nodeId;
  std::string advertise;  // HOST:PORT
  std::string prefix = "tidecross";
  std::string passwordFile;
  bool status = false;  // --cluster-status: print the cluster and exit

  bool Enabled() const { return !registry.empty(); }
};

// Adds the cluster options to the server's command line.
void AddClusterOptions(CLI::App& app, ClusterOptions& options);

// Where clients are sent to reach this node.
struct Advertised {
  std::string host;
  std::uint16_t port = 0;
};

// Checks the options against the address the server listens on (`boundPort` is the port it
// actually took) and says where clients reach it. A node listening on every interface must be
// told its address: the registry would send clients to 0.0.0.0.
platform::Result<Advertised> ResolveAdvertised(const ClusterOptions& options, const std::string& bindAddress,
                                               std::uint16_t boundPort);

// The registry's settings. The password comes from --registry-password-file or the
// TIDECROSS_REGISTRY_PASSWORD variable (which is then cleared, so no child inherits it), never
// from the command line.
platform::Result<platform::netcluster::RedisRegistryConfig> RegistryConfig(const ClusterOptions& options);

// Checks what the command line gave before anything starts.
platform::Result<void> CheckClusterOptions(const ClusterOptions& options);

}  // namespace server
