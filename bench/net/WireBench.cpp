// The car stream on the wire: eight players in one room of the real tidecross-server program,
// each streaming a live car's state (a driven VehicleController on the physics world, written
// by CarNetworkSync as a car in a room writes it) at the game's 60 Hz. What goes over UDP,
// counted as payload plus 28 bytes of IP and UDP headers per datagram, is set against the
// stream at its natural sizes (4-byte numbers, 1-byte booleans) for every state sent
// (upstream) and every state received (downstream); the goal upstream is at most 1.5. Also
// measured: how long a state takes from its owner's send to another player's receipt
// (p50/p99), and the server process's CPU time, from /proc.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "NetBenches.h"
#include "Product.h"
#include "ServerProcess.h"
#include "online/CarNetworkSync.h"
#include "online/CarState.h"
#include "platform/base/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/net/RoomClient.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "samples/VehicleTestbed.h"

namespace bench {
namespace {

using namespace platform;
using TeamplateGame::CarState;
using SteadyClock = std::chrono::steady_clock;

constexpr int kPlayers = 8;
constexpr int kHz = TeamplateGame::CarNetworkSync::kRate;
constexpr double kWarmupSeconds = 1.0;
constexpr double kMeasureSeconds = 4.0;
constexpr double kIpUdpHeaderBytes = 28.0;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch()).count();
}

// What a value takes as plain numbers: 4-byte numbers, 1-byte booleans, vectors as their floats.
std::size_t NaturalBytes(const net::Value& value) {
  switch (value.Type()) {
    case net::ValueType::Bool:
    case net::ValueType::Byte:
      return 1;
    case net::ValueType::Int32:
    case net::ValueType::Float:
      return 4;
    case net::ValueType::Int64:
    case net::ValueType::Double:
      return 8;
    case net::ValueType::Text:
      return value.As<std::string>()->size();
    case net::ValueType::Array: {
      std::size_t total = 0;
      for (const net::Value& v : *value.As<net::Array>()) total += NaturalBytes(v);
      return total;
    }
    default:
      return 0;  // no other type is in a car's stream
  }
}

// A sent state is known again by its owner's view and the bits of its position (the cars keep
// moving, so each physics step gives a new one).
using StateKey = std::array<std::uint32_t, 4>;
StateKey KeyOf(std::int32_t view, const glm::vec3& p) {
  return {static_cast<std::uint32_t>(view), std::bit_cast<std::uint32_t>(p.x),
          std::bit_cast<std::uint32_t>(p.y), std::bit_cast<std::uint32_t>(p.z)};
}

struct WireResult {
  double naturalBytes = 0, upRatio = 0, downRatio = 0, upBytesPerSecond = 0, downBytesPerSecond = 0;
  double sentPerSecond = 0, delivered = 0, p50us = 0, p99us = 0, serverCore = 0, serverUsPerState = 0;
  std::int64_t unreadable = 0;
  bool ran = false;
};
WireResult g_wire;

struct Player;

// The room: the server process, the players and their cars in one physics world.
struct Room {
  ServerProcess server{{"--bind", "127.0.0.1", "--port", "0", "--log-level", "warn"}};
  std::unique_ptr<Engine> engine;
  std::vector<std::unique_ptr<Player>> players;
  std::map<StateKey, std::int64_t> sentAt;  // send time (ns) of each state in flight
  std::vector<double> latencyUs;
  std::int64_t received = 0, unreadable = 0, sent = 0;
  bool measuring = false;

  bool Open();
  void Tick(int frame);
  void Pump(double seconds, int& frame);
  bool PumpUntil(const std::function<bool()>& done);
};

struct Player : net::RoomEvents {
  Room& room;
  net::RoomClient client;
  VehicleController* car = nullptr;
  std::int32_t view = 0;

  Player(Room& r, std::uint16_t port, VehicleController* c) : room(r), client(Settings(port)), car(c) {
    client.AddListener(this);
    // The frames stream at the car's rate themselves; every pump flushes, as a game frame's does.
    client.SetSendRate(0);
  }
  ~Player() override { client.RemoveListener(this); }
  static net::ClientSettings Settings(std::uint16_t port) {
    net::ClientSettings s;
    s.port = port;
    s.appId = product::kAppId;
    return s;
  }

