/*
 * Follows analytics events from AnalyticsManager to two destinations: the engine's analytics, and
 * a service that joins only once its dependency check succeeds. The fixture provides recording
 * doubles, creates the manager and steps one frame, which begins the check. A test then completes
 * the check, steps again so the result arrives, and compares what was recorded. The button,
 * scene-time and ready-message components are tested on the same setup, and the last test writes
 * to a real SQLite file and reads it back through a second connection.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "AnalyticsDoubles.h"
#include "platform/base/LogCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiFactory.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/ButtonAnalytics.h"
#include "services/analytics/PulseDependancy.h"
#include "services/analytics/StoreEngineAnalytics.h"
#include "services/analytics/TimeSceneAnalytics.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace TeamplateGame::test {
namespace {

using Strings = std::vector<std::string>;

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  // Passing false provides no service and leaves the pulse pointer null; the engine double is
  // there either way.
  explicit AnalyticsManagerTest(bool withService = true) {
    auto engine = std::make_unique<RecordingEngineAnalytics>();
    engineAnalytics = engine.get();
    world.engine().Provide<EngineAnalytics>(std::move(engine));
    if (withService) {
      auto service = std::make_unique<ControlledAnalyticsService>();
      pulse = service.get();
      world.engine().Provide<AnalyticsService>(std::move(service));
    }
    platform::SceneManager::AddToBuild("Home", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Home");
    // Created after both doubles are provided, so they are in place when the manager's first frame
    // looks for them.
    manager = platform::GameObject::Create("GameManagers")->AddComponent<AnalyticsManager>();
    world.Step();  // Start: the dependency check begins
  }

  platform::LogCapture log;
  platform::test::HeadlessWorld world;
  RecordingEngineAnalytics* engineAnalytics = nullptr;
  ControlledAnalyticsService* pulse = nullptr;
  AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsManagerTest, EventsBeforeTheCheckReachTheEngineOnlyAndAfterItBoth) {
  ASSERT_EQ(pulse->checks.size(), 1u);
  manager->SendEvent("Controls0");
  manager->SendEvent("Quality2");
  // This only posts the result, so Language3, sent before the next step, still goes to the engine
  // alone. Of the five events the engine gets all, and the service gets the two sent after the
  // step.
  pulse->Complete(DependencyStatus::Available);
  manager->SendEvent("Language3");  // the result waits in the queue until the next frame
  world.Step();
  EXPECT_TRUE(manager->pulseInitialized);
  EXPECT_TRUE(pulse->collectionEnabled);
  manager->SendEvent("ExitGame");
  manager->SendEvent("Map\"Home\"");
  EXPECT_EQ(engineAnalytics->Names(),
            (Strings{"Controls0", "Quality2", "Language3", "ExitGame", "Map\"Home\""}));
  EXPECT_EQ(pulse->logged, (Strings{"ExitGame", "Map\"Home\""})) << "nothing queued for the service";
  // An event without parameters carries an empty JSON object; a default-made json value would be
  // null and compare unequal.
  EXPECT_EQ(engineAnalytics->events[0].parameters, nlohmann::json::object());
}

TEST_F(AnalyticsManagerTest, AFailedCheckLogsItsStatusAndKeepsToTheEngine) {
  pulse->Complete(DependencyStatus::UnavailableUpdateRequired);
  world.Step();
  manager->SendEvent("ExitGame");
  EXPECT_FALSE(manager->pulseInitialized);
  EXPECT_FALSE(pulse->collectionEnabled);
  EXPECT_TRUE(pulse->logged.empty());
  EXPECT_EQ(engineAnalytics->Names(), Strings{"ExitGame"});
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "Could not resolve all analytics dependencies: UnavailableUpdateRequired"));
}

TEST_F(AnalyticsManagerTest, AnEmptyNameIsNeverSent) {
  // The check succeeds first, so both destinations are open and the empty name alone explains why
  // nothing arrives.
  pulse->Complete(DependencyStatus::Available);
  world.Step();
  manager->SendEvent("");
  EXPECT_TRUE(engineAnalytics->events.empty());
  EXPECT_TRUE(pulse->logged.empty());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "without a name"));
}

TEST_F(AnalyticsManagerTest, ACheckFinishingAfterTheManagerIsGoneChangesNothing) {
  platform::Destroy(&manager->gameObject());
  // The step lets the destruction take effect while the service still holds the manager's
  // callback, which is the case under test.
  world.Step();
  pulse->Complete(DependencyStatus::Available);
  world.Step();  // the bound callback is dropped, not run on a destroyed manager
  EXPECT_FALSE(pulse->collectionEnabled);
}

TEST_F(AnalyticsManagerTest, EveryFrameEndsTheEnginesWrites) {
  // The fixture has already stepped a frame, so the test compares with the count so far instead of
  // zero.
  const int before = engineAnalytics->frames;
  world.Step(3);
  EXPECT_EQ(engineAnalytics->frames, before + 3);
}

TEST_F(AnalyticsManagerTest, IntegerTablesMapKeysToValuesInOneEvent) {
  manager->SetEventEngine("One", 1, "a");
  // Values come first and keys after them in the same order, so 1, 2, "a", "b" becomes {"a": 1,
  // "b": 2}.
  manager->SetEventEngine("Two", 1, 2, "a", "b");
  manager->SetEventEngine("Three", 1, 2, 3, "a", "b", "c");
  manager->SetEventEngine("Four", 1, 2, 3, 4, "a", "b", "c", "d");
  manager->SetEventEngine("Five", 1, 2, 3, 4, 5, "a", "b", "c", "d", "e");
  // In nlohmann's lists, pairs that begin with a string build an object, so {{"a", 1}} is an
  // object and not a nested array.
  const std::vector<nlohmann::json> expected = {
      {{"a", 1}},
      {{"a", 1}, {"b", 2}},
      {{"a", 1}, {"b", 2}, {"c", 3}},
      {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}},
      {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}},
  };
  ASSERT_EQ(engineAnalytics->events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(engineAnalytics->events[i].parameters, expected[i]);
}

TEST_F(AnalyticsManagerTest, ArraysGiveOneEventPerPair) {
  const Strings keys = {"car", "map", "level"};
  // These values are exact in binary, so widening the floats to double in the JSON does not upset
  // the equality checks below.
  const std::vector<float> values = {1.5f, 2.0f, 3.25f};
  manager->SendEvent<float>("Tuning", keys, values);
  ASSERT_EQ(engineAnalytics->Names(), (Strings{"Tuning", "Tuning", "Tuning"}));
  EXPECT_EQ(engineAnalytics->events[0].parameters, (nlohmann::json{{"car", 1.5}}));
  EXPECT_EQ(engineAnalytics->events[1].parameters, (nlohmann::json{{"map", 2.0}}));
  EXPECT_EQ(engineAnalytics->events[2].parameters, (nlohmann::json{{"level", 3.25}}));

  const Strings texts = {"blue"};
  // The lengths are compared before anything is sent: with 3 keys and 1 value not even the first
  // pair goes out, and the total stays at 3.
  manager->SetEventEngine<std::string>("Paint", std::span<const std::string>(keys), texts);
  EXPECT_EQ(engineAnalytics->events.size(), 3u) << "three keys with one value: refused, not read past it";
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Paint has 3 keys but 1 values"));
  EXPECT_TRUE(pulse->logged.empty()) << "tables never reach the service";
}

TEST_F(AnalyticsManagerTest, UserValuesAndTransactionsReachTheEngineWithoutTheReceipt) {
  manager->SetUserId("player-7");
  manager->SetUserGender(UserGender::Female);
  manager->SetUserBirthYear(1990);
  // The engine's Transaction call has no parameter for the receipt or the signature, so both stop
  // at the manager.
  manager->SetTransaction("coins_100", 0.99, "USD", "RECEIPT-DATA", "SIGNATURE");
  EXPECT_EQ(engineAnalytics->userValues, (Strings{"userId=player-7", "gender=Female", "birthYear=1990"}));
  EXPECT_EQ(engineAnalytics->transactions, Strings{"coins_100 0.990000 USD"});
}

TEST_F(AnalyticsManagerTest, SystemInfoSendsTheTenDeviceEventsInOrder) {
  // Filling the description by hand gives the same names on any machine. Each value is joined to
  // its label to form the event name, so a count of 8 becomes "processorCount8".
  DeviceInfo device;
  device.deviceName = "ThinkPad X1";
  device.deviceModel = "LENOVO ThinkPad X1";
  device.graphicsDeviceName = "llvmpipe";
  device.operatingSystem = "Linux 6.1";
  device.processorCount = 8;
  device.systemMemoryMb = 16000;
  manager->PlayerSystemInfo(device);
  EXPECT_EQ(
      engineAnalytics->Names(),
      (Strings{"DeviceNameThinkPad X1", "DeviceModelLENOVO ThinkPad X1", "DeviceTypeDesktop",
               "GraphicsDeviceNamellvmpipe", "GraphicsDeviceTypeOpenGLCore", "operatingSystemLinux 6.1",
               "processorCount8", "systemMemorySize16000", "SupportsVibrationFalse", "SupportsShadowsTrue"}));
}

TEST(DeviceInfoTest, TheDeviceNameIsNeverTheHostOrUserName) {
  // gethostname may leave a cut-off name without its ending zero. The buffer starts zeroed and one
  // byte is held back, so the text is terminated in any case.
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  const DeviceInfo device = DeviceInfo::ThisMachine();
  EXPECT_FALSE(device.deviceName.empty());
  EXPECT_NE(device.deviceName, host);
  // getenv returns null when the variable is unset, and then there is no user name to compare
  // with.
  if (const char* user = std::getenv("USER")) {
    EXPECT_NE(device.deviceName, user);
  }
  EXPECT_GT(device.processorCount, 0);
  EXPECT_GT(device.systemMemoryMb, 0);
}

TEST_F(AnalyticsManagerTest, AButtonReportsItselfUnderItsObjectsName) {
  platform::GameObject& canvas = platform::ui::UiFactory::CreateCanvas("Canvas")->gameObject();
  platform::ui::Button* button = platform::ui::UiFactory::CreateButton(canvas, "SettingButton", "Settings");
  auto* reporter = button->gameObject().AddComponent<ButtonAnalytics>();
  button->onClick.Invoke();
  // The event carries the object's name, "SettingButton", not the caption "Settings", so changing
  // or translating the text does not split the statistics.
  EXPECT_EQ(engineAnalytics->Names(), Strings{"SettingButton"});
  platform::Destroy(reporter);
  world.Step();
  button->onClick.Invoke();
  EXPECT_EQ(engineAnalytics->Names(), Strings{"SettingButton"}) << "the handler died with its component";
}

TEST_F(AnalyticsManagerTest, AButtonAnalyticsWithoutAButtonWarns) {
  platform::GameObject::Create("Plain")->AddComponent<ButtonAnalytics>();
  // No frame is stepped, so the warning has to come as soon as the component is added.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "ButtonAnalytics on Plain: no Button"));
}

TEST_F(AnalyticsManagerTest, TimeSceneAnalyticsNamesTheActiveSceneAndSendsNothing) {
  platform::GameObject* panel = platform::GameObject::Create("Panel");
  auto* timing = panel->AddComponent<TimeSceneAnalytics>();
  world.Step(60);
  // Switching the panel off, unlike destroying it, leaves the component readable for the checks
  // that follow.
  panel->SetActive(false);
  EXPECT_EQ(timing->name, "Home");
  EXPECT_GE(timing->endTime, timing->startTime);
  world.Step();
  EXPECT_TRUE(engineAnalytics->events.empty()) << "no step sends the duration event";
}

class PulseDependancyTest : public AnalyticsManagerTest {
 protected:
  // The message is assigned before the step, so the component finds it in its Start. After that
  // step two checks wait in the service, the manager's and this component's, and one Complete
  // answers both.
  PulseDependancy* MakePulse() {
    message = platform::GameObject::Create("ReadyMessage");
    auto* dependency = platform::GameObject::Create("Pulse")->AddComponent<PulseDependancy>();
    dependency->msgObject = message;
    world.Step();  // its Start
    return dependency;
  }
  platform::GameObject* message = nullptr;
};

TEST_F(PulseDependancyTest, TheMessageShowsOnlyOnceTheServiceIsAvailable) {
  PulseDependancy* dependency = MakePulse();
  EXPECT_FALSE(message->ActiveSelf());
  // Until a result arrives the status reads as unavailable, so code that looks early does not take
  // the service for ready.
  EXPECT_EQ(dependency->dependencyStatus, DependencyStatus::UnavailableOther);
  pulse->Complete(DependencyStatus::Available);
  world.Step();
  EXPECT_TRUE(message->ActiveSelf());
  EXPECT_TRUE(dependency->pulseInitialized);
  EXPECT_EQ(dependency->dependencyStatus, DependencyStatus::Available);
}

TEST_F(PulseDependancyTest, AFailedCheckKeepsTheMessageHidden) {
  PulseDependancy* dependency = MakePulse();
  pulse->Complete(DependencyStatus::UnavailableMissing);
  world.Step();
  EXPECT_FALSE(message->ActiveSelf());
  EXPECT_FALSE(dependency->pulseInitialized);
  EXPECT_EQ(dependency->dependencyStatus, DependencyStatus::UnavailableMissing);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "dependencies: UnavailableMissing"));
}

class NoServiceTest : public AnalyticsManagerTest {
 protected:
  NoServiceTest() : AnalyticsManagerTest(false) {}
};

TEST_F(NoServiceTest, WithoutAServiceEventsReachTheEngineAndTheErrorIsLogged) {
  manager->SendEvent("ExitGame");
  EXPECT_EQ(engineAnalytics->Names(), Strings{"ExitGame"});
  // The error was logged during the fixture's own step: with no service there is nothing to wait
  // for, and the check ends at once as UnavailableOther.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "dependencies: UnavailableOther"));
}

// The desktop engine analytics: a frame's events are in the file, visible to another reader,
// once the frame ends.
TEST(StoreEngineAnalyticsTest, EachFrameCommitsItsEventsToTheDataFolder) {
  // Declared before the world, so the folder outlives the engine and the database it holds open.
  TempFolder folder;
  platform::test::HeadlessWorld world;
  const std::filesystem::path file = folder / "data" / StoreEngineAnalytics::kFileName;
  world.engine().Provide<EngineAnalytics>(std::make_unique<StoreEngineAnalytics>(file));
  auto* manager = platform::GameObject::Create("GameManagers")->AddComponent<AnalyticsManager>();
  world.Step();
  manager->SendEvent("Language3");
  // Each call opens a new read-only connection, which sees only committed rows. Events still
  // inside the writer's open transaction stay invisible to it.
  auto committed = [&] {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string names;
    sqlite3_prepare_v2(db, "SELECT group_concat(name) FROM events", -1, &stmt, nullptr);
    // group_concat over no rows still returns one row, but with a NULL value; the second test
    // catches that and leaves the text empty.
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
      names = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return names;
  };
  EXPECT_EQ(committed(), "") << "not before the frame ends";
  // Ending this frame commits the event sent since the previous step.
  world.Step();
  EXPECT_EQ(committed(), "Language3");
}

}  // namespace
}  // namespace TeamplateGame::test
