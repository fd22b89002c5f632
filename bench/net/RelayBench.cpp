// Relay load on loopback: rooms of 8 clients, each streaming a 60 Hz car state of
// about 60 values through the room server, against a raw ENet fan-out (no rooms,
// no codec) carrying packets of the same size, measured in the same run.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/net/EnetLibrary.h"
#include "platform/net/RoomClient.h"
#include "platform/net/RoomServer.h"

namespace platform::net {
namespace {

constexpr int kPlayersPerRoom = 8;
constexpr int kStateHz = 60;
constexpr int kStateValues = 60;
constexpr auto kMeasure = std::chrono::milliseconds(1500);

using SteadyNs = std::chrono::steady_clock;
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyNs::now().time_since_epoch()).count();
}

double ThreadCpuSeconds(std::thread& t) {
  clockid_t id{};
  pthread_getcpuclockid(t.native_handle(), &id);
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Heap in use by the whole process: rooms are measured as the growth when they form.
double HeapKb() { return static_cast<double>(mallinfo2().uordblks) / 1024.0; }

// One car state: a send timestamp, then floats standing for inputs, gears, lights and pose.
Array CarState() {
  Array values;
  values.emplace_back(NowNs());
  for (int i = 1; i < kStateValues; ++i) values.emplace_back(static_cast<float>(i) * 0.25f);
  return values;
}

struct Latencies {
  std::vector<double> us;
  void Add(std::int64_t sentNs) { us.push_back(static_cast<double>(NowNs() - sentNs) / 1000.0); }
  double Percentile(double p) {
    if (us.empty()) return 0.0;
    std::size_t k = std::min(us.size() - 1, static_cast<std::size_t>(p * static_cast<double>(us.size())));
    std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(k), us.end());
    return us[k];
  }
};

struct Result {
  double relayedPerSecond = 0.0, p50us = 0.0, p99us = 0.0, serverCpuUsPerMessage = 0.0, heapKbPerRoom = 0.0;
};
std::map<std::pair<bool, int>, Result> g_results;  // (raw?, rooms) -> last measurement

void Report(benchmark::State& state, bool raw, int rooms, Latencies& lat, std::size_t received,
            double seconds, double cpu, double heapPerRoom) {
  Result r;
  r.relayedPerSecond = static_cast<double>(received) / seconds;
  r.p50us = lat.Percentile(0.50);
  r.p99us = lat.Percentile(0.99);
  r.serverCpuUsPerMessage = received ? cpu * 1e6 / static_cast<double>(received) : 0.0;
  r.heapKbPerRoom = heapPerRoom;
  g_results[{raw, rooms}] = r;
  state.counters["relayed/s"] = r.relayedPerSecond;
  state.counters["p50_us"] = r.p50us;
  state.counters["p99_us"] = r.p99us;
  state.counters["server_cpu_us/msg"] = r.serverCpuUsPerMessage;
  state.counters["heap_kb/room"] = r.heapKbPerRoom;
}

// ---- through the room server -------------------------------------------------

struct Receiver : RoomEvents {
  Latencies* latencies = nullptr;
  std::size_t* received = nullptr;
  bool measuring = false;
  void OnStateUpdate(std::int32_t, std::int32_t, const Array& values) override {
    if (!measuring || values.empty() || !values[0].Is<std::int64_t>()) return;
    latencies->Add(*values[0].As<std::int64_t>());
    ++*received;
  }
};

