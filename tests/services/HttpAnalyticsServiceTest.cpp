// The desktop analytics service against a local collector on loopback.
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/base/LogCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/http/Http.h"
#include "platform/storage/Storage.h"
#include "services/analytics/HttpAnalyticsService.h"
#include "services/notify/MessageNotfication.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace TeamplateGame::test {
namespace {

using Strings = std::vector<std::string>;

// Accepts batches once `failFirst` requests have been answered 500; records accepted names.
class Collector {
 public:
  // Binds to a free loopback port and serves from its own thread. The constructor returns only
  // once the server is running, so Url() already holds the real port and the first request can't
  // arrive too early.
  explicit Collector(int failFirst) : failFirst_(failFirst) {
    server_.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
      // The handler runs on the server's threads while the test reads the counters from its own,
      // so both sides take the mutex.
      std::lock_guard lock(mutex_);
      // The request is counted before it is judged. With failFirst 3, requests 1 to 3 get a 500
      // and the fourth is the first whose names are recorded.
      ++requests_;
      if (requests_ <= failFirst_) {
        response.status = 500;
        return;
      }
      const nlohmann::json batch = nlohmann::json::parse(request.body);
      for (const auto& event : batch.at("events")) names_.push_back(event.at("name").get<std::string>());
      if (answer.empty()) {
        response.status = 204;
      } else {
        response.set_content(answer, "application/json");
      }
    });
    // Each connection serves one request and is then closed, so none stays open and idle between
    // batches.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~Collector() {
    // The thread returns from listening only after stop(), so joining first would wait forever.
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
  int Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  Strings Names() {
    std::lock_guard lock(mutex_);
    return names_;
  }
  // What an accepted batch is answered with (empty: 204 and no body); set before the first request.
  std::string answer;

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  int port_ = 0;
  int failFirst_;
  int requests_ = 0;
  Strings names_;
};

class HttpAnalyticsServiceTest : public ::testing::Test {
 protected:
  // Writes the settings file that Start() depends on, so a test that wants an endpoint calls this
  // first. A failed ASSERT leaves only this helper, not the test that called it.
  void WriteSettings(const std::string& endpoint) {
    ASSERT_TRUE(platform::Storage::WriteFileAtomic(folder / HttpAnalyticsService::kSettingsFile,
                                                   nlohmann::json{{"endpoint", endpoint}}.dump())
                    .Ok());
  }
  // Starts the service and runs its check to the end; the status it reported.
  DependencyStatus Start() {
    service =
        std::make_unique<HttpAnalyticsService>(HttpAnalyticsService::Options{.dataFolder = folder.Path()});
    std::optional<DependencyStatus> status;
    service->CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    // Waiting for the check doesn't deliver its result. The callback runs during the world.Step()
    // below, which is why the status must still be empty in between.
    service->WaitForCheck();
    EXPECT_FALSE(status) << "the status waits for the main thread's next frame";
    world.Step();
    EXPECT_TRUE(status);
    // Collection is switched on only for an available service, so a test that starts without
    // usable settings also covers the disabled state.
    service->SetCollectionEnabled(status == DependencyStatus::Available);
    return status.value_or(DependencyStatus::UnavailableOther);
  }
  // Runs `seconds` of frames of `delta`, letting each request's answer arrive before going on.
  void Run(double seconds, float delta = 0.5f) {
    // Time here is engine time: 10 seconds at 0.5 make 20 frames. Each request is answered within
    // the frame that sent it, with at most 5 real seconds of waiting, so retry delays depend on
    // the frames stepped and not on network speed.
    for (double t = 0; t < seconds; t += delta) {
      service->EndFrame();
      if (platform::Http::Pending() > 0) {
        ASSERT_TRUE(platform::Http::WaitForAnswer(5.0));
      }
      world.Step(1, delta);
    }
  }

  platform::LogCapture log;
  TempFolder folder;
  platform::test::HeadlessWorld world;
  // Declared last and so destroyed first, while the world, the folder and the log capture still
  // exist.
  std::unique_ptr<HttpAnalyticsService> service;
};

