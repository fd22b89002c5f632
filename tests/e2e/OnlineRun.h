// An online run of real processes: `tidecross-server` on a free port and headless `tidecross`
// players, each with its own customized car, data folder and UDP proxy (loss, delay, going
// dark), driven by scripts put together from the pieces in scripts/online/. Every net-report
// line a player prints is kept; the test waits on what the players printed, never on time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameBinary.h"
#include "GameProcess.h"
#include "UdpProxy.h"
#include "support/TempFolder.h"

namespace e2e {

inline bool LongRun() { return std::getenv("TIDECROSS_LONG_TESTS") != nullptr; }

// How one player's car differs from the catalogue's: paint, rims and two body texts, an
// Arabic one (stored shaped, as the garage stores it) on the trunk and a Latin one on the
// back glass, both seen from a chasing camera.
struct CarLook {
  float r = 0.85f, g = 0.16f, b = 0.12f;
  int rimType = 0;
  std::string trunkText;
  std::string backGlassText;
};

struct Player {
  std::string nick;
  std::filesystem::path data;   // its data folder
  std::filesystem::path shots;  // its screenshots, kept for people to look at
  std::unique_ptr<platform::net::test::UdpProxy> proxy;
  std::unique_ptr<GameProcess> game;
  std::deque<nlohmann::json> reports;  // every net-report line, in order (references stay good)

  // Tells the script something through a file in its data folder (`expect-file`).
  void Signal(const std::string& name) const { std::ofstream(data / name) << name; }
  // The reports for which `match` holds.
  std::vector<const nlohmann::json*> Reports(const std::function<bool(const nlohmann::json&)>& match) const {
    std::vector<const nlohmann::json*> found;
    for (const nlohmann::json& report : reports)
      if (match(report)) found.push_back(&report);
    return found;
  }
};

class OnlineRun : public ::testing::Test {
 protected:
  using Clock = GameProcess::Clock;
  // A run that takes longer than this has stalled.
  static constexpr std::chrono::seconds kStall{90};

  // The room server, on a free port.
  void SetUp() override {
    server_ = std::make_unique<GameProcess>(
        "server", TIDECROSS_SERVER_BINARY,
        std::vector<std::string>{"--bind", "127.0.0.1", "--port", "0", "--status-seconds", "3600"});
    ASSERT_TRUE(ReadUntil(
        {server_.get()}, [&] { return ServerPort() != 0; }, Clock::now() + kStall))
        << server_->Output();
  }
  std::uint16_t ServerPort() const {
    for (const std::string& line : server_->Lines())
      if (line.rfind("listening on ", 0) == 0)
        return std::uint16_t(std::stoi(line.substr(line.rfind(':') + 1)));
    return 0;
  }

  // Where a player's game connects: the room server, or the server it starts itself.
  static constexpr std::uint16_t kRoomServer = 0;
  static constexpr std::uint16_t kEmbedded = 1;

  // A player with its car customized in a fresh data folder, its proxy to `server` (the room
  // server, or another player's server on that port) and its network settings: the proxy's
  // address, plus `settings`. With kEmbedded it has no proxy and names no server.
  Player& AddPlayer(const std::string& nick, const CarLook& look, double loss = 0.0,
                    const std::string& settings = "", std::uint16_t server = kRoomServer) {
    Player& player = *players_.emplace_back(std::make_unique<Player>());
    player.nick = nick;
    player.data = folder_ / nick;
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    player.shots = std::filesystem::path(TIDECROSS_TEST_BINARY_DIR) / "online-runs" / test / nick;
    std::filesystem::remove_all(player.shots);
    std::filesystem::create_directories(player.shots);
    std::filesystem::create_directories(player.data);
    Customize(player.data, look);
    // The profile's name is the nick the home menus go online with.
    std::ofstream(player.data / "PlayerData")
        << nlohmann::json{{"name", nick}, {"level", 0}, {"age", 0}, {"xp", 0}, {"coins", 100}}.dump();
    if (server == kEmbedded) return player;
    player.proxy = std::make_unique<platform::net::test::UdpProxy>(
        server == kRoomServer ? ServerPort() : server, loss, 1, 6, std::uint32_t(players_.size()));
    std::ofstream(player.data / "NetworkSettings") << "server = 127.0.0.1:" << player.proxy->Port() << "\n"
                                                   << settings;
    return player;
  }

