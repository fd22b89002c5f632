// Drives the room server's message handler with arbitrary packets from two clients
// already in one room and a third in the lobby. Input: records of
// [sender and channel byte][length byte][payload]. The server must neither crash
// nor send anything it could not decode itself.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/net/RoomServerCore.h"

namespace {

using namespace platform::net;

// Takes the place of the network: each message the server sends is checked for size and decoded.
// Aborting turns a bad message into a crash the fuzzer records.
class CheckingTransport : public ServerTransport {
 public:
  void Send(ClientId, Channel, const Bytes& bytes) override {
    // A relayed message may exceed the plain message limit, but only by the envelope allowance.
    if (bytes.size() > WireLimits{}.maxMessageBytes + kRelayEnvelopeBytes) {
      std::fprintf(stderr, "server sent %zu bytes in one message\n", bytes.size());
      std::abort();
    }
    platform::Result<Message> m = DecodeMessage(bytes, ServerMessageLimits());
    if (!m) {
      std::fprintf(stderr, "server sent an undecodable message: %s\n", m.Error().c_str());
      std::abort();
    }
  }
  void Disconnect(ClientId, DisconnectCode) override {}
};

// Sends a well-formed message through the same entry point as the fuzzed packets.
void Say(RoomServerCore& core, ClientId id, MessageCode code, Array args) {
  Bytes bytes = EncodeMessage(code, std::move(args));
  core.OnReceived(id, Channel::Reliable, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The static initializer runs once per process, although the fuzzer calls this function for each
  // input.
  static bool quiet = (platform::Log::SetLevel(platform::LogLevel::Off), true);
  (void)quiet;
  // Clock, transport and core are new for each input, so a crash does not depend on earlier
  // inputs. The core is declared last and therefore destroyed first.
  platform::ManualClock clock;
  CheckingTransport transport;
  ServerLimits limits;
  RoomServerCore core(transport, clock, limits);
  for (ClientId id = 1; id <= 3; ++id) {
    core.OnConnected(id, 0x7f000001);
    Say(core, id, MessageCode::Hello, {kProtocolVersion, limits.appId, limits.appVersion, "p"});
  }
  RoomOptions options;
  options.playerTtlMs = 1000;
  Say(core, 1, MessageCode::CreateRoom, {"r", options.ToValue()});
  Say(core, 2, MessageCode::JoinRoom, {"r"});
  Say(core, 3, MessageCode::JoinLobby, {});

  std::size_t pos = 0;
  // A record needs both header bytes; a single trailing byte is ignored.
  while (pos + 2 <= size) {
    std::uint8_t head = data[pos];
    std::size_t length = data[pos + 1];
    pos += 2;
    // The length byte may claim more than is left, so it is cut to the remaining input. An empty
    // payload is still delivered.
    length = std::min(length, size - pos);
    // For example, head 0xC4 (196) gives sender 2, the unreliable channel and a tick, but no
    // disconnect.
    ClientId sender = 1 + head % 3;
    Channel channel = (head & 0x80) ? Channel::Unreliable : Channel::Reliable;
    core.OnReceived(sender, channel, std::span<const std::uint8_t>(data + pos, length));
    pos += length;
    if (head & 0x40) {
      // One step stays below the 1000 ms set above; two make 1.4 s and pass it.
      clock.Advance(0.7);
      core.Tick();
    }
    // All three bits must be set. The client is not connected again for this input, so its later
    // records arrive from a disconnected id.
    if ((head & 0x38) == 0x38) core.OnDisconnected(sender);
  }
  core.Tick();
  return 0;
}
