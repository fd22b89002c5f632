// Relay load on loopback: rooms of 8 clients, each streaming a 60 Hz car state of about 60
// values through the room server, against a raw ENet fan-out (no rooms, no codec) carrying
// packets of the same size, measured in the same run. The clients' sends are spread over each
// 60 Hz period, as players' frames are. The clients run on several threads so
// that the relay's one core, not the clients, is what runs out; both series grow the room
// count together until each one's p99 relay latency passes 10 ms (the knee), and the summary
// compares the largest room count each keeps within that budget.
//   TIDECROSS_LONG_BENCH=1 lets the series grow past 256 rooms (up to ENet's 4095 peers).
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "NetBenches.h"
#include "platform/net/EnetLibrary.h"
#include "platform/net/RoomClient.h"
#include "platform/net/RoomServer.h"

namespace platform::net {
namespace {

constexpr int kPlayersPerRoom = 8;
constexpr int kStateHz = 60;
constexpr int kStateValues = 60;
constexpr auto kMeasure = std::chrono::milliseconds(1500);
constexpr double kBudgetUs = 10000.0;    // p99 relay latency a room count must keep
constexpr double kDeliveredShare = 0.9;  // and the share of sent states that must arrive
constexpr int kMaxPeers = 4095;          // ENet's peer id limit

using SteadyNs = std::chrono::steady_clock;
// Sender and receiver share this process and its monotonic clock, so subtracting two readings
// gives a latency with no clock synchronisation.
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyNs::now().time_since_epoch()).count();
}

// Reads the CPU time of another thread, which must still be running: callers take both readings
// before they set stop and join.
double ThreadCpuSeconds(std::thread& t) {
  clockid_t id{};
  pthread_getcpuclockid(t.native_handle(), &id);
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Heap in use by the whole process: rooms are measured as the growth when they form.
double HeapKb() { return static_cast<double>(mallinfo2().uordblks) / 1024.0; }

// Client threads: enough to keep the relay's core busy, leaving one core to the relay.
int ClientThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 2, 1, 12);
}

// Room counts of a series, in growing order.
std::vector<int> RoomCounts() {
  const bool longSizes = std::getenv("TIDECROSS_LONG_BENCH") != nullptr;
  std::vector<int> counts{8, 16, 24, 32, 48, 64, 80, 96, 128, 160, 192, 224, 256};
  if (longSizes)
    for (int rooms = 320; rooms * kPlayersPerRoom <= kMaxPeers - 1; rooms += 64) counts.push_back(rooms);
  return counts;
}

// One car state: a send timestamp, then floats standing for inputs, gears, lights and pose.
Array CarState() {
  Array values;
  // The send time has to stay at index 0, where OnStateUpdate looks for it. The loop starts at 1,
  // so the total is still kStateValues.
  values.emplace_back(NowNs());
  for (int i = 1; i < kStateValues; ++i) values.emplace_back(static_cast<float>(i) * 0.25f);
  return values;
}

// What one client thread saw: latencies of the states its clients received.
struct Received {
  std::vector<double> us;
  void Add(std::int64_t sentNs) { us.push_back(static_cast<double>(NowNs() - sentNs) / 1000.0); }
};

double Percentile(std::vector<double>& us, double p) {
  if (us.empty()) return 0.0;
  std::size_t k = std::min(us.size() - 1, static_cast<std::size_t>(p * static_cast<double>(us.size())));
  std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(k), us.end());
  return us[k];
}

// Runs work(first, end, thread) on each client thread over its slice of clients [first, end).
// Slices are whole rooms, so a room's clients share one thread.
void OnClientThreads(int clients, const std::function<void(int, int, int)>& work) {
  const int rooms = clients / kPlayersPerRoom;
  const int threads = std::min(ClientThreads(), std::max(rooms, 1));
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    const int first = rooms * t / threads * kPlayersPerRoom,
              end = rooms * (t + 1) / threads * kPlayersPerRoom;
    pool.emplace_back(work, first, end, t);
  }
  for (std::thread& thread : pool) thread.join();
}

