// What the synced-lobby runs read from the players' net-report lines, and the cars and script
// values they play with.
#pragma once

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

// The end of the synced-lobby run, once every game has ended: the players who stayed kept the
// car of the one who went dark (actor `away`, car `car`) while she was away and after; nobody
// ever held two cars of one player; and "FullMap"'s water never rose (no room step, only the
// start shown).
inline void ExpectTheRunsEnd(const std::vector<Player*>& stayed, const std::vector<Player*>& everyone,
                             int away, const std::vector<int>& car) {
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
