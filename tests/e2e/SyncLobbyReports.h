// What the synced-lobby runs read from the players' net-report lines, and the cars and script
// values they play with.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "OnlineRun.h"

namespace e2e {

// Arabic body texts as the garage stores them (shaped).
inline const CarLook kLooks[] = {
    {0.10f, 0.35f, 0.85f, 3, "ﺓﺭﺎﻴﺳ", "Ana 1"},
    {0.95f, 0.75f, 0.10f, 7, "ﺎﺒﺣﺮﻣ", "Badr 2"},
    {0.15f, 0.70f, 0.25f, 12, "ﻊﻴﻤﺠﻟﺎﺑ", "Cai 3"},
    {0.92f, 0.92f, 0.95f, 9, "ﺎﺒﺣﺮﻣ ﺓﺭﺎﻴﺳ", "Dana 4"},
};

inline bool InRoom(const nlohmann::json& report) { return report.contains("room"); }

// The chat lines of a report (a message reads "text : sender"; notices, which each member
// gets only for the others, are left out).
inline std::vector<std::string> Said(const nlohmann::json& report) {
  std::vector<std::string> said;
  for (const std::string& line : report.value("chat", std::vector<std::string>{}))
    if (line.find(" : ") != std::string::npos) said.push_back(line);
  return said;
}

// The ids of the networked cars `owner` has in the scene of this report.
inline std::vector<int> CarsOf(const nlohmann::json& report, int owner) {
  std::vector<int> ids;
  for (const nlohmann::json& car : report.value("cars", nlohmann::json::array()))
    if (car["owner"] == owner) ids.push_back(car["id"]);
  return ids;
}

// No member ever holds two cars of one player, in any report.
inline void ExpectOneCarEach(const Player& player) {
  for (const nlohmann::json& report : player.reports) {
    std::multiset<int> owners;
    for (const nlohmann::json& car : report.value("cars", nlohmann::json::array()))
      owners.insert(car["owner"].get<int>());
    for (int owner : owners)
      EXPECT_EQ(owners.count(owner), 1u)
          << player.nick << " holds two cars of " << owner << ": " << report["cars"].dump();
  }
}

// The values every script takes; a long run drives longer before it checks.
inline std::map<std::string, std::string> Values(const std::string& nick, int seed, int cars) {
  return {{"NICK", nick},
          {"SEED", std::to_string(seed)},
          {"CARS", std::to_string(cars)},
          {"DRIVE", LongRun() ? "30s" : "2s"}};
}

// The values of the four-player run's scripts, `more` included.
inline std::map<std::string, std::string> FourPlayerValues(const std::string& nick, int seed,
                                                           std::map<std::string, std::string> more = {}) {
  more.merge(Values(nick, seed, 4));
  return more;
}

// A script that first goes online and logs in to the synced lobby, then runs `tail`.
inline std::vector<std::string> FromTheSyncedLobby(std::vector<std::string> tail) {
  tail.insert(tail.begin(), {"home-online", "sync-login"});
  return tail;
}

// Both messages have arrived: the English one and the Arabic one.
inline bool HeardBoth(const nlohmann::json& report) { return Said(report).size() == 2; }

// Every player, once it heard both messages, shows the same lines in the same order, the Arabic
// one shaped, and is in one room with four players, holding a car of each.
inline void ExpectOneChatInOneRoom(const std::vector<Player*>& everyone) {
  const nlohmann::json& first = *everyone.front()->Reports(HeardBoth).front();
  const std::vector<std::string> said = Said(first);
  EXPECT_EQ(said[0], "hello harbour : Ana");
  EXPECT_EQ(said[1].rfind("Badr : ", 0), 0u) << said[1];
  EXPECT_NE(said[1], "Badr : مرحبا بالجميع") << "the Arabic line is shown shaped";
  for (Player* p : everyone) {
    const nlohmann::json& report = *p->Reports(HeardBoth).front();
    EXPECT_EQ(Said(report), said) << p->nick;
    EXPECT_EQ(report["room"], first["room"]) << p->nick;
    EXPECT_EQ(report["players"].size(), 4u) << p->nick;
    EXPECT_EQ(report["cars"].size(), 4u) << p->nick << " holds a car of each player";
  }
}

// The player who goes dark: her actor and the car the room keeps for her.
struct Away {
  int actor = -1;
  std::vector<int> car;
};
using Wait = std::function<bool(const std::function<bool()>&)>;

// `dana`'s network goes dark past her timeout: her level offers to rejoin; once the network is
// back she rejoins her room as the same actor driving the same car. `others` are told when she
// went dark and when she is back; `until` reads every process until its condition holds.
inline void GoDarkAndRejoin(Player& dana, const std::vector<Player*>& others, const Wait& until, Away& away) {
  const nlohmann::json& before = *dana.Reports(HeardBoth).front();
  away.actor = before["actor"];
  away.car = CarsOf(before, away.actor);
  ASSERT_EQ(away.car.size(), 1u) << before.dump();
  dana.proxy->SetBlackhole(true);
  ASSERT_TRUE(
      until([&] { return !dana.Reports([](const nlohmann::json& r) { return !InRoom(r); }).empty(); }));
  const std::size_t dark = dana.reports.size();
  for (Player* p : others) p->Signal("dark");
  dana.proxy->SetBlackhole(false);
  dana.Signal("proxy-back");
  ASSERT_TRUE(until([&] { return dana.reports.size() > dark; }));
  const nlohmann::json& back = dana.reports.back();
  ASSERT_TRUE(InRoom(back)) << back.dump();
  EXPECT_EQ(back["room"], before["room"]) << "back in her room";
  EXPECT_EQ(back["actor"], away.actor) << "the same actor";
  EXPECT_EQ(CarsOf(back, away.actor), away.car) << "driving the car the room kept";
  EXPECT_EQ(back["cars"].size(), 4u);
  for (Player* p : others) p->Signal("rejoined");
}

// The end of the synced-lobby run, once every game has ended: the players who stayed kept the
// car of the one who went `dark` while she was away and after; nobody
// ever held two cars of one player; and "FullMap"'s water never rose (no room step, only the
// start shown).
inline void ExpectTheRunsEnd(const std::vector<Player*>& stayed, const std::vector<Player*>& everyone,
                             const Away& dark) {
  const int away = dark.actor;
  const std::vector<int>& car = dark.car;
  for (Player* p : stayed) {
    ASSERT_GE(p->reports.size(), 2u) << p->nick;
    const nlohmann::json& during = p->reports[p->reports.size() - 2];
    EXPECT_EQ(CarsOf(during, away), car) << p->nick << " keeps the car of a player away";
    EXPECT_EQ(CarsOf(p->reports.back(), away), car) << p->nick;
  }
  for (Player* p : everyone) {
    ExpectOneCarEach(*p);
    for (const nlohmann::json* report :
         p->Reports([](const nlohmann::json& r) { return InRoom(r) && r["scene"] == "SyncGamePlay"; })) {
      EXPECT_TRUE((*report)["water"]["step"].is_null()) << p->nick;
      EXPECT_LE((*report)["water"]["shown"].size(), 1u) << p->nick;
    }
  }
}

}  // namespace e2e