  // Starts the player's game on the pieces of scripts/online/ named in `pieces`, with each
  // {KEY} replaced by its value.
  void Launch(Player& player, const std::vector<std::string>& pieces,
              const std::map<std::string, std::string>& values) {
    std::string script;
    for (const std::string& piece : pieces)
      script += ReadFile(std::string(TIDECROSS_E2E_SCRIPTS) + "/online/" + piece + ".script");
    std::map<std::string, std::string> all = values;
    all.insert({"SIZE", "1280x720"});  // a landscape screen unless the run says otherwise
    for (const auto& [key, value] : all)
      for (std::size_t at; (at = script.find("{" + key + "}")) != std::string::npos;)
        script.replace(at, key.size() + 2, value);
    ASSERT_EQ(script.find('{' + std::string("NICK")), std::string::npos);
    const std::filesystem::path file = folder_ / (player.nick + ".script");
    std::ofstream(file) << script;
    player.game = std::make_unique<GameProcess>(
        player.nick, TIDECROSS_GAME_BINARY,
        std::vector<std::string>{"--script", file.string(), "--headless", "--real-time", "--data-dir",
                                 player.data.string(), "--screenshot-dir", player.shots.string()},
        std::vector<std::string>{"SDL_VIDEODRIVER=offscreen", "TIDECROSS_AUDIO=null"});
  }

  // Reads every process until `done` holds; false (with everything's output in the failure)
  // when the run stalls.
  bool Until(const std::function<bool()>& done) {
    std::vector<GameProcess*> all{server_.get()};
    for (auto& player : players_)
      if (player->game) all.push_back(player->game.get());
    const bool held = ReadUntil(
        all,
        [&] {
          Collect();
          return done();
        },
        Clock::now() + kStall);
    if (!held) ADD_FAILURE() << "the run stalled\n" << Outputs();
    return held;
  }

  // Every player's game ends with its script passed.
  void ExpectAllPassed() {
    for (auto& player : players_) {
      if (!player->game) continue;
      EXPECT_EQ(player->game->WaitExit(Clock::now() + kStall), 0) << player->nick << "\n"
                                                                  << player->game->Output();
    }
    Collect();
  }

  // The last lines of every process, for a failure message.
  std::string Outputs() const {
    std::string text;
    for (const auto& player : players_) {
      if (!player->game) continue;
      const std::vector<std::string>& lines = player->game->Lines();
      text += "---- " + player->nick + "\n";
      for (std::size_t i = lines.size() > 25 ? lines.size() - 25 : 0; i < lines.size(); ++i)
        text += lines[i].substr(0, 4000) + "\n";
    }
    return text;
  }

  std::vector<std::unique_ptr<Player>> players_;
  std::unique_ptr<GameProcess> server_;

 private:
  static void Customize(const std::filesystem::path& data, const CarLook& look) {
    const RunResult saved = RunGame("--export-build 0 --data-dir '" + data.string() + "'");
    ASSERT_EQ(saved.status, 0) << saved.output;
    nlohmann::json cars = nlohmann::json::parse(ReadFile(data / "CarData"));
    nlohmann::json& car = cars["array"][0];
    const nlohmann::json paint{{"r", look.r}, {"g", look.g}, {"b", look.b}, {"a", 1}};
    for (const char* part : {"fullCarColor", "bodyCarColor", "trunkarColor", "roofCarColor", "hoodCarColor",
                             "frontBumberCarColor", "backBumberCarColor", "doorsColor"})
      car[part] = paint;
    car["rimType"] = look.rimType;
    car["trunkText"] = look.trunkText;
    car["backGlassText"] = look.backGlassText;
    std::ofstream(data / "CarData", std::ios::binary | std::ios::trunc) << cars.dump();
  }

  void Collect() {
    for (auto& player : players_) {
      if (!player->game) continue;
      const std::vector<std::string>& lines = player->game->Lines();
      for (std::size_t& next = collected_[player.get()]; next < lines.size(); ++next) {
        if (lines[next].empty() || lines[next][0] != '{') continue;
        nlohmann::json report = nlohmann::json::parse(lines[next], nullptr, false);
        if (!report.is_discarded() && report.contains("monotonic"))
          player->reports.push_back(std::move(report));
      }
    }
  }

  TempFolder folder_;
  std::map<const Player*, std::size_t> collected_;
};

}  // namespace e2e
