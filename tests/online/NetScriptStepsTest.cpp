// Online conditions in scripted runs: a wait that holds passes, and one whose time runs out
// fails the run saying what it found.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "online/NetScriptSteps.h"
#include "online/RoomWater.h"
#include "platform/net/Recorder.h"
#include "platform/netview/NetworkService.h"
#include "platform/script/ScriptRunner.h"
#include "support/HeadlessWorld.h"
#include "support/InPlaceScriptHost.h"

namespace TeamplateGame::test {
namespace {

using namespace platform::script;

class NetScriptStepsTest : public ::testing::Test {
 protected:
  RunResult Run(const std::string& text) {
    StepRegistry registry = StepRegistry::WithGenericSteps();
    AddNetScriptSteps(registry);
    const auto parsed = ParseScript("net.script", text, registry);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    if (!parsed.Ok()) return {kScriptInvalid, parsed.Error(), 0};
    platform::test::InPlaceScriptHost host([this] {
      client().Service(1);
      if (peer_) peer_->client.Service(1);
      world_.Step(1);
    });
    return RunScript(*parsed, host);
  }
  platform::netview::NetworkService& service() {
    return world_.engine().Service<platform::netview::NetworkService>();
  }
  platform::net::RoomClient& client() { return service().Client(); }
  // Frames until `client` has connected: a bound on frames, not on the loaded machine's clock.
  bool Connected(platform::net::RoomClient& c) {
    return world_.StepUntil(
        [&] {
          client().Service(1);
          if (peer_) peer_->client.Service(1);
          return c.IsConnected();
        },
        3000);
  }

  platform::test::HeadlessWorld world_;
  std::unique_ptr<platform::net::test::Peer> peer_;
};

TEST_F(NetScriptStepsTest, RoomConditionsWaitAndFailWithWhatTheyFound) {
  EXPECT_EQ(Run("expect-in-room within 1\n").message,
            "net.script:1: expect-in-room: not in a room (" + std::string(client().StateName()) + ")");
  ASSERT_TRUE(service().Connect());
  ASSERT_TRUE(Connected(client()));
  ASSERT_TRUE(client().CreateRoom("script", {}));
  EXPECT_EQ(Run("expect-in-room\nexpect-players 1\n").status, kScriptPassed)
      << "the wait lasts until it holds";
  EXPECT_EQ(Run("expect-players 2 within 1\n").message,
            "net.script:1: expect-players: the room holds 1 players, not 2");
  peer_ = std::make_unique<platform::net::test::Peer>(client().Settings(), "Bo");
  ASSERT_TRUE(peer_->client.ConnectUsingSettings());
  ASSERT_TRUE(Connected(peer_->client));
  ASSERT_TRUE(peer_->client.JoinRoom("script"));
  EXPECT_EQ(Run("expect-players 2\n").status, kScriptPassed);
}

TEST_F(NetScriptStepsTest, TheReportNamesTheRoomItsPlayersObjectsAndWater) {
  EXPECT_FALSE(NetReport().contains("players")) << "no room yet";
  ASSERT_TRUE(service().Connect());
  ASSERT_TRUE(Connected(client()));
  ASSERT_TRUE(client().CreateRoom("report", {}));
  EXPECT_EQ(Run("expect-in-room\n").status, kScriptPassed);
  ASSERT_TRUE(client().SetRoomProperties({{RoomWater::kStepKey, platform::net::Value(std::int32_t{4})},
                                          {RoomWater::kHeightKey, platform::net::Value(1.5f)}}));
  const std::int32_t id = client().Instantiate("Cars/none", {3, 0, 1}, {0, 0, 0, 1}, 0, {});
  ASSERT_TRUE(world_.StepUntil([&] {
    client().Service(1);
    return client().CurrentRoom()->properties.contains(RoomWater::kStepKey);
  }));
  testing::internal::CaptureStdout();
  EXPECT_EQ(Run("net-report\n").status, kScriptPassed);
  const std::string out = testing::internal::GetCapturedStdout();
  const nlohmann::json report = nlohmann::json::parse(out.substr(0, out.find('\n')));
  EXPECT_EQ(report["room"], "report");
  EXPECT_EQ(report["actor"], report["master"]);
  ASSERT_EQ(report["players"].size(), 1u);
  EXPECT_EQ(report["players"][0]["actor"], report["actor"]);
  EXPECT_EQ(report["players"][0]["ready"], false);
  EXPECT_EQ(report["water"]["step"], 4);
  EXPECT_EQ(report["water"]["height"], 1.5);
  bool found = false;
  for (const auto& object : report["objects"]) found |= object["id"] == id && object["pose"][0] == 3.0;
  EXPECT_TRUE(found) << report.dump();
  EXPECT_GT(report["traffic"]["bytesSent"].get<std::uint64_t>(), 0u);
}

TEST_F(NetScriptStepsTest, APlayerCountMustBeANumberInRange) {
  StepRegistry registry = StepRegistry::WithGenericSteps();
  AddNetScriptSteps(registry);
  for (const char* bad :
       {"expect-players\n", "expect-players two\n", "expect-players 0\n", "expect-in-room 3\n"})
    EXPECT_FALSE(ParseScript("net.script", bad, registry).Ok()) << bad;
}

}  // namespace
}  // namespace TeamplateGame::test
