/*
 * Starts ENet on the first call and keeps the outcome, so later callers get the same answer and a
 * failed start is not tried again.
 */
#include "platform/net/EnetLibrary.h"

#include <enet/enet.h>

#include <cstdlib>
#include <mutex>

namespace platform::net {

bool EnsureEnet() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    ready = enet_initialize() == 0;
    if (ready) std::atexit(enet_deinitialize);
  });
  return ready;
}

}  // namespace platform::net
