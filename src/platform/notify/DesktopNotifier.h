// Notifications through the desktop's notification server on the session D-Bus
// (org.freedesktop.Notifications.Notify). The bus is reached on the first Send; without one
// (no desktop session, a headless machine) one warning is logged and nothing else happens.
// Calls go out on a worker so a slow server never stalls a frame.
#pragma once

#include <memory>
#include <string>

#include "platform/notify/Notifier.h"

namespace platform::notify {

struct DesktopNotifierSettings {
  std::string appName;     // shown by the server as the sender
  std::string busAddress;  // empty: the session bus of DBUS_SESSION_BUS_ADDRESS
  int timeoutMs = 5000;    // how long a call may take before it counts as failed
};

class DesktopNotifier final : public Notifier {
 public:
  explicit DesktopNotifier(DesktopNotifierSettings settings);
  ~DesktopNotifier() override;

  void Send(const Notification& notification) override;

  struct Bus;  // the connection, shared with calls still in flight (DesktopNotifier.cpp)

 private:
  DesktopNotifierSettings settings_;
  std::shared_ptr<Bus> bus_;
};

}  // namespace platform::notify
