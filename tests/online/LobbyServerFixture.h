/*
 * Starts a room server for each test and hands out clients that reach it. SetUp must run first,
 * because Settings reads the port the server was given; Connected builds on Settings, and
 * InOneRoom on Connected. Waiting is done by pumping the peers until a condition holds.
 */
#pragma once
// An embedded room server on loopback and clients of it, for the lobby tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/net/Recorder.h"
#include "platform/net/EmbeddedServer.h"

namespace TeamplateGame::test {

using platform::net::test::Peer;
using platform::net::test::PumpUntil;

class LobbyServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::net::ServerConfig config;
    config.bindAddress = "127.0.0.1";
    // Port 0 lets the system choose a free one, so tests running side by side do not collide.
    config.port = 0;
    config.peerTimeoutMs = 2000;
    // Every client here comes from the one loopback address, so the per-address limit has to leave
    // room for them all.
    config.limits.maxPeersPerAddress = 64;
    const auto started = server.Start(config);
    // A fatal failure in SetUp keeps the test body from running without a server.
    ASSERT_TRUE(started) << started.Error();
  }

  platform::net::ClientSettings Settings() const {
    platform::net::ClientSettings s;
    s.port = server.Port();
    s.timeoutMs = 2000;
    return s;
  }
  // A failed connect is recorded but does not stop the test; the peer is returned either way.
  std::unique_ptr<Peer> Connected(const std::string& nick) {
    auto p = std::make_unique<Peer>(Settings(), nick);
    EXPECT_TRUE(p->client.ConnectUsingSettings());
    EXPECT_TRUE(PumpUntil({p.get()}, [&] { return p->client.IsConnected(); })) << nick << " did not connect";
    return p;
  }
  // `count` clients in one room "r" made by the first with `options`, every member known to all.
  std::vector<std::unique_ptr<Peer>> InOneRoom(int count, const platform::net::RoomOptions& options) {
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < count; ++i) {
      peers.push_back(Connected("P" + std::to_string(i)));
      if (i == 0)
        peers[0]->client.CreateRoom("r", options);
      else
        peers[static_cast<std::size_t>(i)]->client.JoinRoom("r");
      // Members expected so far: after the third client (i = 2) each of the three must list 3
      // players before a fourth joins, so actors arrive in index order.
      const auto n = static_cast<std::size_t>(i + 1);
      EXPECT_TRUE(PumpUntil(peers,
                            [&] {
                              for (const auto& p : peers)
                                if (!p->client.InRoom() || p->client.PlayerList().size() != n) return false;
                              return true;
                            }))
          << "member " << i << " did not arrive";
    }
    return peers;
  }

  // A base-class member is destroyed after the members of derived fixtures, so their clients go
  // before the server.
  platform::net::EmbeddedServer server;
};

}  // namespace TeamplateGame::test