  // The car's state as its owner writes it into its view's stream.
  net::Array Write() const {
    netview::ViewStream stream;
    TeamplateGame::CarNetworkSync::Write(*car, car->gameObject().GetComponent<Rigidbody>(), stream);
    return stream.TakeValues();
  }

  // Another player's state, read back as a copy reads it: length and every value checked.
  void OnStateUpdate(std::int32_t, std::int32_t viewId, const net::Array& values) override {
    if (!room.measuring) return;
    ++room.received;
    netview::ViewStream stream(values);
    const std::optional<CarState> state = CarState::Read(stream, car->AllWheels().size());
    if (!state) {
      ++room.unreadable;
      return;
    }
    const auto sent = room.sentAt.find(KeyOf(viewId, state->position));
    if (sent != room.sentAt.end())
      room.latencyUs.push_back(static_cast<double>(NowNs() - sent->second) / 1000.0);
  }
};

bool Room::Open() {
  if (server.Port() == 0) return false;
  EngineConfig config;
  config.fixedDeltaTime = 1.0f / kHz;  // one physics step per streamed state
  config.clock = std::make_shared<ManualClock>();
  engine = std::make_unique<Engine>(config);
  samples::VehicleTestbed::BuildGround();
  for (int i = 0; i < kPlayers; ++i) {
    GameObject* car = VehicleBuilder::Create(VehicleTuning{}, {float(i) * 8.0f, 1.0f, 0.0f});
    players.push_back(std::make_unique<Player>(*this, server.Port(), car->GetComponent<VehicleController>()));
  }
  for (int i = 0; i < 60; ++i) engine->Step(1.0f / kHz);  // settle on the springs
  for (auto& p : players) p->car->gasInput = 0.6f, p->car->maxspeed = 60.0f;

  for (auto& p : players) p->client.ConnectUsingSettings();
  auto all = [&](bool (*test)(const Player&)) {
    return
        [&, test] { return std::all_of(players.begin(), players.end(), [&](auto& p) { return test(*p); }); };
  };
  if (!PumpUntil(all([](const Player& p) { return p.client.IsConnected(); }))) return false;
  players[0]->client.CreateRoom("wire", {});
  if (!PumpUntil([&] { return players[0]->client.InRoom(); })) return false;
  for (std::size_t i = 1; i < players.size(); ++i) players[i]->client.JoinRoom("wire");
  if (!PumpUntil(all([](const Player& p) { return p.client.InRoom(); }))) return false;
  for (auto& p : players) p->view = p->client.Instantiate("Cars/Bench", {0, 0, 0}, {0, 0, 0, 1}, 0, {});
  return PumpUntil(all([](const Player& p) { return p.client.CurrentRoom()->objects.size() == kPlayers; }));
}