void BM_RoomRelay(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ServerConfig config;
    config.bindAddress = "127.0.0.1";
    config.port = 0;
    config.limits.maxClients = 1024;
    config.limits.maxPeersPerAddress = 1024;
    platform::RealClock clock;
    RoomServer server(config, clock);
    std::string error;
    if (!server.Start(error)) return state.SkipWithError(error.c_str());
    std::atomic<bool> stop{false};
    std::thread serverThread([&] {
      while (!stop) server.Service(1);
      server.Shutdown(50);
    });

    Latencies lat;
    std::size_t received = 0;
    ClientSettings settings;
    settings.port = server.Port();
    std::vector<std::unique_ptr<RoomClient>> clients;
    std::vector<std::unique_ptr<Receiver>> receivers;
    auto pumpUntil = [&](auto done, int ms) {
      auto until = SteadyNs::now() + std::chrono::milliseconds(ms);
      while (!done() && SteadyNs::now() < until) {
        for (auto& c : clients) c->Service();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      return done();
    };
    for (int i = 0; i < rooms * kPlayersPerRoom; ++i) {
      clients.push_back(std::make_unique<RoomClient>(settings));
      receivers.push_back(std::make_unique<Receiver>());
      receivers.back()->latencies = &lat;
      receivers.back()->received = &received;
      clients.back()->AddListener(receivers.back().get());
      clients.back()->SetSendRate(0);  // flush at every pump, as the game does at 60 Hz
      clients.back()->ConnectUsingSettings();
    }
    bool ok = pumpUntil(
        [&] { return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->IsConnected(); }); },
        10000);
    double heap0 = HeapKb();
    for (int r = 0; ok && r < rooms; ++r) {
      std::string name = "bench-" + std::to_string(r);
      clients[r * kPlayersPerRoom]->CreateRoom(name, {});
      ok = pumpUntil([&] { return clients[r * kPlayersPerRoom]->InRoom(); }, 5000);
      for (int p = 1; ok && p < kPlayersPerRoom; ++p) clients[r * kPlayersPerRoom + p]->JoinRoom(name);
    }
    ok = ok &&
         pumpUntil(
             [&] { return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->InRoom(); }); },
             10000);
    if (!ok) {
      stop = true;
      serverThread.join();
      return state.SkipWithError("clients did not get into their rooms");
    }
    std::vector<std::int32_t> views;
    for (auto& c : clients) views.push_back(c->Instantiate("Cars/Bench", {0, 0, 0}, {0, 0, 0, 1}, 0, {}));
    pumpUntil([] { return false; }, 200);
    double heapPerRoom = (HeapKb() - heap0) / rooms;

    for (auto& r : receivers) r->measuring = true;
    double cpu0 = ThreadCpuSeconds(serverThread);
    const auto start = SteadyNs::now();
    const auto period = std::chrono::nanoseconds(1'000'000'000 / kStateHz);
    std::vector<SteadyNs::time_point> next(clients.size(), start);
    while (SteadyNs::now() - start < kMeasure) {
      auto now = SteadyNs::now();
      for (std::size_t i = 0; i < clients.size(); ++i) {
        if (now < next[i]) continue;
        next[i] += period;
        clients[i]->SendState(views[i], CarState());
      }
      for (auto& c : clients) c->Service();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    double seconds = std::chrono::duration<double>(SteadyNs::now() - start).count();
    double cpu = ThreadCpuSeconds(serverThread) - cpu0;
    for (auto& r : receivers) r->measuring = false;
    Report(state, false, rooms, lat, received, seconds, cpu, heapPerRoom);
    clients.clear();
    stop = true;
    serverThread.join();
  }
}

// ---- raw ENet fan-out baseline ----------------------------------------------

