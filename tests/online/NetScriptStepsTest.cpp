// Online conditions in scripted runs: a wait that holds passes, and one whose time runs out
// fails the run saying what it found.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "gameplay/water/IncreaseWater.h"
#include "online/CarNetworkSync.h"
#include "online/ChatBox.h"
#include "online/NetScriptSteps.h"
#include "online/RoomWater.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/net/Recorder.h"
#include "platform/netview/NetworkService.h"
#include "platform/netview/NetworkView.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/UiFactory.h"
#include "platform/vehicle/VehicleCamera.h"
#include "scenes/OnlineWidgets.h"
#include "support/HeadlessWorld.h"
#include "support/InPlaceScriptHost.h"

namespace TeamplateGame::test {
namespace {

using namespace platform::script;

// Runs short scripts of online steps in a headless world and checks their status, their printed
// output or the exact failure message. Run parses the text with the generic and the online steps
// registered, then plays it through a host whose callback services the network clients before it
// steps the world, so a waiting step can see replies arrive. RoomWithBo makes a two-member room
// for tests that need another player; peer_ is null until a test creates it. Tests with cars must
// register the car template before one is instantiated.
class NetScriptStepsTest : public ::testing::Test {
 protected:
  // Text that does not parse fails the test here and comes back as kScriptInvalid with the
  // parser's message, so the caller still has a result to compare and the failed parse is not
  // dereferenced.
  RunResult Run(const std::string& text) {
    StepRegistry registry = StepRegistry::WithGenericSteps();
    AddNetScriptSteps(registry);
    const auto parsed = ParseScript("net.script", text, registry);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    if (!parsed.Ok()) return {kScriptInvalid, parsed.Error(), 0};
    // Both clients are serviced before the world moves, so what the network brought is already in
    // the client when the scene's components run in that frame. Bo's client is not part of this
    // world and moves on by the call made here.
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

  // This client's room "r" with the peer Bo in it.
  void RoomWithBo() {
    // The nickname is set before the room is made, as failure messages list the members by it:
    // "(Ana, Bo)". The waits in between are needed because Bo can join "r" only once it exists,
    // and the room counts two only after that join has reached this client. The helper returns
    // void because the ASSERT macros need that.
    ASSERT_TRUE(service().Connect());
    ASSERT_TRUE(Connected(client()));
    client().SetNickName("Ana");
    ASSERT_TRUE(client().CreateRoom("r", {}));
    ASSERT_EQ(Run("expect-in-room\n").status, kScriptPassed);
    peer_ = std::make_unique<platform::net::test::Peer>(client().Settings(), "Bo");
    ASSERT_TRUE(peer_->client.ConnectUsingSettings());
    ASSERT_TRUE(Connected(peer_->client));
    ASSERT_TRUE(peer_->client.JoinRoom("r"));
    ASSERT_EQ(Run("expect-players 2\n").status, kScriptPassed);
  }
  // What one net-report step printed.
  nlohmann::json Report() {
    // The JSON is the first line of what was captured, and anything printed after it is cut off.
    // Without a newline find returns npos and the whole text is parsed.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run("net-report\n").status, kScriptPassed);
    const std::string out = testing::internal::GetCapturedStdout();
    return nlohmann::json::parse(out.substr(0, out.find('\n')));
  }

  platform::test::HeadlessWorld world_;
  std::unique_ptr<platform::net::test::Peer> peer_;
};

constexpr const char* kCarTemplate = "Cars/ScriptTest";

// A networked car without a controller: enough for the steps, which look only at views.
platform::GameObject* BuildTestCar() {
  platform::GameObject* car = platform::GameObject::Create(kCarTemplate);
  car->AddComponent<platform::netview::NetworkView>();
  car->AddComponent<CarNetworkSync>();
  return car;
}

TEST_F(NetScriptStepsTest, RoomConditionsWaitAndFailWithWhatTheyFound) {
  EXPECT_EQ(Run("expect-in-room within 1\n").message,
            "net.script:1: expect-in-room: not in a room (" + std::string(client().StateName()) + ")");
  ASSERT_TRUE(service().Connect());
  ASSERT_TRUE(Connected(client()));
  ASSERT_TRUE(client().CreateRoom("script", {}));
  // CreateRoom returning true does not yet mean that the room is entered, which is why the script
  // starts by waiting for it.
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
  // This test makes no water component, so the report has to take step 4 and height 1.5 from the
  // room's properties. 1.5 is exact in binary, so the float equals the JSON number compared below.
  ASSERT_TRUE(client().SetRoomProperties({{RoomWater::kStepKey, platform::net::Value(std::int32_t{4})},
                                          {RoomWater::kHeightKey, platform::net::Value(1.5f)}}));
  // This test registers no template under this name, so the object is looked for in the room's
  // state and not as a car in the scene; the report must list it all the same.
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

TEST_F(NetScriptStepsTest, SpectateFollowsThatPlayersCarAndSaysWhyItCannot) {
  platform::Resources::Register(kCarTemplate, BuildTestCar);
  auto* camera = platform::GameObject::Create("Chase")->AddComponent<platform::VehicleCamera>();
  RoomWithBo();
  EXPECT_EQ(Run("spectate Cy\n").message, "net.script:1: spectate: no player \"Cy\" in the room (Ana, Bo)");
  EXPECT_EQ(Run("spectate Bo\n").message, "net.script:1: spectate: \"Bo\" has no car in this scene")
      << "after waiting for it";
  platform::GameObject* mine =
      platform::netview::NetworkInstantiate(kCarTemplate, {0, 0, 0}, {1, 0, 0, 0}, 0, {});
  ASSERT_NE(mine, nullptr);
  // Bo's car is made by a bare client, so it enters this scene only when this client hears of it;
  // expect-cars 2 waits for that before spectate looks for the car.
  const std::int32_t theirs = peer_->client.Instantiate(kCarTemplate, {5, 0, 2}, {0, 0, 0, 1}, 0, {});
  EXPECT_EQ(Run("expect-cars 2\nspectate Bo\n").status, kScriptPassed);
  ASSERT_NE(service().FindView(theirs), nullptr);
  EXPECT_EQ(camera->playerCar.Get(), &service().FindView(theirs)->gameObject());
  EXPECT_EQ(Run("spectate Ana\n").status, kScriptPassed);
  EXPECT_EQ(camera->playerCar.Get(), mine);
  EXPECT_EQ(Run("expect-cars 3 within 1\n").message,
            "net.script:1: expect-cars: the scene holds 2 networked cars, not 3");

  const nlohmann::json report = Report();
  ASSERT_EQ(report["cars"].size(), 2u) << report.dump();
  std::map<std::int32_t, std::int32_t> owners;
  for (const auto& car : report["cars"]) owners[car["id"]] = car["owner"];
  EXPECT_EQ(owners[theirs], peer_->client.LocalPlayer()->actor);
  EXPECT_EQ(owners[mine->GetComponent<platform::netview::NetworkView>()->ViewId()], report["actor"]);
  EXPECT_GT(report["monotonic"].get<double>(), 0.0);
}

TEST_F(NetScriptStepsTest, ATracePrintsEveryCarOnceAFrameForItsDuration) {
  platform::Resources::Register(kCarTemplate, BuildTestCar);
  RoomWithBo();
  platform::GameObject* mine =
      platform::netview::NetworkInstantiate(kCarTemplate, {1, 2, 3}, {1, 0, 0, 0}, 0, {});
  ASSERT_NE(mine, nullptr);
  const std::int32_t id = mine->GetComponent<platform::netview::NetworkView>()->ViewId();
  testing::internal::CaptureStdout();
  EXPECT_EQ(Run("net-trace 3\n").status, kScriptPassed);
  std::istringstream out(testing::internal::GetCapturedStdout());
  std::vector<nlohmann::json> frames;
  for (std::string line; std::getline(out, line);) frames.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_LT(frames[0]["trace"].get<double>(), frames[2]["trace"].get<double>());
  for (const nlohmann::json& frame : frames) {
    EXPECT_EQ(frame["actor"], client().LocalPlayer()->actor);
    // One car gives one row of view id, owner and position: id 7 owned by actor 1 would read
    // [[7,1,1.0,2.0,3.0]]. Nothing drives the car, so the three frames carry the same row.
    EXPECT_EQ(frame["cars"],
              nlohmann::json::parse("[[" + std::to_string(id) + "," +
                                    std::to_string(client().LocalPlayer()->actor) + ",1.0,2.0,3.0]]"));
  }
}

TEST_F(NetScriptStepsTest, ChatLinesAreWaitedForAndReported) {
  RoomWithBo();
  platform::GameObject& canvas = platform::ui::UiFactory::CreateCanvas("Canvas")->gameObject();
  BuildChat(canvas);
  EXPECT_EQ(Run("expect-chat hello within 1\n").message, "net.script:1: expect-chat: the chat shows []");
  ASSERT_TRUE(peer_->client.RemoteCall(ChatBox::kViewId, std::string(ChatBox::ChatRPC),
                                       platform::net::RpcTarget::All, {platform::net::Value("hello")}));
  // The line shown is "hello : Bo", text then sender, so the step does not ask for the whole line
  // to equal its argument.
  EXPECT_EQ(Run("expect-chat hello\n").status, kScriptPassed);
  EXPECT_EQ(Report()["chat"], nlohmann::json::array({"hello : Bo"}));
}

TEST_F(NetScriptStepsTest, TheReportListsEveryWaterStepThisClientShowed) {
  platform::GameObject* node = platform::GameObject::Create("Water");
  node->transform().Position({0.0f, -2.0f, 0.0f});
  auto* rise = node->AddComponent<IncreaseWater>();
  // The one entry serves both steps watched here: from -2.0 the water goes to -1.75 and then to
  // -1.5. These heights are exact in binary, so the report can be compared without a tolerance.
  rise->valueIncrease = {0.25f};
  rise->startTime = 0.5f;
  rise->waitTime = 0.5f;
  node->AddComponent<RoomWater>();
  EXPECT_EQ(Run("expect-water-step 0 within 0\n").status, kScriptPassed) << "outside a room too";
  RoomWithBo();
  // Which step the water has reached when the wait ends depends on the frames run so far, so the
  // number is left out of the comparison.
  EXPECT_THAT(Run("expect-water-step 99 within 1\n").message,
              testing::StartsWith("net.script:1: expect-water-step: the water is at step "));
  EXPECT_EQ(Run("expect-water-step 2\n").status, kScriptPassed) << "this client is the master";
  // Taken right after step 2 shows, as a later report could hold a third step and no longer match
  // the list.
  const nlohmann::json report = Report();
  EXPECT_EQ(report["water"]["shown"], nlohmann::json::parse("[[0,-2.0],[1,-1.75],[2,-1.5]]"))
      << report.dump();
}

// Nothing runs here: the parser itself must refuse these lines. They cover a missing argument, a
// word where a number belongs, a number that is too low and an argument too many. A water step may
// be 0, as used above, but not -1, while a count of players or cars starts at 1.
TEST_F(NetScriptStepsTest, ArgumentsAreCheckedWhenTheScriptIsRead) {
  StepRegistry registry = StepRegistry::WithGenericSteps();
  AddNetScriptSteps(registry);
  for (const char* bad :
       {"expect-players\n", "expect-players two\n", "expect-players 0\n", "expect-in-room 3\n",
        "expect-cars 0\n", "expect-water-step -1\n", "expect-chat\n", "spectate\n", "spectate Ana Bo\n",
        "net-report now\n", "net-trace\n", "net-trace soon\n"})
    EXPECT_FALSE(ParseScript("net.script", bad, registry).Ok()) << bad;
}

}  // namespace
}  // namespace TeamplateGame::test
