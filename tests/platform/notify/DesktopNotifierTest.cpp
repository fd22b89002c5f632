#include <gtest/gtest.h>

#include "platform/base/LogCapture.h"
#include "platform/notify/DesktopNotifier.h"
#include "support/PrivateSessionBus.h"

namespace platform::notify {
namespace {

TEST(DesktopNotifierTest, TheServerGetsTitleTextAndIcon) {
  test::PrivateSessionBus bus;
  ASSERT_TRUE(bus.Started()) << "dbus-daemon (scripts/deps)";
  test::StandInNotificationServer server(bus);
  ASSERT_TRUE(server.Up());
  DesktopNotifier notifier({.appName = "Tidecross", .busAddress = bus.Address()});
  notifier.Send(
      {.title = "Reminder", .text = "Your daily reward is waiting.", .icon = "/opt/tidecross/AppIcon.png"});
  const auto calls = server.Calls(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].appName, "Tidecross");
  EXPECT_EQ(calls[0].summary, "Reminder");
  EXPECT_EQ(calls[0].body, "Your daily reward is waiting.");
  EXPECT_EQ(calls[0].appIcon, "/opt/tidecross/AppIcon.png");
  EXPECT_EQ(calls[0].imagePath, "/opt/tidecross/AppIcon.png");
}

TEST(DesktopNotifierTest, WithoutABusOneWarningAndNothingElse) {
  // The capture has to exist before the first send, or the warning could be missed.
  LogCapture log;
  TempFolder folder;
  DesktopNotifier notifier({.appName = "Tidecross", .busAddress = "unix:path=" + (folder / "none").string()});
  for (int i = 0; i < 3; ++i) notifier.Send({.title = "Reminder", .text = "Come back"});
  // The sends run on workers: wait for the first to give up, then let the others finish.
  for (int spins = 0; spins < 2000000 && log.Count("Notifications are off") == 0; ++spins)
    std::this_thread::yield();
  // The wait above matches only the prefix, so a different reason ends the wait but fails here.
  EXPECT_EQ(log.Count("Notifications are off: no session bus"), 1);
}

}  // namespace
}  // namespace platform::notify
