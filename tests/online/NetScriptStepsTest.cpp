// Online conditions in scripted runs: a wait that holds passes, and one whose time runs out
// fails the run saying what it found.
#include <gtest/gtest.h>

#include <memory>

#include "online/NetScriptSteps.h"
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

  platform::test::HeadlessWorld world_;
  std::unique_ptr<platform::net::test::Peer> peer_;
};

TEST_F(NetScriptStepsTest, RoomConditionsWaitAndFailWithWhatTheyFound) {
  EXPECT_EQ(Run("expect-in-room within 1\n").message,
            "net.script:1: expect-in-room: not in a room (" + std::string(client().StateName()) + ")");
  ASSERT_TRUE(service().Connect());
  EXPECT_EQ(Run("wait 1\n").status, kScriptPassed);
  ASSERT_TRUE(client().CreateRoom("script", {}));
  EXPECT_EQ(Run("expect-in-room\nexpect-players 1\n").status, kScriptPassed)
      << "the wait lasts until it holds";
  EXPECT_EQ(Run("expect-players 2 within 1\n").message,
            "net.script:1: expect-players: the room holds 1 players, not 2");
  peer_ = std::make_unique<platform::net::test::Peer>(client().Settings(), "Bo");
  ASSERT_TRUE(peer_->client.ConnectUsingSettings());
  EXPECT_EQ(Run("wait 1\n").status, kScriptPassed);
  ASSERT_TRUE(peer_->client.JoinRoom("script"));
  EXPECT_EQ(Run("expect-players 2\n").status, kScriptPassed);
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
