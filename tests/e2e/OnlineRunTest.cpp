// Online play end to end: real `tidecross` processes with differently customized cars meet on
// a real room server, each through its own UDP proxy, and are checked through what their
// net-report lines say: the room, the cars every member holds, the chat, the water.
#include <algorithm>

#include "SyncLobbyReports.h"

namespace e2e {
namespace {

using nlohmann::json;

TEST_F(OnlineRun, FourPlayersMeetInTheSyncedLobbyChatAndOneRejoinsAfterGoingDark) {
  const double loss = LongRun() ? 0.05 : 0.0;
  Player& ana = AddPlayer("Ana", kLooks[0], loss);
  Player& badr = AddPlayer("Badr", kLooks[1], loss);
  Player& cai = AddPlayer("Cai", kLooks[2], loss);
  // Dana's client gives up on a silent server after 2 s, well before the room forgets her.
  Player& dana = AddPlayer("Dana", kLooks[3], loss, "timeout_ms = 2000\n");
  ASSERT_FALSE(HasFatalFailure());
  // Badr and Dana play on a phone held upright.
  Launch(ana, FromTheSyncedLobby({"sync-host", "drive", "look", "say", "hear", "wait-rejoin"}),
         FourPlayerValues("Ana", 11,
                          {{"WATCH", "Badr"}, {"SAY", "hello harbour"}, {"AFTER", "joined the game"}}));
  Launch(badr, FromTheSyncedLobby({"sync-guest", "drive", "look", "say", "hear", "wait-rejoin"}),
         FourPlayerValues("Badr", 12,
                          {{"WATCH", "Ana"},
                           {"SAY", "مرحبا بالجميع"},
                           {"AFTER", "hello harbour : Ana"},
                           {"SIZE", "720x1280"}}));
  Launch(cai, FromTheSyncedLobby({"sync-guest", "drive", "hear", "wait-rejoin"}),
         FourPlayerValues("Cai", 13));
  // No picture before Dana goes dark: a first frame drawn on the software rasterizer can stall
  // her longer than her short timeout.
  Launch(dana, FromTheSyncedLobby({"sync-guest", "drive", "hear", "dark"}),
         FourPlayerValues("Dana", 14, {{"SIZE", "720x1280"}}));

  ASSERT_TRUE(Until([&] { return !ana.Reports(InRoom).empty(); }));
  for (Player* guest : {&badr, &cai, &dana}) guest->Signal("room-made");

  // Everybody drives and shows both messages, in the same order.
  const std::vector<Player*> everyone{&ana, &badr, &cai, &dana};
  ASSERT_TRUE(Until([&] {
    return std::all_of(everyone.begin(), everyone.end(),
                       [&](Player* p) { return !p->Reports(HeardBoth).empty(); });
  }));
  ExpectOneChatInOneRoom(everyone);

  Away away;
  GoDarkAndRejoin(
      dana, {&ana, &badr, &cai}, [this](const std::function<bool()>& done) { return Until(done); }, away);
  if (HasFatalFailure()) return;
  ExpectAllPassed();
  ExpectTheRunsEnd({&ana, &badr, &cai}, everyone, away);
}

// The water steps a report says this client showed, as step → height.
std::map<int, float> Shown(const json& report) {
  std::map<int, float> shown;
  if (!InRoom(report)) return shown;
  for (const json& step : report["water"]["shown"]) shown[step[0].get<int>()] = step[1].get<float>();
  return shown;
}

TEST_F(OnlineRun, AHomeRoomOnLevel2HasOneWaterForEveryMemberThroughAMasterSwitch) {
  Player& ana = AddPlayer("Ana", kLooks[0]);
  Player& badr = AddPlayer("Badr", kLooks[1]);
  Player& cai = AddPlayer("Cai", kLooks[2]);
  ASSERT_FALSE(HasFatalFailure());
  auto values = [](const std::string& nick, int seed) {
    std::map<std::string, std::string> all = Values(nick, seed, 3);
    all.insert(
        {{"STEP", "3"},
         {"LATER", "8"},
         {"ROW",
          "HomePanels/JoinRoomPanel/RoomListPanel/Viewport/Content/RoomListEntry(Clone)/JoinRoomButton"}});
    return all;
  };
  Launch(ana, {"home-online", "home-create", "water", "master-leaves"}, values("Ana", 21));
  Launch(badr, {"home-online", "home-quick-play", "water", "water-later"}, values("Badr", 22));
  Launch(cai, {"home-online", "home-join-row", "water", "water-later"}, values("Cai", 23));
  ASSERT_TRUE(Until([&] { return !ana.Reports(InRoom).empty(); }));
  const json& made = *ana.Reports(InRoom).front();
  EXPECT_EQ(made["scene"], "Level2");
  EXPECT_NE(made["room"], "مرفأ المد") << "the room's name travels shaped";
  for (Player* guest : {&badr, &cai}) guest->Signal("room-made");
  ExpectAllPassed();

  // Everybody was in the one room; Ana left at step 3 or later and another member carried on.
  const int anaActor = made["actor"];
  std::map<int, float> heights;  // step → the height the first client showed there
  for (Player* p : {&ana, &badr, &cai}) {
    ASSERT_FALSE(p->reports.empty()) << p->nick;
    const json& last = p->reports.back();
    EXPECT_EQ(last["room"], made["room"]) << p->nick;
    const std::map<int, float> shown = Shown(last);
    ASSERT_FALSE(shown.empty()) << p->nick;
    // From the step it came in at, every step in turn, each at the height the others showed.
    EXPECT_EQ(shown.rbegin()->first - shown.begin()->first + 1, int(shown.size())) << p->nick << last.dump();
    for (const auto& [step, height] : shown) {
      const auto [first, added] = heights.emplace(step, height);
      EXPECT_EQ(first->second, height) << p->nick << " at step " << step;
    }
    if (p != &ana) {
      EXPECT_GE(shown.rbegin()->first, 8) << p->nick;
      EXPECT_NE(last["master"], anaActor) << p->nick << ": the master switched";
    }
  }
  EXPECT_LT(heights.begin()->second, heights.rbegin()->second) << "Level2's water rises";
}

// The port a game's own server took, from its log line; 0 before it is logged.
std::uint16_t EmbeddedPort(const GameProcess& game) {
  const std::string logged = "Room server started on this machine, port ";
  for (const std::string& line : game.Lines())
    if (const std::size_t at = line.find(logged); at != std::string::npos)
      return std::uint16_t(std::stoi(line.substr(at + logged.size())));
  return 0;
}

TEST_F(OnlineRun, TwoPlayersMeetOnTheServerOneOfTheirGamesStarted) {
  Player& ana = AddPlayer("Ana", kLooks[0], 0.0, "", kEmbedded);
  ASSERT_FALSE(HasFatalFailure());
  auto values = [](const std::string& nick, const std::string& watch) {
    std::map<std::string, std::string> all = Values(nick, nick == "Ana" ? 31 : 32, 2);
    all["WATCH"] = watch;
    return all;
  };
  Launch(ana, {"home-online", "sync-login", "sync-host", "drive", "look", "hold"}, values("Ana", "Badr"));
  ASSERT_TRUE(Until([&] { return EmbeddedPort(*ana.game) != 0 && !ana.Reports(InRoom).empty(); }));
  Player& badr = AddPlayer("Badr", kLooks[1], 0.0, "", EmbeddedPort(*ana.game));
  ASSERT_FALSE(HasFatalFailure());
  badr.Signal("room-made");
  Launch(badr, {"home-online", "sync-login", "sync-guest", "drive", "look"}, values("Badr", "Ana"));
  auto driving = [](const json& report) { return report.value("cars", json::array()).size() == 2; };
  // Badr's run ends after its picture of Ana's car; then Ana may close her server.
  ASSERT_TRUE(Until([&] { return badr.game->Exited(); }));
  ana.Signal("done");
  ExpectAllPassed();
  const json& host = *ana.Reports(driving).front();
  const json& guest = *badr.Reports(driving).front();
  EXPECT_EQ(guest["room"], host["room"]);
  EXPECT_EQ(guest["master"], host["actor"]);
  EXPECT_EQ(guest["players"].size(), 2u);
  EXPECT_EQ(server_->Lines().size(), 1u) << "the room server saw nobody: " << server_->Output();
}

}  // namespace
}  // namespace e2e
