// The room rules' own cost of relaying a car's state to the seven others of its room, without
// sockets (the relay knee's figures are mostly the kernel's and the shared machine's): the
// state as clients write it (checked, passed on as it came) and the same state in another
// encoding of the message (decoded, built and encoded again, as every state once was), against
// the least any relay does: one copy of the message handed to the seven.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "NetBenches.h"
#include "online/CarState.h"
#include "platform/base/Clock.h"
#include "platform/net/RoomServerCore.h"

namespace bench {
namespace {

using namespace platform::net;

constexpr int kPlayers = 8;

// Takes what the rules send and keeps only its size, as a socket would take it.
class NullTransport : public ServerTransport {
 public:
  void Send(ClientId, Channel, const Bytes& message) override { bytes += message.size(); }
  void Broadcast(std::span<const ClientId> clients, Channel, const Bytes& message) override {
    bytes += clients.size() * message.size();
  }
  void Disconnect(ClientId, DisconnectCode) override { ++disconnects; }
  std::size_t bytes = 0;
  int disconnects = 0;
};

// A car's stream as its owner writes it.
Array CarStream() {
  TeamplateGame::CarState car;
  car.cambers.assign(4, 0.5f);
  car.position = {120.0f, 3.5f, -40.25f};
  car.velocity = {12.0f, 0.0f, -3.0f};
  platform::netview::ViewStream stream;
  car.Serialize(stream);
  return stream.TakeValues();
}

// One room of eight, each with its car spawned; states as each owner sends them.
struct Room {
  platform::ManualClock clock{1.0};
  NullTransport transport;
  std::unique_ptr<RoomServerCore> core;
  std::vector<Bytes> written, reencoded;  // per player: as clients write it, and packed whole

  Room() {
    ServerLimits limits;
    limits.messageBurst = limits.byteBurst = 1e18;  // the clock stands still: no thinning
    core = std::make_unique<RoomServerCore>(transport, clock, limits);
    const Array stream = CarStream();
    for (ClientId id = 1; id <= kPlayers; ++id) {
      core->OnConnected(id, 0x7f000001);
      Do(id, EncodeMessage(MessageCode::Hello, {kProtocolVersion, limits.appId, limits.appVersion, "p"}));
      if (id == 1)
        Do(id, EncodeMessage(MessageCode::CreateRoom, {"bench", RoomOptions{}.ToValue()}));
      else
        Do(id, EncodeMessage(MessageCode::JoinRoom, {"bench"}));
      const std::int32_t view = FirstViewIdOf(static_cast<std::int32_t>(id));
      Do(id,
         EncodeMessage(MessageCode::Instantiate, {view, "Cars/Bench", Array{0.0f, 0.0f, 0.0f},
                                                  Array{0.0f, 0.0f, 0.0f, 1.0f}, std::uint8_t{0}, Array{}}));
      written.push_back(EncodeMessage(MessageCode::State, {view, stream}));
      reencoded.push_back(Encode(Value(Array{std::uint8_t(MessageCode::State), view, stream})));
    }
  }
  void Do(ClientId id, const Bytes& message) { core->OnReceived(id, Channel::Reliable, message); }
  bool Relays(const std::vector<Bytes>& messages) {
    const std::size_t before = transport.bytes;
    core->OnReceived(1, Channel::Unreliable, messages[0]);
    return transport.bytes > before && transport.disconnects == 0;
  }
};

template <class Relay>
void RunRelay(benchmark::State& state, Relay relay) {
  Room room;
  if (!room.Relays(room.written) || !room.Relays(room.reencoded))
    return state.SkipWithError("the room did not relay a state");
  std::size_t i = 0;
  for (auto _ : state) {
    relay(room, static_cast<ClientId>(i % kPlayers));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_RelayCopyOnly(benchmark::State& state) {
  const std::vector<ClientId> others{2, 3, 4, 5, 6, 7, 8};
  RunRelay(state, [&](Room& room, ClientId i) {
    const Bytes& in = room.written[i];
    const Bytes out(in.begin(), in.end());
    room.transport.Broadcast(others, Channel::Unreliable, out);
  });
}

void BM_CoreRelayState(benchmark::State& state) {
  RunRelay(state, [](Room& room, ClientId i) {
    room.core->OnReceived(i + 1, Channel::Unreliable, room.written[i]);
  });
}

void BM_CoreRelayStateDecoded(benchmark::State& state) {
  RunRelay(state, [](Room& room, ClientId i) {
    room.core->OnReceived(i + 1, Channel::Unreliable, room.reencoded[i]);
  });
}

}  // namespace

void RunCoreRelayBenchmarks(benchmark::BenchmarkReporter& reporter) {
  benchmark::ClearRegisteredBenchmarks();
  benchmark::RegisterBenchmark("BM_RelayCopyOnly", BM_RelayCopyOnly);
  benchmark::RegisterBenchmark("BM_CoreRelayState", BM_CoreRelayState);
  benchmark::RegisterBenchmark("BM_CoreRelayStateDecoded", BM_CoreRelayStateDecoded);
  benchmark::RunSpecifiedBenchmarks(&reporter);
}

void PrintCoreRelaySummary(const RatioReporter& reporter) {
  if (!reporter.Ratio("BM_CoreRelayState", "BM_RelayCopyOnly")) return;
  std::printf("\nthe room rules relaying one car state to seven others (no sockets):\n");
  reporter.PrintRatio("BM_CoreRelayState", "BM_RelayCopyOnly", "checked and passed on as it came");
  reporter.PrintRatio("BM_CoreRelayStateDecoded", "BM_RelayCopyOnly", "decoded, built and encoded again");
  reporter.PrintRatio("BM_CoreRelayStateDecoded", "BM_CoreRelayState", "what passing it on spares");
}

}  // namespace bench
