#pragma once
// A single-use pass that carries a client from one node of a cluster to another.
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::net {

// 128 random bits. Deliberately has no stream or format support: tickets are never logged.
struct Ticket {
  static constexpr std::size_t kBytes = 16;
  std::array<std::uint8_t, kBytes> bits{};
  friend bool operator==(const Ticket&, const Ticket&) = default;
};

}  // namespace platform::net