// One frame: the cars drive one physics step (weaving, so steering and aids change too), then
// each owner streams its car.
void Room::Tick(int frame) {
  for (auto& p : players) p->car->steerInput = (frame / 90) % 2 ? 0.3f : -0.3f;
  engine->Step(1.0f / kHz);
  const std::int64_t now = NowNs();
  for (auto& p : players) {
    net::Array values = p->Write();
    sentAt.emplace(KeyOf(p->view, p->car->transform().Position()), now);
    if (p->client.SendState(p->view, std::move(values)) && measuring) ++sent;
  }
  // States older than a second are lost or late beyond any budget.
  if (frame % kHz == 0) std::erase_if(sentAt, [&](const auto& e) { return now - e.second > 1'000'000'000; });
}

// Runs frames at 60 Hz on the wall clock for `seconds`, servicing the clients in between.
void Room::Pump(double seconds, int& frame) {
  const auto period = std::chrono::nanoseconds(1'000'000'000 / kHz);
  const auto start = SteadyClock::now();
  const auto end =
      start + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
  auto due = start;
  while (SteadyClock::now() < end) {
    if (SteadyClock::now() >= due) {
      due += period;
      Tick(frame++);
    }
    for (auto& p : players) p->client.Service();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

bool Room::PumpUntil(const std::function<bool()>& done) {
  const auto until = SteadyClock::now() + std::chrono::seconds(10);
  while (!done() && SteadyClock::now() < until)
    for (auto& p : players) p->client.Service(1);
  return done();
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  const auto k = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

double WireBytes(std::uint64_t bytes, std::uint64_t datagrams) {
  return static_cast<double>(bytes) + kIpUdpHeaderBytes * static_cast<double>(datagrams);
}

void BM_CarStreamWire(benchmark::State& state) {
  for (auto _ : state) {
    Room room;
    if (!room.Open()) return state.SkipWithError("the players did not get into one room of tidecross-server");
    int frame = 0;
    room.Pump(kWarmupSeconds, frame);

    std::vector<net::Traffic> before;
    for (auto& p : room.players) before.push_back(p->client.Traffic());
    const double cpu0 = room.server.CpuSeconds();
    const auto start = SteadyClock::now();
    room.measuring = true;
    room.Pump(kMeasureSeconds, frame);
    room.measuring = false;
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    const double cpu = room.server.CpuSeconds() - cpu0;
    double up = 0, down = 0;
    for (std::size_t i = 0; i < room.players.size(); ++i) {
      const net::Traffic t = room.players[i]->client.Traffic();
      up += WireBytes(t.bytesSent - before[i].bytesSent, t.datagramsSent - before[i].datagramsSent);
      down += WireBytes(t.bytesReceived - before[i].bytesReceived,
                        t.datagramsReceived - before[i].datagramsReceived);
    }

    WireResult& r = g_wire;
    r.ran = true;
    r.naturalBytes = static_cast<double>(NaturalBytes(net::Value(room.players[0]->Write())));
    r.upRatio = up / (r.naturalBytes * static_cast<double>(std::max<std::int64_t>(room.sent, 1)));
    r.downRatio = down / (r.naturalBytes * static_cast<double>(std::max<std::int64_t>(room.received, 1)));
    r.upBytesPerSecond = up / seconds / kPlayers;
    r.downBytesPerSecond = down / seconds / kPlayers;
    r.sentPerSecond = static_cast<double>(room.sent) / seconds / kPlayers;
    r.delivered = static_cast<double>(room.received) / static_cast<double>(room.sent * (kPlayers - 1));
    r.p50us = Percentile(room.latencyUs, 0.50);
    r.p99us = Percentile(room.latencyUs, 0.99);
    r.serverCore = cpu / seconds;
    r.serverUsPerState = room.received > 0 ? cpu * 1e6 / static_cast<double>(room.received) : 0.0;
    r.unreadable = room.unreadable;
    state.counters["up_ratio"] = r.upRatio;
    state.counters["down_ratio"] = r.downRatio;
    state.counters["p50_us"] = r.p50us;
    state.counters["p99_us"] = r.p99us;
    state.counters["server_core"] = r.serverCore;
    state.counters["unreadable"] = static_cast<double>(r.unreadable);
  }
}

}  // namespace

void RunWireBenchmark(benchmark::BenchmarkReporter& reporter) {
  benchmark::ClearRegisteredBenchmarks();
  benchmark::RegisterBenchmark("BM_CarStreamWire", BM_CarStreamWire)
      ->Iterations(1)
      ->Repetitions(1)  // one long pass: the ratio is a count of bytes, not a time
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks(&reporter);
}

void PrintWireSummary() {
  const WireResult& r = g_wire;
  if (!r.ran) return;
  std::printf(
      "\ncar stream through tidecross-server, %d players in one room at %d Hz (%.1f states/s each sent):\n"
      "  stream at natural sizes %.0f bytes; on the wire (UDP payload + %.0f bytes per datagram):\n"
      "  upstream   %7.0f bytes per player-second, ratio %.2f  (goal <= 1.5)\n"
      "  downstream %7.0f bytes per player-second, ratio %.2f per state received (%.1f%% of the sent "
      "states arrived, %lld unreadable)\n"
      "  relay latency p50 %.0f us, p99 %.0f us; server process %.1f%% of one core, %.2f us per relayed "
      "state\n",
      kPlayers, kHz, r.sentPerSecond, r.naturalBytes, kIpUdpHeaderBytes, r.upBytesPerSecond, r.upRatio,
      r.downBytesPerSecond, r.downRatio, r.delivered * 100.0, static_cast<long long>(r.unreadable), r.p50us,
      r.p99us, r.serverCore * 100.0, r.serverUsPerState);
}

}  // namespace bench