void BM_RawEnetFanOut(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  EnsureEnet();
  // The same bytes a state message takes through the room server.
  const std::size_t payload = EncodeMessage(MessageCode::State, {Value(1001), Value(CarState())}).size();
  for (auto _ : state) {
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = 0;
    ENetHost* host = enet_host_create(&address, 1024, 2, 0, 0);
    if (!host) return state.SkipWithError("cannot bind");
    ENetAddress bound{};
    enet_socket_get_address(host->socket, &bound);
    std::atomic<bool> stop{false};
    std::thread serverThread([&] {
      std::vector<ENetPeer*> peers;
      ENetEvent e{};
      while (!stop) {
        if (enet_host_service(host, &e, 1) <= 0) continue;
        do {
          if (e.type == ENET_EVENT_TYPE_CONNECT) {
            e.peer->data = reinterpret_cast<void*>(peers.size());
            peers.push_back(e.peer);
          } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
            std::size_t index = reinterpret_cast<std::size_t>(e.peer->data);
            std::size_t first = index / kPlayersPerRoom * kPlayersPerRoom;
            ENetPacket* out = enet_packet_create(e.packet->data, e.packet->dataLength, 0);
            for (std::size_t k = first; k < first + kPlayersPerRoom && k < peers.size(); ++k)
              if (k != index) enet_peer_send(peers[k], 1, out);
            if (out->referenceCount == 0) enet_packet_destroy(out);
            enet_packet_destroy(e.packet);
          }
        } while (enet_host_check_events(host, &e) > 0);
        enet_host_flush(host);
      }
      enet_host_destroy(host);
    });

    Latencies lat;
    std::size_t received = 0;
    bool measuring = false;
    std::vector<ENetHost*> hosts;
    std::vector<ENetPeer*> peers;
    std::vector<bool> connected;
    auto pump = [&](std::size_t i) {
      ENetEvent e{};
      while (enet_host_service(hosts[i], &e, 0) > 0) {
        if (e.type == ENET_EVENT_TYPE_CONNECT) connected[i] = true;
        if (e.type == ENET_EVENT_TYPE_RECEIVE) {
          std::int64_t sent = 0;
          std::memcpy(&sent, e.packet->data, sizeof sent);
          if (measuring) lat.Add(sent), ++received;
          enet_packet_destroy(e.packet);
        }
      }
    };
    // Connected one by one, so the server's grouping by arrival order forms the rooms.
    for (int i = 0; i < rooms * kPlayersPerRoom; ++i) {
      hosts.push_back(enet_host_create(nullptr, 1, 2, 0, 0));
      connected.push_back(false);
      ENetAddress to{};
      enet_address_set_host_ip(&to, "127.0.0.1");
      to.port = bound.port;
      peers.push_back(enet_host_connect(hosts.back(), &to, 2, 0));
      auto until = SteadyNs::now() + std::chrono::seconds(5);
      while (!connected.back() && SteadyNs::now() < until) {
        pump(hosts.size() - 1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    double heapPerRoom = 0.0;  // no rooms: the raw relay keeps no state per group
    measuring = true;
    double cpu0 = ThreadCpuSeconds(serverThread);
    const auto start = SteadyNs::now();
    const auto period = std::chrono::nanoseconds(1'000'000'000 / kStateHz);
    std::vector<SteadyNs::time_point> next(hosts.size(), start);
    std::vector<std::uint8_t> bytes(payload, 0x5a);
    while (SteadyNs::now() - start < kMeasure) {
      auto now = SteadyNs::now();
      for (std::size_t i = 0; i < hosts.size(); ++i) {
        if (now >= next[i]) {
          next[i] += period;
          std::int64_t ts = NowNs();
          std::memcpy(bytes.data(), &ts, sizeof ts);
          enet_peer_send(peers[i], 1, enet_packet_create(bytes.data(), bytes.size(), 0));
        }
        pump(i);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    double seconds = std::chrono::duration<double>(SteadyNs::now() - start).count();
    double cpu = ThreadCpuSeconds(serverThread) - cpu0;
    Report(state, true, rooms, lat, received, seconds, cpu, heapPerRoom);
    for (ENetHost* h : hosts) enet_host_destroy(h);
    stop = true;
    serverThread.join();
  }
}

BENCHMARK(BM_RawEnetFanOut)
    ->RangeMultiplier(2)
    ->Range(1, 32)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomRelay)
    ->RangeMultiplier(2)
    ->Range(1, 32)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void PrintSummary() {
  std::printf("\nrelay through rooms vs raw ENet fan-out (same run, same packet size):\n");
  std::printf("%6s %12s %9s %9s %12s %10s %10s\n", "rooms", "relayed/s", "p50 us", "p99 us", "cpu us/msg",
              "cpu ratio", "rate ratio");
  int largestUnder = 0;
  for (const auto& [key, room] : g_results) {
    if (key.first) continue;
    auto raw = g_results.find({true, key.second});
    double cpuRatio = raw != g_results.end() && raw->second.serverCpuUsPerMessage > 0
                          ? room.serverCpuUsPerMessage / raw->second.serverCpuUsPerMessage
                          : 0.0;
    double rateRatio = raw != g_results.end() && raw->second.relayedPerSecond > 0
                           ? room.relayedPerSecond / raw->second.relayedPerSecond
                           : 0.0;
    std::printf("%6d %12.0f %9.0f %9.0f %12.2f %10.2f %10.2f\n", key.second, room.relayedPerSecond,
                room.p50us, room.p99us, room.serverCpuUsPerMessage, cpuRatio, rateRatio);
    if (room.p99us <= 10000.0) largestUnder = std::max(largestUnder, key.second);
  }
  std::printf("largest room count measured with p99 relay latency within 10 ms: %d (%d clients)\n",
              largestUnder, largestUnder * kPlayersPerRoom);
}

}  // namespace
}  // namespace platform::net

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  platform::Log::SetLevel(platform::LogLevel::Warning);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::net::PrintSummary();
  return 0;
}