struct Result {
  double relayedPerSecond = 0.0, deliveredShare = 0.0, p50us = 0.0, p99us = 0.0, serverCpuUsPerMessage = 0.0,
         heapKbPerRoom = 0.0;
  bool WithinBudget() const { return p99us <= kBudgetUs && deliveredShare >= kDeliveredShare; }
};
std::map<std::pair<bool, int>, Result> g_results;  // (raw?, rooms) -> measurement

void Report(benchmark::State& state, bool raw, int rooms, std::vector<Received>& seen, double seconds,
            double cpu, double heapPerRoom) {
  std::vector<double> all;
  for (Received& r : seen) all.insert(all.end(), r.us.begin(), r.us.end());
  const double offered = static_cast<double>(rooms) * kPlayersPerRoom * (kPlayersPerRoom - 1) * kStateHz;
  Result r;
  r.relayedPerSecond = static_cast<double>(all.size()) / seconds;
  r.deliveredShare = r.relayedPerSecond / offered;
  r.p50us = Percentile(all, 0.50);
  r.p99us = Percentile(all, 0.99);
  r.serverCpuUsPerMessage = all.empty() ? 0.0 : cpu * 1e6 / static_cast<double>(all.size());
  r.heapKbPerRoom = heapPerRoom;
  g_results[{raw, rooms}] = r;
  state.counters["relayed/s"] = r.relayedPerSecond;
  state.counters["delivered"] = r.deliveredShare;
  state.counters["p50_us"] = r.p50us;
  state.counters["p99_us"] = r.p99us;
  state.counters["server_cpu_us/msg"] = r.serverCpuUsPerMessage;
  state.counters["heap_kb/room"] = r.heapKbPerRoom;
}

