/*
 * Loads a player record over real HTTP from a server on loopback and checks what reaches the
 * callback. The server answers on its own thread, while the test thread steps the engine until the
 * callback has run. Load joins the two and hands the received record back, so a test needs just a
 * path. An answer that gives no record must still call back, with an empty optional, and leave the
 * URL in the log.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "foundation/GameData.h"
#include "foundation/SaveDataManager.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Engine.h"

namespace TeamplateGame {
namespace {

using PlayerData = GameData::PlayerData;

// A web server on loopback serving a few answers, and a headless engine stepped until
// the remote load has called back.
class CloudDataTest : public ::testing::Test {
 protected:
  CloudDataTest() {
    server_.Get("/player", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"name":"Rider 7","level":3,"age":19,"xp":250,"coins":40})", "application/json");
    });
    server_.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>not a record</html>", "text/html");
    });
    server_.Get("/wrong-type", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"name":5})", "application/json");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // One request per connection, so no idle connection is left open to hold up the shutdown.
    server_.set_keep_alive_max_count(1);
    // Binding before the thread starts makes the port known to the test thread, and letting the
    // system choose it avoids clashes with other processes.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~CloudDataTest() override {
    // The listening loop has to be stopped first, otherwise the join would wait for a thread that
    // does not end.
    server_.stop();
    thread_.join();
  }

  // Loads from path on the test server; the record handed to the callback.
  std::optional<PlayerData> Load(const std::string& path) {
    bool called = false;
    std::optional<PlayerData> got;
    auto op = SaveDataManager::LoadCloudData<PlayerData>("http://127.0.0.1:" + std::to_string(port_) + path,
                                                         [&](std::optional<PlayerData> record) {
                                                           called = true;
                                                           got = std::move(record);
                                                         });
    // Gives up after 1000 rounds of at least 5 ms, about five seconds, so a lost answer fails the
    // test instead of hanging it.
    for (int i = 0; i < 1000 && !called; ++i) {
      engine_.Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Without this check a callback that never ran would look the same as one that received no
    // record, since both return an empty optional.
    EXPECT_TRUE(called) << "no answer for " << path;
    return got;
  }

  platform::Engine engine_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(CloudDataTest, ParsesTheServedTextAsTheRecord) {
  std::optional<PlayerData> player = Load("/player");
  ASSERT_TRUE(player.has_value());
  EXPECT_EQ(*player, (PlayerData{.name = "Rider 7", .level = 3, .age = 19, .xp = 250, .coins = 40}));
}

TEST_F(CloudDataTest, AFailedOrUnreadableAnswerGivesNoRecordAndNamesTheUrl) {
  // Three ways to fail: an error status, a body that is not JSON, and valid JSON whose "name" is a
  // number.
  struct Case {
    const char* path;
    const char* logged;
  } cases[] = {
      {"/missing", "status 404"},
      {"/garbage", "Cannot load cloud data from"},
      {"/wrong-type", "name"},
  };
  for (const Case& c : cases) {
    // A new capture per case, so a message logged for an earlier path cannot satisfy the checks of
    // this one.
    platform::LogCapture log;
    EXPECT_FALSE(Load(c.path).has_value()) << c.path;
    EXPECT_TRUE(log.Contains(c.path)) << c.path;
    EXPECT_TRUE(log.Contains(c.logged)) << c.path;
  }
}

}  // namespace
}  // namespace TeamplateGame
