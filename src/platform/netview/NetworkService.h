#pragma once
// The engine's connection to online play: owns the room client and, when no server is
// configured, the server started on loopback for it. Pumps the client once a frame in the
// Systems phase (the client's host lives on the main thread) and runs synchronized scene
// loads through the loader the game installs.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/net/EmbeddedServer.h"
#include "platform/net/NetworkSettings.h"
#include "platform/net/RoomClient.h"

namespace platform::netview {

class NetworkService {
 public:
  // Made by Service<NetworkService>() inside a running engine; reads the engine's clock.
  NetworkService();
  ~NetworkService();
  NetworkService(const NetworkService&) = delete;
  NetworkService& operator=(const NetworkService&) = delete;

  // Where to connect: --server, the network settings file, or (no server) the embedded
  // server. Takes effect at the next Connect().
  void Configure(net::NetworkSettings settings) { settings_ = std::move(settings); }
  const net::NetworkSettings& Settings() const { return settings_; }

  // Connects the client, starting the embedded server first when no server is set (its
  // port is logged). Fails when the address is bad, the server cannot start or the client
  // is already connecting or connected.
  Result<void> Connect();

  net::RoomClient& Client() { return *client_; }
  // The embedded server's port, or 0 when none runs.
  std::uint16_t EmbeddedPort() const { return embedded_ ? embedded_->Port() : 0; }

  // The game's scene loader for synchronized loads, and the scenes a room may ask for. A
  // scene name comes from another player: one outside `scenes` is logged and not loaded.
  void SetSceneLoader(std::vector<std::string> scenes, std::function<void(const std::string&)> loader);

 private:
  void LoadRoomScene(const std::string& scene);

  net::NetworkSettings settings_;
  std::unique_ptr<net::EmbeddedServer> embedded_;  // outlives the client, which says goodbye to it
  std::unique_ptr<net::RoomClient> client_;
  std::set<std::string, std::less<>> scenes_;
  std::function<void(const std::string&)> loader_;
  int pumpSystem_ = -1;
};

}  // namespace platform::netview
