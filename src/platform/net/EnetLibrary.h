#pragma once
// ENet's process-wide start-up, done once before the first host is made.
namespace platform::net {

// True when ENet is ready; safe to call from any thread, any number of times.
bool EnsureEnet();

}  // namespace platform::net
