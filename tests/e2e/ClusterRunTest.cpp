// The online run through a cluster: two `tidecross-server` nodes share one Redis registry and the
// four players of the synced-lobby run come in on different nodes. The room lives on one node,
// so the players on the other are redirected there; what every player sees must be what it sees
// with one server.
#include <algorithm>

#include "ClusterNodes.h"
#include "SyncLobbyReports.h"
#include "support/RedisServerProcess.h"

namespace e2e {
namespace {

using nlohmann::json;

// Node "a" is the fixture's server (read with the players); node "b" takes four times a's
// clients, so with as many players on each the registry places a room on b.
class ClusterRun : public OnlineRun {
 protected:
  void SetUp() override {
    ASSERT_TRUE(redis_.Ready()) << "redis-server did not start (scripts/install-deps provides it)";
    server_ = std::make_unique<GameProcess>("a", TIDECROSS_SERVER_BINARY,
                                            NodeArgs(redis_.Address(), "a", "127.0.0.1", 0, 16));
    ASSERT_TRUE(ReadUntil(
        {server_.get()}, [&] { return ServerPort() != 0; }, Clock::now() + kStall))
        << server_->Output();
    nodeB_ = std::make_unique<NodeProcess>(NodeArgs(redis_.Address(), "b", "127.0.0.1", 0, 64),
                                           (logs_ / "b.log").string());
    portB_ = nodeB_->ReadPort();
    ASSERT_NE(portB_, 0) << nodeB_->Log();
  }

  std::string Status() { return ClusterStatus(redis_.Address(), (logs_ / "status.log").string()); }

  // Reads the players until the registry counts `a` and `b` clients on the nodes ("2/16").
  bool UntilCounted(const std::string& a, const std::string& b) {
    std::string status;
    auto next = Clock::now();
    const bool counted = Until([&] {
      if (Clock::now() < next) return false;
      next = Clock::now() + std::chrono::milliseconds(250);
      status = Status();
      return StatusColumn(status, "a", 2) == a && StatusColumn(status, "b", 2) == b;
    });
    if (!counted) ADD_FAILURE() << "the registry never counted " << a << " and " << b << ":\n" << status;
    return counted;
  }

