// Online play end to end: real `tidecross` processes with differently customized cars meet on
// a real room server, each through its own UDP proxy, and are checked through what their
// net-report lines say: the room, the cars every member holds, the chat, the water.
#include <algorithm>
#include <set>

#include "OnlineRun.h"

namespace e2e {
namespace {

using nlohmann::json;

// Arabic body texts as the garage stores them (shaped).
const CarLook kLooks[] = {
    {0.10f, 0.35f, 0.85f, 3, "ﺓﺭﺎﻴﺳ", "Ana 1"},
    {0.95f, 0.75f, 0.10f, 7, "ﺎﺒﺣﺮﻣ", "Badr 2"},
    {0.15f, 0.70f, 0.25f, 12, "ﻊﻴﻤﺠﻟﺎﺑ", "Cai 3"},
    {0.92f, 0.92f, 0.95f, 9, "ﺎﺒﺣﺮﻣ ﺓﺭﺎﻴﺳ", "Dana 4"},
};

bool InRoom(const json& report) { return report.contains("room"); }

// The chat lines of a report (a message reads "text : sender"; notices, which each member
// gets only for the others, are left out).
std::vector<std::string> Said(const json& report) {
  std::vector<std::string> said;
  for (const std::string& line : report.value("chat", std::vector<std::string>{}))
    if (line.find(" : ") != std::string::npos) said.push_back(line);
  return said;
}

// The ids of the networked cars `owner` has in the scene of this report.
std::vector<int> CarsOf(const json& report, int owner) {
  std::vector<int> ids;
  for (const json& car : report.value("cars", json::array()))
    if (car["owner"] == owner) ids.push_back(car["id"]);
  return ids;
}

// No member ever holds two cars of one player, in any report.
void ExpectOneCarEach(const Player& player) {
  for (const json& report : player.reports) {
    std::multiset<int> owners;
    for (const json& car : report.value("cars", json::array())) owners.insert(car["owner"].get<int>());
    for (int owner : owners)
      EXPECT_EQ(owners.count(owner), 1u)
          << player.nick << " holds two cars of " << owner << ": " << report["cars"].dump();
  }
}

// The values every script takes; a long run drives longer before it checks.
std::map<std::string, std::string> Values(const std::string& nick, int seed, int cars) {
  return {{"NICK", nick},
          {"SEED", std::to_string(seed)},
          {"CARS", std::to_string(cars)},
          {"DRIVE", LongRun() ? "30s" : "2s"}};
}

TEST_F(OnlineRun, FourPlayersMeetInTheSyncedLobbyChatAndOneRejoinsAfterGoingDark) {
  const double loss = LongRun() ? 0.05 : 0.0;
  Player& ana = AddPlayer("Ana", kLooks[0], loss);
  Player& badr = AddPlayer("Badr", kLooks[1], loss);
  Player& cai = AddPlayer("Cai", kLooks[2], loss);
  // Dana's client gives up on a silent server after 2 s, well before the room forgets her.
  Player& dana = AddPlayer("Dana", kLooks[3], loss, "timeout_ms = 2000\n");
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
  Launch(ana, with({"sync-host", "drive", "say", "hear", "wait-rejoin"}),
         values("Ana", 11, {{"WATCH", "Badr"}, {"SAY", "hello harbour"}, {"AFTER", "joined the game"}}));
  Launch(badr, with({"sync-guest", "drive", "say", "hear", "wait-rejoin"}),
         values("Badr", 12, {{"WATCH", "Ana"}, {"SAY", "مرحبا بالجميع"}, {"AFTER", "hello harbour : Ana"}}));
  Launch(cai, with({"sync-guest", "drive", "hear", "wait-rejoin"}), values("Cai", 13, {{"WATCH", "Dana"}}));
  Launch(dana, with({"sync-guest", "drive", "hear", "dark"}), values("Dana", 14, {{"WATCH", "Cai"}}));

  ASSERT_TRUE(Until([&] { return !ana.Reports(InRoom).empty(); }));
  for (Player* guest : {&badr, &cai, &dana}) guest->Signal("room-made");

  // Everybody drives and shows both messages, in the same order.
  auto heard = [](const json& report) { return Said(report).size() == 2; };
  const std::vector<Player*> everyone{&ana, &badr, &cai, &dana};
  ASSERT_TRUE(Until([&] {
    return std::all_of(everyone.begin(), everyone.end(),
                       [&](Player* p) { return !p->Reports(heard).empty(); });
  }));
  const std::vector<std::string> said = Said(*ana.Reports(heard).front());
  EXPECT_EQ(said[0], "hello harbour : Ana");
  EXPECT_EQ(said[1].rfind("Badr : ", 0), 0u) << said[1];
  EXPECT_NE(said[1], "Badr : مرحبا بالجميع") << "the Arabic line is shown shaped";
  for (Player* p : everyone) EXPECT_EQ(Said(*p->Reports(heard).front()), said) << p->nick;
  for (Player* p : everyone) {
    const json& report = *p->Reports(heard).front();
    EXPECT_EQ(report["players"].size(), 4u) << p->nick;
    EXPECT_EQ(report["cars"].size(), 4u) << p->nick << " holds a car of each player";
  }

  // Dana's network goes dark past her timeout: the level offers to rejoin.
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
