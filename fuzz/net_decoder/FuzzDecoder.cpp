// Feeds arbitrary bytes to the wire decoder and the message layer. The check a relay makes
// without building the value must reach the same verdict as decoding. Whatever decodes
// must encode to a form that decodes again and re-encodes to the same bytes (map keys
// come out sorted, so the first encoding may differ from the input).
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/Protocol.h"
#include "platform/net/WireCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform::net;
  std::span<const std::uint8_t> bytes(data, size);
  WireLimits limits;
  Value value;
  DecodeError error;
  const bool decoded = Decode(bytes, limits, value, error);
  // Checking without building (the relay's way) must agree with decoding.
  DecodeError checked;
  if (Check(bytes, limits, 1, checked) != decoded) std::abort();
  if (decoded) {
    Bytes canonical = Encode(value);
    Value again;
    if (!Decode(canonical, limits, again, error)) std::abort();
    // Compared as bytes: a NaN never equals itself as a value.
    if (Encode(again) != canonical) std::abort();
  }
  const platform::Result<Message> message = DecodeMessage(bytes, limits);
  // A state the relay passes on as it came is one the full decoder reads, with the same values.
  if (const std::optional<StateMessage> state = ReadStateMessage(bytes, limits)) {
    if (!message || message->code != MessageCode::State) std::abort();
    const platform::Result<Message> event =
        DecodeMessage(EncodeStateEvent(1, state->viewId, state->values), ServerMessageLimits());
    if (!event || Encode(event->args[2]) != Encode(message->args[1])) std::abort();
  }
  return 0;
}