  RedisServerProcess redis_;
  TempFolder logs_;
  std::unique_ptr<NodeProcess> nodeB_;
  std::uint16_t portB_ = 0;
};

TEST_F(ClusterRun, FourPlayersOnTwoNodesMeetInOneRoomChatAndOneRejoinsAfterGoingDark) {
  const double loss = LongRun() ? 0.05 : 0.0;
  // Ana and Badr come in on a, Cai and Dana on b, where the room will be: Dana's way to it is
  // her own proxy, the one that goes dark.
  Player& ana = AddPlayer("Ana", kLooks[0], loss);
  Player& badr = AddPlayer("Badr", kLooks[1], loss);
  Player& cai = AddPlayer("Cai", kLooks[2], loss, "", portB_);
  Player& dana = AddPlayer("Dana", kLooks[3], loss, "timeout_ms = 2000\n", portB_);
  ASSERT_FALSE(HasFatalFailure());
  auto values = [](const std::string& nick, int seed, std::map<std::string, std::string> more) {
    more.merge(Values(nick, seed, 4));
    return more;
  };
  const std::vector<std::string> lobby{"home-online", "sync-login"};
  auto with = [&](std::vector<std::string> tail) {
    tail.insert(tail.begin(), lobby.begin(), lobby.end());
    return tail;
  };
  Launch(ana, with({"../cluster/placed", "sync-host", "drive", "look", "say", "hear", "wait-rejoin"}),
         values("Ana", 11, {{"WATCH", "Badr"}, {"SAY", "hello harbour"}, {"AFTER", "joined the game"}}));
  Launch(badr, with({"sync-guest", "drive", "look", "say", "hear", "wait-rejoin"}),
         values("Badr", 12, {{"WATCH", "Ana"}, {"SAY", "مرحبا بالجميع"}, {"AFTER", "hello harbour : Ana"}}));
  Launch(cai, with({"sync-guest", "drive", "hear", "wait-rejoin"}), values("Cai", 13, {}));
  Launch(dana, with({"sync-guest", "drive", "hear", "dark"}), values("Dana", 14, {}));

  // Everybody is in a lobby: a is four times as loaded as b, and Ana's create goes to b.
  ASSERT_TRUE(UntilCounted("2/16", "2/64"));
  ana.Signal("placed");
  ASSERT_TRUE(Until([&] { return !ana.Reports(InRoom).empty(); }));
  const std::string room = (*ana.Reports(InRoom).front())["room"];
  EXPECT_EQ(StatusColumn(Status(), room, 1), "b") << Status();
  for (Player* guest : {&badr, &cai, &dana}) guest->Signal("room-made");

  // Everybody drives and shows both messages, in the same order.
  auto heard = [](const json& report) { return Said(report).size() == 2; };
  const std::vector<Player*> everyone{&ana, &badr, &cai, &dana};
  ASSERT_TRUE(Until([&] {
    return std::all_of(everyone.begin(), everyone.end(),
                       [&](Player* p) { return !p->Reports(heard).empty(); });
  }));
  // All four play on b; a keeps none of them.
  EXPECT_EQ(StatusColumn(Status(), room, 2), "4/4") << Status();
  EXPECT_EQ(StatusColumn(Status(), "a", 2), "0/16") << Status();
  const std::vector<std::string> said = Said(*ana.Reports(heard).front());
  EXPECT_EQ(said[0], "hello harbour : Ana");
  EXPECT_EQ(said[1].rfind("Badr : ", 0), 0u) << said[1];
  EXPECT_NE(said[1], "Badr : مرحبا بالجميع") << "the Arabic line is shown shaped";
  for (Player* p : everyone) {
    const json& report = *p->Reports(heard).front();
    EXPECT_EQ(Said(report), said) << p->nick;
    EXPECT_EQ(report["room"], room) << p->nick;
    EXPECT_EQ(report["players"].size(), 4u) << p->nick;
    EXPECT_EQ(report["cars"].size(), 4u) << p->nick << " holds a car of each player";
  }

  // Dana's network goes dark past her timeout: the level offers to rejoin, on b.
  const json& before = *dana.Reports(heard).front();
  const int danaActor = before["actor"];
  const std::vector<int> danaCar = CarsOf(before, danaActor);
  ASSERT_EQ(danaCar.size(), 1u) << before.dump();
  dana.proxy->SetBlackhole(true);
  ASSERT_TRUE(Until([&] { return !dana.Reports([](const json& r) { return !InRoom(r); }).empty(); }));
  const std::size_t dark = dana.reports.size();
  for (Player* p : {&ana, &badr, &cai}) p->Signal("dark");
  dana.proxy->SetBlackhole(false);
  dana.Signal("proxy-back");
  ASSERT_TRUE(Until([&] { return dana.reports.size() > dark; }));
  const json& back = dana.reports.back();
  ASSERT_TRUE(InRoom(back)) << back.dump();
  EXPECT_EQ(back["room"], room);
  EXPECT_EQ(back["actor"], danaActor) << "the same actor";
  EXPECT_EQ(CarsOf(back, danaActor), danaCar) << "driving the car the room kept";
  EXPECT_EQ(back["cars"].size(), 4u);

  for (Player* p : {&ana, &badr, &cai}) p->Signal("rejoined");
  ExpectAllPassed();
  for (Player* p : {&ana, &badr, &cai}) {
    ASSERT_GE(p->reports.size(), 2u) << p->nick;
    const json& during = p->reports[p->reports.size() - 2];
    EXPECT_EQ(CarsOf(during, danaActor), danaCar) << p->nick << " keeps the car of a player away";
    EXPECT_EQ(CarsOf(p->reports.back(), danaActor), danaCar) << p->nick;
  }
  for (Player* p : everyone) {
    ExpectOneCarEach(*p);
    // "FullMap"'s water does not rise: no room step, and only the start shown.
    for (const json* report :
         p->Reports([](const json& r) { return InRoom(r) && r["scene"] == "SyncGamePlay"; })) {
      EXPECT_TRUE((*report)["water"]["step"].is_null()) << p->nick;
      EXPECT_LE((*report)["water"]["shown"].size(), 1u) << p->nick;
    }
  }
}

}  // namespace
}  // namespace e2e
