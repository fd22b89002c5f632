/*
 * Writes a bus configuration into a temporary folder, spawns dbus-daemon on it, and hands out
 * client connections by retrying until the daemon answers. The notification server takes one such
 * connection, exports Notify on it and serves calls from a GLib main loop on its own thread. That
 * thread appends to a list under a mutex, and the test's threads wait on a condition variable and
 * read copies. The bus must be running when the server is constructed, because the server connects
 * only there.
 */
#pragma once
// A D-Bus daemon of the test's own (never the desktop's session bus), and a stand-in
// notification server on it that records every Notify call. Link gio-2.0 to use it.
#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace platform::test {

class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    const std::string socket = (folder_ / "bus").string();
    address_ = "unix:path=" + socket;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the daemon is spawned to read it.
    std::ofstream(folder_ / "bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>"
        << address_
        << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/><allow "
           "receive_sender=\"*\"/>"
           "<allow own=\"*\"/></policy></busconfig>\n";
    // Needs a name of its own: argv points into its buffer, which has to live until posix_spawnp
    // returns.
    const std::string config = "--config-file=" + (folder_ / "bus.conf").string();
    // --nofork keeps the daemon as the direct child, so pid_ stays the process that the destructor
    // signals and reaps.
    std::vector<char*> argv = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--nofork"),
                               const_cast<char*>(config.c_str()), nullptr};
    // True means only that the process was spawned. The socket may not be listening yet, which is
    // why Connect retries.
    started_ = posix_spawnp(&pid_, "dbus-daemon", nullptr, nullptr, argv.data(), environ) == 0;
  }
  ~PrivateSessionBus() {
    if (started_) {
      kill(pid_, SIGTERM);
      // Reaps the child and lets it finish before folder_, destroyed after this body, removes its
      // socket and configuration.
      waitpid(pid_, nullptr, 0);
    }
  }
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  bool Started() const { return started_; }
  const std::string& Address() const { return address_; }

  // A client connection once the daemon answers (it needs a moment to open its socket); null
  // after `patience`.
  GDBusConnection* Connect(std::chrono::milliseconds patience = std::chrono::milliseconds(5000)) const {
    const auto until = std::chrono::steady_clock::now() + patience;
    // Checked only between attempts, so an attempt under way is not cut short, and a patience of
    // zero returns null without trying.
    while (std::chrono::steady_clock::now() < until) {
      // Makes a new connection on each call rather than a shared one, and the caller owns the
      // reference. The message bus flag makes GDBus register with the daemon and get a unique
      // name.
      GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
          address_.c_str(),
          static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                            G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
          nullptr, nullptr, nullptr);
      if (connection != nullptr) return connection;
      std::this_thread::yield();
    }
    return nullptr;
  }

 private:
  TempFolder folder_;
  std::string address_;
  pid_t pid_ = 0;
  bool started_ = false;
};

// org.freedesktop.Notifications on a bus, answering Notify on its own thread.
class StandInNotificationServer {
 public:
  struct Call {
    std::string appName, appIcon, summary, body, imagePath;
  };

  explicit StandInNotificationServer(const PrivateSessionBus& bus) {
    connection_ = bus.Connect();
    // Leaves loop_ null and the thread unstarted; Up then reports false and the destructor has
    // nothing to stop.
    if (connection_ == nullptr) return;
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    std::mutex readyMutex;
    std::condition_variable readyChanged;
    bool ready = false;
    thread_ = std::thread([&] {
      // Must come before the registration: GDBus delivers an object's calls to the context that
      // was the thread default when it was registered. Otherwise they would go to the global
      // context, which nothing here runs.
      g_main_context_push_thread_default(context_);
      GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
          "<node><interface name='org.freedesktop.Notifications'><method name='Notify'>"
          "<arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>"
          "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>"
          "<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/>"
          "</method></interface></node>",
          nullptr);
      static const GDBusInterfaceVTable vtable = {&StandInNotificationServer::OnCall, nullptr, nullptr, {}};
      g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications", node->interfaces[0],
                                        &vtable, this, nullptr, nullptr);
      // Asked for after the object is registered, so a client that sees the name owned also finds
      // Notify behind it.
      GVariant* owned = g_dbus_connection_call_sync(
          connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"),
          G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      if (owned != nullptr) g_variant_unref(owned);
      g_dbus_node_info_unref(node);
      {
        const std::lock_guard<std::mutex> lock(readyMutex);
        ready = true;
      }
      readyChanged.notify_all();
      g_main_loop_run(loop_);
      g_main_context_pop_thread_default(context_);
    });
    std::unique_lock<std::mutex> lock(readyMutex);
    // Holds the constructor until the registration and the name request have returned, so a test
    // need not wait before sending. The predicate covers a notification that came before this
    // wait.
    readyChanged.wait(lock, [&] { return ready; });
  }
  ~StandInNotificationServer() {
    if (loop_ != nullptr) {
      // Quit from inside the loop: a quit before the loop has started running would be lost.
      g_main_context_invoke(
          context_,
          [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
          },
          loop_);
      // The thread uses the loop and the context until it ends, so both are released only after
      // the join.
      thread_.join();
      g_main_loop_unref(loop_);
      g_main_context_unref(context_);
    }
    if (connection_ != nullptr) g_object_unref(connection_);
  }
  StandInNotificationServer(const StandInNotificationServer&) = delete;
  StandInNotificationServer& operator=(const StandInNotificationServer&) = delete;

  bool Up() const { return connection_ != nullptr; }
  // The calls so far, after waiting up to `patience` for at least `count` of them.
  std::vector<Call> Calls(std::size_t count,
                          std::chrono::milliseconds patience = std::chrono::milliseconds(5000)) {
    std::unique_lock<std::mutex> lock(mutex_);
    // On timeout this still returns what has arrived, so the result may hold fewer than `count`
    // calls, or more if extra ones came in. A count of 0 returns at once.
    changed_.wait_for(lock, patience, [&] { return calls_.size() >= count; });
    return calls_;
  }
  std::vector<Call> CallsNow() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }

 private:
  // Runs on the loop thread; `self` is the user data given at registration.
  static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto* server = static_cast<StandInNotificationServer*>(self);
    const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    guint32 replaces = 0;
    gint32 timeout = 0;
    GVariant* actions = nullptr;
    GVariant* hints = nullptr;
    // The & strings are borrowed from `parameters`, while the @ values are new references that are
    // released below. The format has to match the argument order in the XML.
    g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions,
                  &hints, &timeout);
    Call call{app, icon, summary, body, {}};
    const gchar* imagePath = nullptr;
    // Without an image-path hint of string type, imagePath stays empty. The text is copied before
    // hints is released.
    if (g_variant_lookup(hints, "image-path", "&s", &imagePath)) call.imagePath = imagePath;
    g_variant_unref(actions);
    g_variant_unref(hints);
    {
      const std::lock_guard<std::mutex> lock(server->mutex_);
      server->calls_.push_back(call);
    }
    server->changed_.notify_all();
    // Replies only after the call is stored, so a client that has its reply can count on CallsNow
    // including it. Each call gets the same id, 1.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
  }

  GDBusConnection* connection_ = nullptr;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
  // Guards calls_, which the loop thread fills while test threads read it.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Call> calls_;
};

}  // namespace platform::test
