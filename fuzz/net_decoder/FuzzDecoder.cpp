// Feeds arbitrary bytes to the wire decoder and the message layer. Whatever decodes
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
  if (Decode(bytes, limits, value, error)) {
    Bytes canonical = Encode(value);
    Value again;
    if (!Decode(canonical, limits, again, error)) std::abort();
    // Compared as bytes: a NaN never equals itself as a value.
    if (Encode(again) != canonical) std::abort();
  }
  (void)DecodeMessage(bytes, limits);
  return 0;
}