TEST_F(HttpAnalyticsServiceTest, WithoutASettingsFileTheServiceIsUnavailableAndSendsNothing) {
  Collector collector(0);
  EXPECT_EQ(Start(), DependencyStatus::UnavailableMissing);
  service->LogEvent("ExitGame");
  Run(10);
  // The collector is listening, but its address was never written to the settings, so any request
  // would have to come from an endpoint the service made up.
  EXPECT_EQ(collector.Requests(), 0);
  EXPECT_FALSE(platform::Storage::Exists(folder / HttpAnalyticsService::kOutboxFile));
}

TEST_F(HttpAnalyticsServiceTest, FailuresThenSuccessDeliverEachEventOnceInOrder) {
  Collector collector(3);
  WriteSettings(collector.Url());
  ASSERT_EQ(Start(), DependencyStatus::Available);
  service->LogEvent("Controls0");
  service->LogEvent("Quality2");
  Run(3);  // two failures so far
  service->LogEvent("Language0");
  // The first run covered the tries at 0 and 2 seconds. This one covers the third failure at about
  // 6 seconds and the success at about 14, which makes four requests. Language0 was logged between
  // failures and must come after the two events already waiting.
  Run(60);
  EXPECT_EQ(collector.Names(), (Strings{"Controls0", "Quality2", "Language0"}));
  EXPECT_EQ(collector.Requests(), 4);
  EXPECT_EQ(service->Waiting(), 0);
  service->LogEvent("ExitGame");
  Run(1);
  EXPECT_EQ(collector.Names().back(), "ExitGame") << "after a success the next batch goes at once";
  EXPECT_FALSE(log.Contains(collector.Url())) << "the endpoint is never logged";
}

TEST_F(HttpAnalyticsServiceTest, RetriesBackOffFromTwoSecondsToFiveMinutes) {
  // A failure count this high is never reached, so each request is answered with a 500.
  Collector collector(1 << 30);
  WriteSettings(collector.Url());
  ASSERT_EQ(Start(), DependencyStatus::Available);
  service->LogEvent("ExitGame");
  Run(600);
  // Tries at 0, 2, 6, 14, 30, 62, 126, 254 and 554 s (each a frame late at most): nine in ten minutes.
  EXPECT_EQ(collector.Requests(), 9);
  EXPECT_EQ(service->Waiting(), 1) << "nothing leaves the outbox without a 2xx";
}

TEST_F(HttpAnalyticsServiceTest, EventsWaitingInTheOutboxAreSentByTheNextLaunch) {
  Collector collector(1 << 30);
  WriteSettings(collector.Url());
  ASSERT_EQ(Start(), DependencyStatus::Available);
  service->LogEvent("Sinking");
  Run(1);
  // The old service must be gone before the next one starts. Start() builds the new service before
  // the assignment would destroy the old one, so without the reset two services would share one
  // outbox for a moment.
  service.reset();
  Collector later(0);
  // The second launch gets a different address. The stored event goes to the endpoint now in the
  // settings, not to the one in use when it was logged.
  WriteSettings(later.Url());
  ASSERT_EQ(Start(), DependencyStatus::Available);
  Run(1);
  EXPECT_EQ(later.Names(), Strings{"Sinking"});
}

TEST_F(HttpAnalyticsServiceTest, AnOversizedSettingsFileIsInvalid) {
  ASSERT_TRUE(
      platform::Storage::WriteFileAtomic(folder / HttpAnalyticsService::kSettingsFile,
                                         std::string(HttpAnalyticsService::kMaxSettingsBytes + 1, ' '))
          .Ok());
  // A file that exists but is one byte over the limit is reported as invalid, which keeps it
  // distinct from the missing file in the first test.
  EXPECT_EQ(Start(), DependencyStatus::UnavailableInvalid);
}

struct SettingsCase {
  const char* text;
  bool accepted;
};

