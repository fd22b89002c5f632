#include <gtest/gtest.h>

#include "platform/base/LogCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/notify/DesktopNotifier.h"
#include "services/notify/NotficationGameManager.h"
#include "support/HeadlessWorld.h"
#include "support/PrivateSessionBus.h"

namespace TeamplateGame::test {
namespace {

class NotificationTest : public ::testing::Test {
 protected:
  NotificationTest() {
    world.engine().Provide<platform::notify::Notifier>(std::make_unique<platform::notify::DesktopNotifier>(
        platform::notify::DesktopNotifierSettings{.appName = "Tidecross", .busAddress = bus.Address()}));
    platform::SceneManager::AddToBuild("Home", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Home");
    manager = platform::GameObject::Create("Notifications")->AddComponent<NotficationGameManager>();
    world.Step();
  }

  platform::test::PrivateSessionBus bus;
  platform::test::StandInNotificationServer server{bus};
  platform::LogCapture log;
  // The world is held by pointer so that a test can end it early. The reference below is dangling
  // after owned.reset() and must not be used from then on. The bus, server and log are declared
  // earlier, so they outlive it.
  std::unique_ptr<platform::test::HeadlessWorld> owned = std::make_unique<platform::test::HeadlessWorld>();
  platform::test::HeadlessWorld& world = *owned;
  NotficationGameManager* manager = nullptr;
};

TEST_F(NotificationTest, OneCallFiveSecondsOfEngineTimeLaterAndNoneBefore) {
  ASSERT_TRUE(server.Up());
  manager->SendNotification("Reminder", "Your daily reward is waiting.");
  world.Step(49, 0.1f);  // 4.9 s
  EXPECT_EQ(manager->Pending(), 1u);
  EXPECT_TRUE(server.CallsNow().empty());
  // Two more frames bring the time to 5.1 s, past the due time, so rounding in the 0.1 steps
  // doesn't matter.
  world.Step(2, 0.1f);
  EXPECT_EQ(manager->Pending(), 0u);
  const auto calls = server.Calls(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].summary, "Reminder");
  EXPECT_EQ(calls[0].body, "Your daily reward is waiting.");
  EXPECT_NE(calls[0].appIcon.find("sprites/AppIcon.png"), std::string::npos);
  world.Step(100, 0.1f);
  // Asks for a second call and waits 50 ms for it. Getting only one back shows that nothing was
  // repeated.
  EXPECT_EQ(server.Calls(2, std::chrono::milliseconds(50)).size(), 1u) << "sent once";
}

TEST_F(NotificationTest, ANotificationPendingAtExitIsDroppedWithALogLine) {
  manager->SendNotification("Reminder", "Come back");
  world.Step(10, 0.1f);
  owned.reset();
  EXPECT_TRUE(log.Contains("Notification \"Reminder\" dropped"));
  EXPECT_TRUE(server.CallsNow().empty());
}

}  // namespace
}  // namespace TeamplateGame::test