// Sends each client's state at 60 Hz and services its slice until the measurement ends.
// Players' frames are not in step: the `clients` clients' sends are spread over the period
// (in step, every state of a period would reach the relay in one burst).
template <class Send, class Service>
void StreamStates(int first, int end, int clients, SteadyNs::time_point start, Send send, Service service) {
  const auto period = std::chrono::nanoseconds(1'000'000'000 / kStateHz);
  std::vector<SteadyNs::time_point> next;
  for (int i = first; i < end; ++i) next.push_back(start + period * i / clients);
  while (SteadyNs::now() - start < kMeasure) {
    const auto now = SteadyNs::now();
    for (int i = first; i < end; ++i) {
      auto& due = next[static_cast<std::size_t>(i - first)];
      if (now >= due) {
        due += period;
        send(i);
      }
      service(i);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

// Services clients [first, end) until done() or the time runs out.
template <class Service, class Done>
bool PumpUntil(int first, int end, Service service, Done done, int ms) {
  const auto until = SteadyNs::now() + std::chrono::milliseconds(ms);
  while (!done() && SteadyNs::now() < until) {
    for (int i = first; i < end; ++i) service(i);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return done();
}

// ---- through the room server -------------------------------------------------

struct Receiver : RoomEvents {
  Received* received = nullptr;
  bool measuring = false;
  void OnStateUpdate(std::int32_t, std::int32_t, const Array& values) override {
    if (!measuring || values.empty() || !values[0].Is<std::int64_t>()) return;
    received->Add(*values[0].As<std::int64_t>());
  }
};

// Connects a slice of clients, forms its rooms and spawns one networked car per client.
bool JoinRooms(std::vector<std::unique_ptr<RoomClient>>& clients, std::vector<std::int32_t>& views, int first,
               int end) {
  auto service = [&](int i) { clients[static_cast<std::size_t>(i)]->Service(); };
  auto all = [&](auto test) {
    return [&, test] {
      for (int i = first; i < end; ++i)
        if (!test(*clients[static_cast<std::size_t>(i)])) return false;
      return true;
    };
  };
  for (int i = first; i < end; ++i) clients[static_cast<std::size_t>(i)]->ConnectUsingSettings();
  if (!PumpUntil(first, end, service, all([](RoomClient& c) { return c.IsConnected(); }), 20000))
    return false;
  for (int i = first; i < end; i += kPlayersPerRoom)
    clients[static_cast<std::size_t>(i)]->CreateRoom("bench-" + std::to_string(i / kPlayersPerRoom), {});
  auto masters = [&] {
    for (int i = first; i < end; i += kPlayersPerRoom)
      if (!clients[static_cast<std::size_t>(i)]->InRoom()) return false;
    return true;
  };
  if (!PumpUntil(first, end, service, masters, 20000)) return false;
  for (int i = first; i < end; ++i)
    if (i % kPlayersPerRoom != 0)
      clients[static_cast<std::size_t>(i)]->JoinRoom("bench-" + std::to_string(i / kPlayersPerRoom));
  if (!PumpUntil(first, end, service, all([](RoomClient& c) { return c.InRoom(); }), 20000)) return false;
  for (int i = first; i < end; ++i)
    views[static_cast<std::size_t>(i)] =
        clients[static_cast<std::size_t>(i)]->Instantiate("Cars/Bench", {0, 0, 0}, {0, 0, 0, 1}, 0, {});
  PumpUntil(
      first, end, service, [] { return false; }, 300);
  return true;
}

void BM_RoomRelay(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  const int count = rooms * kPlayersPerRoom;
  for (auto _ : state) {
    ServerConfig config;
    config.bindAddress = "127.0.0.1";
    config.port = 0;
    config.limits.maxClients = kMaxPeers;
    config.limits.maxPeersPerAddress = kMaxPeers;
    platform::RealClock clock;
    RoomServer server(config, clock);
    if (platform::Result<void> started = server.Start(); !started)
      return state.SkipWithError(started.Error().c_str());
    std::atomic<bool> stop{false};
    std::thread serverThread([&] {
      pthread_setname_np(pthread_self(), "room-relay");  // a profile's name for the relay's thread
      while (!stop) server.Service(1);
      server.Shutdown(50);
    });

    std::vector<Received> seen(static_cast<std::size_t>(ClientThreads()));
    ClientSettings settings;
    settings.port = server.Port();
    std::vector<std::unique_ptr<RoomClient>> clients;
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int i = 0; i < count; ++i) {
      clients.push_back(std::make_unique<RoomClient>(settings));
      receivers.push_back(std::make_unique<Receiver>());
      clients.back()->AddListener(receivers.back().get());
      clients.back()->SetSendRate(0);  // flush at every pump, as the game does at 60 Hz
    }
    const double heap0 = HeapKb();
    std::vector<std::int32_t> views(static_cast<std::size_t>(count), 0);
    std::atomic<bool> joined{true};
    OnClientThreads(count, [&](int first, int end, int) {
      if (!JoinRooms(clients, views, first, end)) joined = false;
    });
    if (!joined) {
      stop = true;
      serverThread.join();
      return state.SkipWithError("clients did not get into their rooms");
    }
    const double heapPerRoom = (HeapKb() - heap0) / rooms;

    const double cpu0 = ThreadCpuSeconds(serverThread);
    const auto start = SteadyNs::now();
    OnClientThreads(count, [&](int first, int end, int thread) {
      for (int i = first; i < end; ++i) {
        receivers[static_cast<std::size_t>(i)]->received = &seen[static_cast<std::size_t>(thread)];
        receivers[static_cast<std::size_t>(i)]->measuring = true;
      }
      StreamStates(
          first, end, count, start,
          [&](int i) {
            clients[static_cast<std::size_t>(i)]->SendState(views[static_cast<std::size_t>(i)], CarState());
          },
          [&](int i) { clients[static_cast<std::size_t>(i)]->Service(); });
      for (int i = first; i < end; ++i) receivers[static_cast<std::size_t>(i)]->measuring = false;
    });
    const double seconds = std::chrono::duration<double>(SteadyNs::now() - start).count();
    const double cpu = ThreadCpuSeconds(serverThread) - cpu0;
    Report(state, false, rooms, seen, seconds, cpu, heapPerRoom);
    clients.clear();
    stop = true;
    serverThread.join();
  }
}

// ---- raw ENet fan-out baseline ----------------------------------------------

// Relays each packet to the other seven peers of its group; groups form in connection order.
void RawRelay(ENetHost* host, const std::atomic<bool>& stop) {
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
}

void BM_RawEnetFanOut(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  const int count = rooms * kPlayersPerRoom;
  EnsureEnet();
  // The same bytes a state message takes through the room server.
  const std::size_t payload = EncodeMessage(MessageCode::State, {Value(1001), Value(CarState())}).size();
  for (auto _ : state) {
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = 0;
    ENetHost* host = enet_host_create(&address, kMaxPeers, 2, 0, 0);
    if (!host) return state.SkipWithError("cannot bind");
    ENetAddress bound{};
    enet_socket_get_address(host->socket, &bound);
    std::atomic<bool> stop{false};
    std::thread serverThread([&] {
      pthread_setname_np(pthread_self(), "raw-relay");
      RawRelay(host, stop);
    });

    std::vector<Received> seen(static_cast<std::size_t>(ClientThreads()));
    std::vector<ENetHost*> hosts(static_cast<std::size_t>(count), nullptr);
    std::vector<ENetPeer*> peers(static_cast<std::size_t>(count), nullptr);
    std::unique_ptr<std::atomic<bool>[]> connected(new std::atomic<bool>[static_cast<std::size_t>(count)]);
    std::atomic<bool> measuring{false}, allConnected{true};
    auto pump = [&](int i, Received* received) {
      ENetEvent e{};
      while (enet_host_service(hosts[static_cast<std::size_t>(i)], &e, 0) > 0) {
        if (e.type == ENET_EVENT_TYPE_CONNECT) connected[static_cast<std::size_t>(i)] = true;
        if (e.type == ENET_EVENT_TYPE_RECEIVE) {
          std::int64_t sent = 0;
          std::memcpy(&sent, e.packet->data, sizeof sent);
          if (measuring && received != nullptr) received->Add(sent);
          enet_packet_destroy(e.packet);
        }
      }
    };
    // Each thread connects its clients one by one, so that a group's eight arrive together
    // (the threads' connections still interleave: groups then mix threads, which the relay
    // does not mind).
    OnClientThreads(count, [&](int first, int end, int) {
      for (int i = first; i < end; ++i) {
        connected[static_cast<std::size_t>(i)] = false;
        hosts[static_cast<std::size_t>(i)] = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress to{};
        enet_address_set_host_ip(&to, "127.0.0.1");
        to.port = bound.port;
        peers[static_cast<std::size_t>(i)] = enet_host_connect(hosts[static_cast<std::size_t>(i)], &to, 2, 0);
        if (!PumpUntil(
                i, i + 1, [&](int k) { pump(k, nullptr); },
                [&] { return connected[static_cast<std::size_t>(i)].load(); }, 5000))
          allConnected = false;
      }
    });
    if (!allConnected) {
      for (ENetHost* h : hosts) enet_host_destroy(h);
      stop = true;
      serverThread.join();
      return state.SkipWithError("raw clients did not connect");
    }
    measuring = true;
    const double cpu0 = ThreadCpuSeconds(serverThread);
    const auto start = SteadyNs::now();
    OnClientThreads(count, [&](int first, int end, int thread) {
      std::vector<std::uint8_t> bytes(payload, 0x5a);
      Received* received = &seen[static_cast<std::size_t>(thread)];
      StreamStates(
          first, end, count, start,
          [&](int i) {
            const std::int64_t ts = NowNs();
            std::memcpy(bytes.data(), &ts, sizeof ts);
            enet_peer_send(peers[static_cast<std::size_t>(i)], 1,
                           enet_packet_create(bytes.data(), bytes.size(), 0));
          },
          [&](int i) { pump(i, received); });
    });
    measuring = false;
    const double seconds = std::chrono::duration<double>(SteadyNs::now() - start).count();
    const double cpu = ThreadCpuSeconds(serverThread) - cpu0;
    Report(state, true, rooms, seen, seconds, cpu, 0.0);  // no rooms: no state per group
    for (ENetHost* h : hosts) enet_host_destroy(h);
    stop = true;
    serverThread.join();
  }
}

struct Series {
  const char* name;
  void (*bench)(benchmark::State&);
  bool raw;
  bool growing = true;
};

// One size of one series, tried twice before it counts as past the budget (once may be the
// shared machine's doing); false when it is past, or filtered out, or setting it up failed.
bool WithinAt(const Series& series, int rooms, benchmark::BenchmarkReporter& reporter) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark(series.name, series.bench)
        ->Arg(rooms)
        ->Iterations(1)
        ->Repetitions(1)  // one pass per size: the series itself is the repetition
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    if (benchmark::RunSpecifiedBenchmarks(&reporter) == 0) return false;  // filtered out
    const auto result = g_results.find({series.raw, rooms});
    if (result != g_results.end() && result->second.WithinBudget()) return true;
  }
  return false;
}

// Grows both series together, size by size, so that each size of the two meets the same
// load from the rest of the machine; each stops at its first size past the budget.
void RunSeries(benchmark::BenchmarkReporter& reporter) {
  Series series[] = {{"BM_RawEnetFanOut", BM_RawEnetFanOut, true}, {"BM_RoomRelay", BM_RoomRelay, false}};
  for (int rooms : RoomCounts()) {
    for (Series& s : series)
      if (s.growing) s.growing = WithinAt(s, rooms, reporter);
    if (!series[0].growing && !series[1].growing) return;
  }
}

// The largest room count of a series within the budget, or 0.
int Knee(bool raw) {
  int largest = 0;
  for (const auto& [key, result] : g_results)
    if (key.first == raw && result.WithinBudget()) largest = std::max(largest, key.second);
  return largest;
}

void PrintSummary() {
  if (g_results.empty()) return;
  std::printf("\nrelay through rooms vs raw ENet fan-out (same run, same packet size, %d client threads):\n",
              ClientThreads());
  std::printf("%6s %5s %12s %9s %9s %9s %12s\n", "rooms", "relay", "relayed/s", "delivered", "p50 us",
              "p99 us", "cpu us/msg");
  for (const auto& [key, r] : g_results)
    std::printf("%6d %5s %12.0f %9.2f %9.0f %9.0f %12.2f\n", key.second, key.first ? "raw" : "rooms",
                r.relayedPerSecond, r.deliveredShare, r.p50us, r.p99us, r.serverCpuUsPerMessage);
  const int raw = Knee(true), server = Knee(false);
  auto rate = [](bool isRaw, int rooms) { return rooms ? g_results[{isRaw, rooms}].relayedPerSecond : 0.0; };
  std::printf(
      "largest room count within %.0f ms p99 (and %.0f%% delivered): raw ENet %d (%.0f relayed/s), "
      "room server %d (%.0f relayed/s)\n",
      kBudgetUs / 1000.0, kDeliveredShare * 100.0, raw, rate(true, raw), server, rate(false, server));
  if (raw > 0)
    std::printf(
        "ratio room server / raw ENet rooms %6.2f  (goal >= 0.8)%s\n", static_cast<double>(server) / raw,
        raw == RoomCounts().back() ? "  raw ENet never passed the budget: TIDECROSS_LONG_BENCH=1 goes further"
                                   : "");
  // On a shared machine the knee moves with the neighbours' load; the relay thread's own CPU
  // time per message, at a size both kept, moves far less.
  if (const int both = std::min(raw, server); both > 0)
    std::printf(
        "ratio room server / raw ENet relay CPU per message at %d rooms %6.2f  (%.2f vs %.2f us)\n", both,
        g_results[{false, both}].serverCpuUsPerMessage / g_results[{true, both}].serverCpuUsPerMessage,
        g_results[{false, both}].serverCpuUsPerMessage, g_results[{true, both}].serverCpuUsPerMessage);
}

}  // namespace
}  // namespace platform::net

namespace bench {

void RunRelaySeries(benchmark::BenchmarkReporter& reporter) { platform::net::RunSeries(reporter); }

void PrintRelaySummary() { platform::net::PrintSummary(); }

}  // namespace bench
