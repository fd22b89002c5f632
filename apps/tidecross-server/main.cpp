// tidecross-server: the room server for online play.
#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

#include "ClusterOptions.h"
#include "ClusterStatusReport.h"
#include "LogLevelOption.h"
#include "Product.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/net/ClusterNode.h"
#include "platform/net/RoomServer.h"
#include "platform/netcluster/RedisRoomRegistry.h"

namespace {

// Set by the signal handler and read by the main loop; atomic because the handler can interrupt
// the loop at any point.
std::atomic<bool> g_stop{false};

// Does nothing but set the flag, since little else may be done inside a signal handler; the
// shutdown work runs in main after the loop.
void OnSignal(int) { g_stop = true; }

void InstallSignalHandlers() {
  // Zeroed, so no flags are set: without SA_RESTART a signal can cut short a blocking system call.
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

// Start-up goes from the cheapest refusal to the costliest: options, log, cluster settings, then
// the port, then the registry. Each failure there ends the program with 1, while a stop by signal
// ends it with 0.
int main(int argc, char** argv) {
  platform::net::ServerConfig config;
  // An alias into config, so the options below that write to limits fill the configuration the
  // server is built from.
  platform::net::ServerLimits& limits = config.limits;
  limits.appId = product::kAppId;
  std::string logLevel = "info";
  std::string logFile;
  double statusSeconds = 5.0;

  CLI::App app{std::string(product::kName) + " room server"};
  app.add_option("--bind", config.bindAddress, "Address to listen on")->capture_default_str();
  app.add_option("--port", config.port, "UDP port (0 picks a free one)")->capture_default_str();
  app.add_option("--app-id", limits.appId, "App id clients must present")->capture_default_str();
  app.add_option("--app-version", limits.appVersion, "App version clients must present")
      ->capture_default_str();
  app.add_option("--max-clients", limits.maxClients, "Connections at once")
      ->capture_default_str()
      ->check(CLI::Range(1, 4095));
  app.add_option("--max-per-address", limits.maxPeersPerAddress, "Connections from one address")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--max-rooms", limits.maxRooms, "Rooms at once")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--max-message-bytes", limits.wire.maxMessageBytes, "Largest accepted message")
      ->capture_default_str()
      ->check(CLI::Range(std::size_t{4096}, platform::net::kMaxConfigurableMessageBytes));
  app.add_option("--rate", limits.messagesPerSecond, "Messages per second per client")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--burst", limits.messageBurst, "Messages a client may send in a burst")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--bytes-per-second", limits.bytesPerSecond, "Bytes per second per client")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--hello-timeout-ms", limits.helloTimeoutMs, "Time a connection has to say hello")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--peer-timeout-ms", config.peerTimeoutMs, "Silence after which a client is dropped")
      ->capture_default_str()
      ->check(CLI::Range(500, 120000));
  app.add_option("--status-seconds", statusSeconds, "Seconds between status lines")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  server::ClusterOptions cluster;
  server::AddClusterOptions(app, cluster);
  product::AddLogLevelOption(app, logLevel);
  app.add_option("--log-file", logFile, "Also append the log to this file");
  // Leaves main from inside the macro for a parse error and also for --help, so nothing that must
  // be undone may come before it.
  CLI11_PARSE(app, argc, argv);
  // Keeps the byte burst at no less than two seconds of the allowed rate: with --bytes-per-second
  // 100000 it is at least 200000. It has to follow the parse, which sets the rate.
  limits.byteBurst = std::max(limits.byteBurst, limits.bytesPerSecond * 2.0);

  // The option's own check sets a level only when --log-level is given; this call also applies the
  // default.
  platform::Log::SetLevel(logLevel);
  if (!logFile.empty() && !platform::Log::OpenFile(logFile)) return 1;
  if (platform::Result<void> checked = server::CheckClusterOptions(cluster); !checked) {
    platform::Log::Error("tidecross-server: {}", checked.Error());
    return 1;
  }
  // Filled in cluster mode only, and tested further down to decide whether this server becomes a
  // node.
  std::optional<platform::netcluster::RedisRegistryConfig> registryConfig;
  if (cluster.Enabled()) {
    auto made = server::RegistryConfig(cluster);
    if (!made) {
      platform::Log::Error("tidecross-server: {}", made.Error());
      return 1;
    }
    registryConfig = std::move(*made);
    // Status mode ends here, before signal handlers are installed or a port is taken, so it can
    // run beside a live server on the same machine.
    if (cluster.status) return server::PrintClusterStatus(*registryConfig);
    // Refused before the port is taken; the port itself is known once it is.
    if (auto advertised = server::ResolveAdvertised(cluster, config.bindAddress, config.port); !advertised) {
      platform::Log::Error("tidecross-server: {}", advertised.Error());
      return 1;
    }
  }
  InstallSignalHandlers();
  // A registry connection Redis closed must not end the server through SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);

  platform::RealClock clock;
  platform::net::RoomServer server(config, clock);
  if (platform::Result<void> started = server.Start(); !started) {
    platform::Log::Error("tidecross-server: {}", started.Error());
    return 1;
  }
  // Declared after the server and in this order because the node uses both the registry and the
  // server's core; destruction runs in reverse, so the node goes first on an early return too.
  std::unique_ptr<platform::netcluster::RedisRoomRegistry> registry;
  std::unique_ptr<platform::net::ClusterNode> node;
  if (registryConfig) {
    // Resolved again with the port actually bound: with --port 0 and no --advertise, the first
    // pass saw port 0, which clients could not use.
    auto advertised = server::ResolveAdvertised(cluster, config.bindAddress, server.Port());
    if (!advertised) {
      platform::Log::Error("tidecross-server: {}", advertised.Error());
      return 1;
    }
    registry = std::make_unique<platform::netcluster::RedisRoomRegistry>(*registryConfig, clock);
    platform::net::ClusterNodeConfig nodeConfig;
    nodeConfig.nodeId = cluster.nodeId;
    nodeConfig.advertisedHost = advertised->host;
    nodeConfig.advertisedPort = advertised->port;
    nodeConfig.maxClients = limits.maxClients;
    node = std::make_unique<platform::net::ClusterNode>(*registry, server.Core(), clock, nodeConfig);
    platform::Log::Info("node {} of the cluster at {} (clients sent to {}:{})", cluster.nodeId,
                        registryConfig->endpoint.Describe(), advertised->host, advertised->port);
  }
  // Scripts and tests read the port from this line.
  std::printf("listening on %s:%u\n", config.bindAddress.c_str(), static_cast<unsigned>(server.Port()));
  // Stdout to a pipe is usually buffered in full, so without the flush a waiting script would not
  // see the port.
  std::fflush(stdout);

  double nextStatus = clock.NowSeconds() + statusSeconds;
  std::uint64_t lastIn = 0, lastOut = 0;
  // The flag is tested once a round, so a signal takes effect after the current Service and Tick
  // calls.
  while (!g_stop) {
    server.Service(5);
    if (node) node->Tick();
    if (clock.NowSeconds() < nextStatus) continue;
    // Counted from the previous due time, not from now, so small delays do not add up: due at
    // 105.0 and noticed at 105.004, the next line is still due at 110.0 with a 5 second interval.
    nextStatus += statusSeconds;
    const platform::net::ServerStats& s = server.Core().Stats();
    // Message rates come from the growth of running totals since the last line: 1500 more messages
    // over 5 seconds is 300 msg/s. The other figures are printed as they stand.
    platform::Log::Info(
        "status: {} clients, {} in lobby, {} rooms, {} players, {:.0f} msg/s in, {:.0f} msg/s out, {} "
        "throttled, {} dropped",
        s.clients, s.inLobby, s.rooms, s.players, static_cast<double>(s.messagesIn - lastIn) / statusSeconds,
        static_cast<double>(s.messagesOut - lastOut) / statusSeconds, s.throttled, s.dropped);
    if (node) platform::Log::Info("status: {}", node->Status().Summary());
    lastIn = s.messagesIn;
    lastOut = s.messagesOut;
  }
  platform::Log::Info("shutting down");
  if (node) {
    // Lobbies elsewhere drop this node's rooms now rather than at the sweep; the registry's call
    // deadline bounds the wait.
    node->Leave();
    // The server is no longer serviced here; ticking the node is what lets it take in the
    // registry's answer.
    while (!node->Left()) {
      registry->WaitForWork(std::chrono::milliseconds(50));
      node->Tick();
    }
    node.reset();  // before the core it is attached to
  }
  server.Shutdown();
  return 0;
}