class SettingsTable : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsTable, OnlyHttpAndHttpsEndpointsAreAccepted) {
  const auto endpoint = HttpAnalyticsService::ParseSettings(GetParam().text);
  EXPECT_EQ(endpoint.Ok(), GetParam().accepted) << GetParam().text << ": " << endpoint.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsTable,
    ::testing::Values(SettingsCase{R"({"endpoint":"https://collect.example/events"})", true},
                      SettingsCase{R"({"endpoint":"http://127.0.0.1:8080/e?key=abc"})", true},
                      SettingsCase{R"({"endpoint":"HTTP://127.0.0.1:8080/e"})", false},
                      SettingsCase{R"({"endpoint":"ftp://collect.example/events"})", false},
                      SettingsCase{R"({"endpoint":"file:///etc/passwd"})", false},
                      SettingsCase{R"({"endpoint":"https://"})", false},
                      SettingsCase{R"({"endpoint":"https:///path"})", false},
                      SettingsCase{R"({"endpoint":"https://a b/"})", false},
                      SettingsCase{R"({"endpoint":"https://a/\r\nX-Injected: 1"})", false},
                      SettingsCase{R"({"endpoint":42})", false},
                      SettingsCase{R"({"url":"https://a/"})", false},
                      SettingsCase{R"(["https://a/"])", false}, SettingsCase{"https://a/", false},
                      SettingsCase{"", false}));

TEST_F(HttpAnalyticsServiceTest, AnAnswersTokenAndMessagesReachThePushChannelAndTheTokenNeverTheLog) {
  Collector collector(0);
  // The answer carries a token and three messages, the last without a sender. Messages are
  // numbered from zero in the log, so the dropped one is "message 2".
  collector.answer = nlohmann::json{{"token", "tok-7f3a9c-secret"},
                                    {"messages",
                                     {{{"from", "team@tidecross.example"}, {"body", "New map!"}},
                                      {{"from", "/topics/news"}, {"body", "Double coins today"}},
                                      {{"body", "no sender"}}}}}
                         .dump();
  WriteSettings(collector.Url());
  ASSERT_EQ(Start(), DependencyStatus::Available);
  platform::SceneManager::AddToBuild("Home", [](platform::Scene&) {});
  platform::SceneManager::LoadScene("Home");
  // The component and the test's own handlers are all subscribed before the first event is logged,
  // because the token and messages come with the answer to that first batch.
  platform::GameObject::Create("Messages")->AddComponent<MessageNotfication>()->Subscribe(*service->Push());
  Strings tokens;
  std::vector<PushMessage> messages;
  service->Push()->TokenReceived.Add([&](const std::string& token) { tokens.push_back(token); });
  service->Push()->MessageReceived.Add([&](const PushMessage& message) { messages.push_back(message); });
  world.Step();
  service->LogEvent("ExitGame");
  Run(2);
  EXPECT_EQ(tokens, Strings{"tok-7f3a9c-secret"});
  // Only the two complete messages are delivered, in the order of the answer. The incomplete one
  // doesn't hold back those before it.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].from, "team@tidecross.example");
  EXPECT_EQ(messages[1].body, "Double coins today");
  EXPECT_TRUE(log.Contains("Received a registration token"));
  EXPECT_TRUE(log.Contains("Received a new message from: team@tidecross.example"));
  EXPECT_TRUE(log.Contains("Received a new message from: /topics/news"));
  EXPECT_TRUE(log.Contains("message 2 of the answer has no sender or text; dropped"));
  // Only the beginning of the token is searched for, so a shortened token in the log would be
  // found as well.
  EXPECT_FALSE(log.Contains("tok-7f3a9c")) << "the token never reaches the log";
}

TEST_F(HttpAnalyticsServiceTest, AnOversizedTokenIsDropped) {
  Collector collector(0);
  collector.answer =
      nlohmann::json{{"token", std::string(HttpAnalyticsService::kMaxTokenBytes + 1, 'x')}}.dump();
  WriteSettings(collector.Url());
  ASSERT_EQ(Start(), DependencyStatus::Available);
  int tokens = 0;
  service->Push()->TokenReceived.Add([&](const std::string&) { ++tokens; });
  service->LogEvent("ExitGame");
  Run(2);
  // The token is one byte longer than allowed. It is dropped whole, not cut to the limit, so the
  // handler isn't called at all.
  EXPECT_EQ(tokens, 0);
  EXPECT_TRUE(log.Contains("registration token is not usable text"));
}

}  // namespace
}  // namespace TeamplateGame::test
