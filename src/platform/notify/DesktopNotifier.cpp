/*
 * Shows notifications by calling the desktop's notification server over D-Bus. Send starts a
 * detached thread for each notification; the thread gets the connection from Bus, makes one
 * blocking Notify call on it and logs a failure. The threads share one Bus through a shared_ptr
 * and take everything else as copies, so they need nothing from the notifier once started, even if
 * it is destroyed first.
 */
#include "platform/notify/DesktopNotifier.h"

#include <gio/gio.h>

#include <mutex>
#include <thread>

#include "platform/base/Log.h"

namespace platform::notify {

struct DesktopNotifier::Bus {
  std::mutex mutex;
  bool tried = false;
  GDBusConnection* connection = nullptr;  // null: no bus

  ~Bus() {
    if (connection != nullptr) g_object_unref(connection);
  }

  // The connection, made on first use; null (one warning) when there is no bus.
  GDBusConnection* Connect(const std::string& address) {
    const std::lock_guard<std::mutex> lock(mutex);
    // A failed first attempt is final: tried is already set, so later calls return null without
    // another try or warning. The lock is held while connecting, so overlapping Sends wait for the
    // first one's result.
    if (tried) return connection;
    tried = true;
    GError* error = nullptr;
    // Both branches give a reference that ~Bus releases. With an explicit address,
    // MESSAGE_BUS_CONNECTION makes GDBus send the Hello message that a bus expects before other
    // calls.
    connection = address.empty()
                     ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error)
                     : g_dbus_connection_new_for_address_sync(
                           address.c_str(),
                           static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                           nullptr, nullptr, &error);
    if (connection == nullptr) {
      Log::Warning("Notifications are off: no session bus ({})",
                   error != nullptr ? error->message : "unknown");
      if (error != nullptr) g_error_free(error);
    }
    return connection;
  }
};

namespace {

void Notify(GDBusConnection* connection, const std::string& appName, const Notification& notification,
            int timeoutMs) {
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  const std::string icon = notification.icon.empty() ? std::string() : notification.icon.string();
  if (!icon.empty()) g_variant_builder_add(&hints, "{sv}", "image-path", g_variant_new_string(icon.c_str()));
  if (notification.smallIcon == "message")
    g_variant_builder_add(&hints, "{sv}", "category", g_variant_new_string("im.received"));
  GError* error = nullptr;
  // g_variant_new consumes both builders, so neither path clears them. The 0 asks for a new
  // notification instead of replacing one, the -1 leaves the display time to the server, and
  // timeoutMs limits only the wait for the reply.
  GVariant* reply = g_dbus_connection_call_sync(
      connection, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.freedesktop.Notifications", "Notify",
      g_variant_new("(susssasa{sv}i)", appName.c_str(), 0u, icon.c_str(), notification.title.c_str(),
                    notification.text.c_str(), &actions, &hints, -1),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr, &error);
  if (reply == nullptr) {
    Log::Warning("Notification \"{}\" not shown: {}", notification.title,
                 error != nullptr ? error->message : "");
    if (error != nullptr) g_error_free(error);
    return;
  }
  g_variant_unref(reply);
}

}  // namespace

DesktopNotifier::DesktopNotifier(DesktopNotifierSettings settings)
    : settings_(std::move(settings)), bus_(std::make_shared<Bus>()) {}

DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::Send(const Notification& notification) {
  std::thread([bus = bus_, settings = settings_, notification] {
    if (GDBusConnection* connection = bus->Connect(settings.busAddress))
      Notify(connection, settings.appName, notification, settings.timeoutMs);
  }).detach();
}

}  // namespace platform::notify
