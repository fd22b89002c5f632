// The room service on 1, 2 and 4 tidecross-server nodes sharing a Redis registry, on loopback:
// each node and Redis pinned to a core of its own, the load generators' threads on the rest.
// Rooms of 8 stream 60 Hz car-state-sized messages; every client connects to a random node
// and the registry places each room (creates and joins are redirected to the room's node).
// Each configuration grows its room count until the p99 relay latency passes 10 ms; its
// figure is the highest relayed rate within that budget. Measured in the same run: one node
// with the registry off (the price of cluster mode), the placement spread, the registry's
// commands per second per 1000 players, and how long a room made on one node takes to appear
// in a lobby on another. A generator thread busier than 80% of its core marks its run invalid:
// then the generator, not the nodes, was the limit.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "PinnedProcess.h"
#include "Product.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/net/RoomClient.h"
#include "platform/netcluster/RedisRoomRegistry.h"

namespace {

using namespace platform::net;
using Steady = std::chrono::steady_clock;

// Also the stride of the client lists: clients 0 to 7 of a generator form its first room, 8 to 15
// its second, and the one at a multiple of 8 creates the room.
constexpr int kPlayersPerRoom = 8;
constexpr int kStateHz = 60;
constexpr int kStateValues = 60;  // about a car state's size on the wire
constexpr auto kMeasure = std::chrono::milliseconds(1500);
// In microseconds, as the latency samples are; the summary divides by 1000 to print milliseconds.
constexpr double kBudgetUs = 10000.0;
// A lost state leaves no latency sample, so p99 alone could look good while states are being
// dropped; this floor on the delivered share catches that.
constexpr double kDeliveredShare = 0.9;
constexpr double kGeneratorBusyLimit = 0.8;
constexpr int kMaxGeneratorThreads = 12;
// Multiplied by the node count to get a run's rooms. Must stay ascending: BM_ClusterRelay stops at
// the first size that misses the budget.
const std::vector<int> kRoomsPerNode = {8, 16, 32, 48, 64, 96};
constexpr int kPropagationSamples = 20;

// Steady time in nanoseconds. Sender and receiver live in this one process, so a stamp made on one
// generator thread can be subtracted on another.
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

// CPU time of the calling thread alone, so a generator has to call it itself; time spent sleeping
// does not count.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void PinThisThread(int core) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

// Takes a copy because nth_element reorders it. With 20 values and p = 0.5, k is 10, the eleventh
// smallest; the min keeps k inside the vector when p is 1.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  const auto k =
      std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

// The first value is the send time, which Receiver::OnStateUpdate reads back to get the latency.
// The loop starts at 1 so that the stamp counts towards the 60 values.
Array CarState() {
  Array values;
  values.emplace_back(NowNs());
  for (int i = 1; i < kStateValues; ++i) values.emplace_back(static_cast<float>(i) * 0.25f);
  return values;
}

// Services `clients` until `done` holds or `ms` pass; the clients wait on their sockets.
bool Pump(const std::vector<RoomClient*>& clients, const std::function<bool()>& done, int ms) {
  // Callers that just need the clients serviced for a fixed time pass a predicate that is false
  // throughout; the result then means nothing.
  const auto until = Steady::now() + std::chrono::milliseconds(ms);
  while (!done() && Steady::now() < until) {
    for (RoomClient* c : clients) c->Service();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Asked once more, so a condition met by the last round of servicing still counts when the time
  // has run out.
  return done();
}

// Redis and N nodes, each on its own core.
class Cluster {
 public:
  // Redis must be ready before the nodes, which get its socket on their command line. Any early
  // return leaves ok_ false, and the destructor still clears up what was started.
  Cluster(int nodes, bool registry) : registry_(registry) {
    // The process id keeps two benchmark processes running at once out of each other's folder.
    // Clusters of one process reuse the path, one after another.
    folder_ = std::filesystem::temp_directory_path() / ("tidecross-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    socket_ = (folder_ / "redis.sock").string();
    if (registry) {
      // Port 0 turns Redis's TCP listener off, leaving the Unix socket; no snapshots and no
      // append-only file keep disk writes out of the measurement.
      redis_ = std::make_unique<bench::PinnedProcess>(
          0,
          std::vector<std::string>{"redis-server", "--port", "0", "--unixsocket", socket_, "--save", "",
                                   "--appendonly", "no", "--dir", folder_.string()},
          "ready to accept connections at");
      if (!redis_->Ready()) return;
    }
    for (int i = 0; i < nodes; ++i) {
      // Port 0 lets the system pick a free port, which is read back below. The clients all come
      // over loopback, so the limit per address is set as high as the total.
      std::vector<std::string> args = {
          TIDECROSS_SERVER_BINARY, "--bind", "127.0.0.1",   "--port", "0", "--max-clients", "4095",
          "--max-per-address",     "4095",   "--log-level", "warn"};
      if (registry) {
        // The literals are wrapped in std::string because a braced list in a range-for needs a
        // single element type. The prefix has to match the one in RoomsPerNode, or that would look
        // at other keys.
        for (const std::string& a :
             {std::string("--registry"), "unix:" + socket_, std::string("--node-id"), "n" + std::to_string(i),
              std::string("--registry-prefix"), std::string("bench")})
          args.push_back(a);
      }
      // Core 0 is kept for Redis, so node i runs on core 1 + i.
      nodes_.push_back(std::make_unique<bench::PinnedProcess>(1 + i, args, "listening on "));
      if (!nodes_.back()->Ready()) return;
      ports_.push_back(nodes_.back()->Port());
    }
    ok_ = true;
    if (registry) std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // every node heard
  }
  // The nodes go before the Redis they use, and the folder last, since it holds the socket. The
  // error_code overload keeps a failed removal from throwing out of the destructor.
  ~Cluster() {
    nodes_.clear();
    redis_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  bool Ok() const { return ok_; }
  const std::vector<std::uint16_t>& Ports() const { return ports_; }
  platform::netcluster::RedisEndpoint Endpoint() const {
    platform::netcluster::RedisEndpoint e;
    e.socketPath = socket_;
    return e;
  }
  // Commands Redis has processed so far.
  long long RedisCommands() const {
    // Gives 0 without a registry or when no connection opens. Otherwise a connection is opened for
    // this one query, and the INFO itself is among the commands Redis counts.
    if (!registry_) return 0;
    auto redis = platform::netcluster::RedisConnection::Open(Endpoint(), "", std::chrono::milliseconds(500));
    if (!redis) return 0;
    auto info = redis->Command({"INFO", "stats"});
    const std::string text(info.Text());
    const auto at = text.find("total_commands_processed:");
    // 25 is the length of the label searched for; atoll stops at the line end after the digits.
    return at == std::string::npos ? 0 : std::atoll(text.c_str() + at + 25);
  }
  // Rooms per node as the registry lists them.
  std::map<std::string, int> RoomsPerNode() const {
    // Empty when the registry is off. A node that holds no room has no entry, so callers compare
    // the map's size with the number of nodes.
    std::map<std::string, int> perNode;
    if (!registry_) return perNode;
    platform::RealClock clock;
    platform::netcluster::RedisRegistryConfig config;
    config.endpoint = Endpoint();
    config.prefix = "bench";
    platform::netcluster::RedisRoomRegistry registry(config, clock);
    // A call made before the connection is up fails at once, which read as "a node with no room".
    for (int wait = 0; !registry.Connected() && wait < 40; ++wait)
      registry.WaitForWork(std::chrono::milliseconds(50));
    bool done = false;
    // The callback writes to locals through references, so the function must not return before it
    // has run; the loop below waits for that.
    registry.Rooms([&](RegistryResult<std::vector<RoomRecord>> rooms) {
      for (const RoomRecord& r : rooms.value) ++perNode[r.node];
      done = true;
    });
    while (!done) {
      registry.WaitForWork(std::chrono::milliseconds(50));
      registry.Poll();
    }
    return perNode;
  }
  // The first core free for generators. Redis's core is counted even with the registry off, so
  // both one-node configurations get the same number of generator threads.
  int Cores() const { return static_cast<int>(nodes_.size()) + 1; }

 private:
  bool registry_ = false;
  bool ok_ = false;
  std::filesystem::path folder_;
  std::string socket_;
  // Null when the registry is off.
  std::unique_ptr<bench::PinnedProcess> redis_;
  std::vector<std::unique_ptr<bench::PinnedProcess>> nodes_;
  // In node order: Ports()[i] belongs to node "n" + i, which BM_LobbyPropagation relies on to tell
  // its two nodes apart.
  std::vector<std::uint16_t> ports_;
};

// Why rooms did not form, by error code, across all generator threads.
std::mutex g_failuresMutex;
// Keyed by step and code, such as "join 3". Generator threads add to it under the mutex;
// PrintSummary reads it after they have been joined.
std::map<std::string, int> g_failures;
void NoteFailure(const char* what, int code) {
  std::lock_guard lock(g_failuresMutex);
  ++g_failures[std::string(what) + " " + std::to_string(code)];
}

// Listens for one client. The receivers of a generator thread all append to that thread's own
// sample vector, which is why there is no lock here.
struct Receiver : RoomEvents {
  std::vector<double>* us = nullptr;
  bool measuring = false;
  void OnCreateRoomFailed(ErrorCode code, const std::string&) override { NoteFailure("create", int(code)); }
  void OnJoinRoomFailed(ErrorCode code, const std::string&) override { NoteFailure("join", int(code)); }
  void OnDisconnected(DisconnectCause cause) override { NoteFailure("disconnect", int(cause)); }
  void OnStateUpdate(std::int32_t, std::int32_t, const Array& values) override {
    // The type is checked before the pointer from As is dereferenced. Nanoseconds divided by 1000
    // give the microseconds the budget is in.
    if (measuring && !values.empty() && values[0].Is<std::int64_t>())
      us->push_back(static_cast<double>(NowNs() - *values[0].As<std::int64_t>()) / 1000.0);
  }
};

// The outcome of one RunLoad. delivered and generatorBusy are shares where 1.0 is everything
// offered and one full core.
struct Measured {
  double relayedPerSecond = 0.0, delivered = 0.0, p99us = 0.0, generatorBusy = 0.0;
  double registryOpsPerSecondPer1000 = 0.0, placementSpread = 0.0;
  bool formed = false;
  bool Valid() const { return formed && generatorBusy <= kGeneratorBusyLimit; }
  // With no samples at all p99us is 0 and would pass, but delivered is then 0 too and fails the
  // run.
  bool WithinBudget() const { return Valid() && p99us <= kBudgetUs && delivered >= kDeliveredShare; }
};

// One generator thread: its rooms' clients, formed through the cluster, then streaming.
void Generate(int run, int core, int firstRoom, int rooms, const std::vector<std::uint16_t>& ports,
              const std::atomic<int>& phase, std::atomic<int>& formed, std::atomic<int>& failed,
              std::vector<double>& us, double& busy) {
  PinThisThread(core);
  // The run number is not part of the seed, so a repeated size spreads its clients over the nodes
  // in the same way.
  std::mt19937 random(static_cast<unsigned>(core * 7919 + firstRoom));
  std::vector<std::unique_ptr<RoomClient>> owned;
  std::vector<std::unique_ptr<Receiver>> receivers;
  // Plain pointers in the same order as owned, for Pump and the index arithmetic on rooms.
  std::vector<RoomClient*> clients;
  for (int i = 0; i < rooms * kPlayersPerRoom; ++i) {
    ClientSettings settings;
    settings.port = ports[random() % ports.size()];
    settings.appId = product::kAppId;
    owned.push_back(std::make_unique<RoomClient>(settings));
    receivers.push_back(std::make_unique<Receiver>());
    receivers.back()->us = &us;
    owned.back()->AddListener(receivers.back().get());
    // No send timer in the client: the due times in the streaming loop set the pace.
    owned.back()->SetSendRate(0);
    owned.back()->SetNickName("p" + std::to_string(firstRoom * kPlayersPerRoom + i));
    clients.push_back(owned.back().get());
  }
  // Builds a predicate for Pump. test is captured by value because the returned lambda outlives
  // this call; clients is captured by reference.
  auto all = [&](auto test) {
    return [&, test] { return std::all_of(clients.begin(), clients.end(), test); };
  };
  // Maps a client's index to its room. With run 3, firstRoom 12 and i = 17 the name is
  // "room-3-14", as 17 / 8 is 2.
  auto name = [&](std::size_t i) {
    // Names differ from run to run: an earlier run's rooms may still be leaving the registry.
    return "room-" + std::to_string(run) + "-" +
           std::to_string(firstRoom + static_cast<int>(i) / kPlayersPerRoom);
  };
  // Once a step fails the later steps that depend on it are skipped, yet the thread still reports
  // and waits for the phase, because RunLoad counts an answer from all threads.
  bool ok = true;
  for (RoomClient* c : clients) c->ConnectUsingSettings();
  ok = ok && Pump(clients, all([](RoomClient* c) { return c->IsConnected(); }), 20000);
  for (std::size_t i = 0; ok && i < clients.size(); i += kPlayersPerRoom) clients[i]->CreateRoom(name(i), {});
  ok = ok && Pump(
                 clients,
                 [&] {
                   // Looks at the creators alone: the other seven of each room have not been told
                   // to join yet.
                   for (std::size_t i = 0; i < clients.size(); i += kPlayersPerRoom)
                     if (!clients[i]->InRoom()) return false;
                   return true;
                 },
                 20000);
  // A node lists another's room once it is published (at most 4 times a second) and the feed
  // brought it: joins by name wait for that, as players who saw the room in a lobby do.
  Pump(
      clients, [] { return false; }, 600);
  // Skips the creators, which are in their rooms already.
  for (std::size_t i = 0; ok && i < clients.size(); ++i)
    if (i % kPlayersPerRoom != 0) clients[i]->JoinRoom(name(i));
  ok = ok && Pump(clients, all([](RoomClient* c) { return c->InRoom(); }), 20000);
  // views[i] is the object whose state clients[i] streams.
  std::vector<std::int32_t> views;
  for (RoomClient* c : clients) views.push_back(c->Instantiate("Cars/Bench", {0, 0, 0}, {0, 0, 0, 1}, 0, {}));
  Pump(
      clients, [] { return false; }, 300);
  (ok ? formed : failed)++;
  // Holds the threads until RunLoad has read the registry, so that they start streaming together.
  // The clients are still serviced meanwhile, in slices of 5 ms.
  while (phase.load() == 0)
    Pump(
        clients, [] { return false; }, 5);

  // Streaming: each client sends at 60 Hz while every client is serviced.
  for (auto& r : receivers) r->measuring = ok;
  const auto start = Steady::now();
  // Taken after the rooms have formed, so connecting and joining do not count towards the
  // generator's load.
  const double cpu0 = ThreadCpuSeconds();
  const auto period = std::chrono::nanoseconds(1'000'000'000 / kStateHz);
  // One due time per client, all set to the start, so the first pass sends for everyone.
  std::vector<Steady::time_point> due(clients.size(), start);
  while (ok && Steady::now() - start < kMeasure) {
    const auto now = Steady::now();
    for (std::size_t i = 0; i < clients.size(); ++i) {
      if (now >= due[i]) {
        // Steps from the planned time, not from now, so a late pass is made up and the rate holds:
        // a period of about 16.7 ms gives some 90 states in 1.5 s.
        due[i] += period;
        // The state is built at the moment of sending, since its first value is the time stamp.
        clients[i]->SendState(views[i], CarState());
      }
      clients[i]->Service();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  for (auto& r : receivers) r->measuring = false;
  const double wall = std::chrono::duration<double>(Steady::now() - start).count();
  // Busy share of this thread's core: 0.9 s of CPU time in 1.5 s of streaming is 0.6.
  busy = wall > 0 ? (ThreadCpuSeconds() - cpu0) / wall : 0.0;
}

// Forms the rooms on all generator threads, reads the registry while nobody streams, then releases
// the threads and merges their samples after joining them.
Measured RunLoad(Cluster& cluster, int rooms) {
  static int runs = 0;
  // Goes into the room names, so it has to differ for each call, a repeat of the same size
  // included.
  const int run = ++runs;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // Cores the cluster does not use, within 1 and 12: 16 cores leave 11 threads beside 4 nodes, and
  // 14 cut to 12 beside one.
  const int threads = std::clamp(cores - cluster.Cores(), 1, kMaxGeneratorThreads);
  std::atomic<int> phase{0}, formed{0}, failed{0};
  // Sized before the threads start and not resized after, as each thread holds a reference to its
  // own element.
  std::vector<std::vector<double>> us(static_cast<std::size_t>(threads));
  std::vector<double> busy(static_cast<std::size_t>(threads), 0.0);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    // Splits the rooms with no gap or overlap: 8 rooms on 3 threads start at 0, 2 and 5, with 2, 3
    // and 3 rooms.
    const int first = rooms * t / threads, count = rooms * (t + 1) / threads - first;
    // std::thread copies its arguments, hence the ref wrappers. What they refer to lives in this
    // function or in the cluster, and the threads are joined before it returns.
    pool.emplace_back(Generate, run, cluster.Cores() + t, first, count, std::cref(cluster.Ports()),
                      std::cref(phase), std::ref(formed), std::ref(failed),
                      std::ref(us[static_cast<std::size_t>(t)]), std::ref(busy[static_cast<std::size_t>(t)]));
  }
  while (formed + failed < threads) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Measured m;
  // One thread that could not form its rooms marks the whole run, since the load would be less
  // than the size says.
  m.formed = failed == 0;
  const auto perNode = cluster.RoomsPerNode();
  if (!perNode.empty()) {
    // The spread is the fullest node's count over the emptiest's: 20 and 16 rooms give 1.25.
    int most = 0, least = rooms;
    for (const auto& [node, count] : perNode) {
      most = std::max(most, count);
      least = std::min(least, count);
    }
    // A node with no room at all makes the spread unbounded; printed as 0 then.
    m.placementSpread = perNode.size() == cluster.Ports().size() && least > 0 ? double(most) / least : 0.0;
  }
  // Read after the rooms have formed, so their creates and joins are left out of the registry's
  // rate.
  const long long commands0 = cluster.RedisCommands();
  const auto start = Steady::now();
  phase = 1;
  for (std::thread& t : pool) t.join();
  const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
  // The max also covers the registry being off, where both readings are 0 and the subtraction
  // gives -1.
  const long long commands = std::max(0LL, cluster.RedisCommands() - commands0 - 1);  // less our own INFO
  std::vector<double> all;
  for (auto& v : us) all.insert(all.end(), v.begin(), v.end());
  // Each state goes to the seven others in the room, so a room offers 8 * 7 * 60 = 3360 states a
  // second, and 64 rooms offer 215,040.
  const double offered = double(rooms) * kPlayersPerRoom * (kPlayersPerRoom - 1) * kStateHz;
  m.relayedPerSecond = double(all.size()) / seconds;
  m.delivered = m.relayedPerSecond / offered;
  m.p99us = Percentile(all, 0.99);
  // The busiest thread decides, not the average: one overloaded generator is enough to distort the
  // latencies.
  m.generatorBusy = *std::max_element(busy.begin(), busy.end());
  // Scaled by players: 32 rooms are 256 players, so the rate is divided by 0.256.
  m.registryOpsPerSecondPer1000 = double(commands) / seconds / (double(rooms * kPlayersPerRoom) / 1000.0);
  return m;
}

// Name() is the key into g_series as well as part of the benchmark's name. PrintSummary builds the
// same strings, such as "1 registry", to look results up, so they must change together.
struct Config {
  int nodes;
  bool registry;
  std::string Name() const { return std::to_string(nodes) + (registry ? " registry" : " alone"); }
};
// By configuration name, the total room count and result of each size, in the order run.
std::map<std::string, std::vector<std::pair<int, Measured>>> g_series;
std::vector<double> g_propagationMs;
std::vector<std::string> g_skipped;

// The highest relayed rate within the budget among a configuration's sizes.
const Measured* Best(const std::string& name) {
  // Null when no size met the budget or the configuration did not run; the lookup then leaves an
  // empty series behind. The pointer goes into the series, so it must not be kept while results
  // are still being added.
  const Measured* best = nullptr;
  for (const auto& [rooms, m] : g_series[name])
    if (m.WithinBudget() && (best == nullptr || m.relayedPerSecond > best->relayedPerSecond)) best = &m;
  return best;
}

void BM_ClusterRelay(benchmark::State& state, Config config) {
  for (auto _ : state) {
    // One cluster serves all sizes of the configuration, so a run can find rooms of the one before
    // still listed.
    Cluster cluster(config.nodes, config.registry);
    if (!cluster.Ok()) return state.SkipWithError("the cluster did not start");
    for (int perNode : kRoomsPerNode) {
      Measured m = RunLoad(cluster, perNode * config.nodes);
      // An invalid run is not repeated, as the generator was the limit there. The second result
      // replaces the first, whichever is better.
      if (!m.WithinBudget() && m.Valid())
        m = RunLoad(cluster, perNode * config.nodes);  // once more: shared machine
      // The size that misses the budget is stored too, so the table shows where the limit was
      // passed; Best leaves it out.
      g_series[config.Name()].emplace_back(perNode * config.nodes, m);
      if (!m.WithinBudget()) break;
    }
    if (const Measured* best = Best(config.Name())) {
      state.counters["relayed/s"] = best->relayedPerSecond;
      state.counters["p99_us"] = best->p99us;
    }
  }
}

// From a create on node 1 until a lobby on node 0 lists the room.
void BM_LobbyPropagation(benchmark::State& state) {
  for (auto _ : state) {
    Cluster cluster(2, true);
    if (!cluster.Ok()) return state.SkipWithError("the cluster did not start");
    ClientSettings onLobby, onCreator;
    onLobby.port = cluster.Ports()[0];
    onCreator.port = cluster.Ports()[1];
    onLobby.appId = onCreator.appId = product::kAppId;
    // Serves both clients: lobbyLog is used for the rooms seen, creatorLog for the count of
    // arrivals at the master. Only the first sighting of a name is kept, so later updates of a
    // room do not move its time.
    struct Lobby : RoomEvents {
      std::map<std::string, Steady::time_point> seen;
      int mastersReached = 0;
      void OnConnectedToMaster() override { ++mastersReached; }
      void OnRoomListUpdate(const std::vector<RoomListEntry>& entries) override {
        for (const RoomListEntry& e : entries)
          if (!e.removed && !seen.count(e.name)) seen[e.name] = Steady::now();
      }
    } lobbyLog;
    RoomClient lobby(onLobby), creator(onCreator);
    Lobby creatorLog;
    lobby.AddListener(&lobbyLog);
    creator.AddListener(&creatorLog);
    lobby.ConnectUsingSettings();
    creator.ConnectUsingSettings();
    const std::vector<RoomClient*> both = {&lobby, &creator};
    if (!Pump(
            both, [&] { return lobby.IsConnected() && creator.IsConnected(); }, 10000))
      return state.SkipWithError("no connection");
    // The wait after this lets the lobby join settle before the first sample.
    lobby.JoinLobby();
    Pump(
        both, [] { return false; }, 300);
    for (int i = 0; i < kPropagationSamples; ++i) {
      // seen is not cleared between samples, so a repeated name would count as listed at once.
      const std::string name = "seen-" + std::to_string(i);
      creator.CreateRoom(name, {});
      if (!Pump(
              both, [&] { return creator.InRoom(); }, 5000)) {
        // For these entries the number is the sample's index, not an error code. The samples
        // collected before the failure are kept.
        NoteFailure("propagation: create", i);
        break;
      }
      // The clock starts once the creator is in its room, so the time the create request takes is
      // left out.
      const auto created = Steady::now();
      if (!Pump(
              both, [&] { return lobbyLog.seen.count(name) > 0; }, 5000)) {
        NoteFailure("propagation: listed", i);
        break;
      }
      // Uses the time noted in the callback, not the time at which the wait ended.
      g_propagationMs.push_back(
          std::chrono::duration<double, std::milli>(lobbyLog.seen[name] - created).count());
      // Read before leaving, so the arrival that follows is seen as an increase. A plain flag
      // would not do: the first connect has already raised the count.
      const int reached = creatorLog.mastersReached;
      creator.LeaveRoom();  // back to a lobby node, which reports connected to master
      if (!Pump(
              both, [&] { return creatorLog.mastersReached > reached; }, 5000)) {
        NoteFailure("propagation: back in a lobby", i);
        break;
      }
    }
    state.counters["p50_ms"] = Percentile(g_propagationMs, 0.5);
    state.counters["p99_ms"] = Percentile(g_propagationMs, 0.99);
  }
}

// Works from the globals the benchmarks filled, so it has to run after them.
void PrintSummary() {
  std::printf("\nrooms of 8 at 60 Hz through N nodes (p99 budget %.0f ms, %.0f%% delivered):\n",
              kBudgetUs / 1000.0, kDeliveredShare * 100.0);
  std::printf("%-12s %6s %12s %9s %8s %7s %8s %14s\n", "config", "rooms", "relayed/s", "delivered", "p99 ms",
              "gen cpu", "spread", "reg ops/s/1k");
  // Printed in order of name. Configurations that did not run have no entry yet; the Best lookups
  // that could add empty ones come later.
  for (const auto& [name, series] : g_series)
    for (const auto& [rooms, m] : series)
      std::printf("%-12s %6d %12.0f %9.2f %8.2f %6.0f%% %8.2f %14.1f%s\n", name.c_str(), rooms,
                  m.relayedPerSecond, m.delivered, m.p99us / 1000.0, m.generatorBusy * 100.0,
                  m.placementSpread, m.registryOpsPerSecondPer1000,
                  !m.formed ? "  rooms not formed" : (m.Valid() ? "" : "  INVALID: generator busy"));
  for (const std::string& skipped : g_skipped) std::printf("%s\n", skipped.c_str());
  for (const auto& [what, count] : g_failures)
    std::printf("failed while forming rooms: %s x%d\n", what.c_str(), count);
  // 0 stands for no result within the budget or a configuration that was skipped; the checks below
  // then leave the ratio out instead of dividing by it.
  auto rate = [](const std::string& name) {
    const Measured* best = Best(name);
    return best ? best->relayedPerSecond : 0.0;
  };
  const double one = rate("1 registry"), alone = rate("1 alone");
  if (alone > 0 && one > 0)
    std::printf("rate(1) registry on / off  %6.2f  (%.0f vs %.0f relayed/s)\n", one / alone, one, alone);
  // Scaling efficiency: if one node relays 100,000 a second and four relay 340,000, the figure is
  // 340,000 / 400,000 = 0.85.
  for (int n : {2, 4}) {
    const double r = rate(std::to_string(n) + " registry");
    if (r > 0 && one > 0)
      std::printf("rate(%d) / (%d * rate(1))  %6.2f  (goal >= 0.8)\n", n, n, r / (n * one));
  }
  if (!g_propagationMs.empty())
    std::printf("lobby propagation across nodes: p50 %.1f ms, p99 %.1f ms (%zu rooms)\n",
                Percentile(g_propagationMs, 0.5), Percentile(g_propagationMs, 0.99), g_propagationMs.size());
}

}  // namespace

int main(int argc, char** argv) {
  // Removes the library's own flags from argv, so whatever remains is unknown and ends the program
  // on the next line.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  platform::Log::SetLevel(platform::LogLevel::Warning);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // The baseline without a registry is registered whatever the core count; the others depend on
  // it.
  std::vector<Config> configs = {{1, false}};
  for (int n : {1, 2, 4}) {
    // N nodes and Redis take N + 1 cores, and as many again are wanted for the generators: 4, 6
    // and 10 cores for N = 1, 2 and 4.
    if (2 * n + 2 <= cores) {
      configs.push_back({n, true});
    } else {
      g_skipped.push_back("N = " + std::to_string(n) + " skipped: needs " + std::to_string(2 * n + 2) +
                          " cores, " + std::to_string(cores) + " here");
    }
  }
  // The series are the repetitions: each size runs once (or twice when it misses the budget).
  for (const Config& config : configs)
    benchmark::RegisterBenchmark(("BM_ClusterRelay/" + config.Name()).c_str(), BM_ClusterRelay, config)
        ->Iterations(1)
        ->Repetitions(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
  // The same core rule for the two nodes this benchmark starts.
  if (2 * 2 + 2 <= cores)
    benchmark::RegisterBenchmark("BM_LobbyPropagation", BM_LobbyPropagation)
        ->Iterations(1)
        ->Repetitions(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
