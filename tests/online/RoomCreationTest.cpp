// Every room-creation path against what the server holds for the room it made.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "LobbyServerFixture.h"
#include "foundation/GameConstant.h"
#include "online/RoomCreation.h"
#include "platform/core/Random.h"

namespace TeamplateGame::test {
namespace {

using platform::net::RoomOptions;

TEST(RoomCreationCounts, TextsBecomeSizesFromTwoToEight) {
  struct Case {
    const char* text;
    int parsed;
    int players;
  };
  const Case cases[] = {
      {"8", 8, 8},   {"12", 12, 8},   {"1", 1, 2}, {"", 0, 2},   {"abc", 0, 2},
      {"300", 0, 2}, {"255", 255, 8}, {"5", 5, 5}, {"5x", 0, 2}, {"-3", 0, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoomCreation::ParseCount(c.text), c.parsed) << '"' << c.text << '"';
    EXPECT_EQ(RoomCreation::PlayersFromText(c.text), c.players) << '"' << c.text << '"';
  }
}

TEST(RoomCreationNames, GeneratedNamesStayInTheirRangeAndTypedNamesWin) {
  platform::Random::Seed(7);
  const std::regex shape("Room [1-9][0-9]{3}");
  for (int i = 0; i < 500; ++i) {
    const std::string name = RoomCreation::NameOrGenerated("");
    ASSERT_TRUE(std::regex_match(name, shape)) << name;
  }
  EXPECT_EQ(RoomCreation::NameOrGenerated("Harbour"), "Harbour");
}

class RoomCreationPaths : public LobbyServerFixture {};

TEST_F(RoomCreationPaths, TheServerHoldsEachPathsOptions) {
  struct Case {
    const char* path;
    std::function<RoomOptions()> options;
    int maxPlayers;
    int emptyTtlMs;
    bool listsCreator;  // "PN" and "MP" reach the lobby's room list
  };
  const Case cases[] = {
      {"home form", [] { return RoomCreation::HomeForm(12, "Ada", "Level2"); }, 8, 90000, true},
      {"home quick play", [] { return RoomCreation::HomeQuickPlayFallback("Ada", "FullMap"); }, 5, 90000,
       true},
      {"home panel", [] { return RoomCreation::HomePanelCreate("3"); }, 3, 50000, false},
      {"lobby quick play", [] { return RoomCreation::LobbyQuickPlayFallback(); }, 8, 0, false},
      {"non-synced create", [] { return RoomCreation::NoneSyncCreate("abc"); }, 2, 50000, false},
      {"synced create", [] { return RoomCreation::SizeOnly("6"); }, 6, 0, false},
  };
  auto watcher = Connected("Watcher");
  ASSERT_TRUE(watcher->client.JoinLobby());
  ASSERT_TRUE(PumpUntil({watcher.get()}, [&] { return watcher->client.InLobby(); }));
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto maker = Connected("Ada");
    const std::string name = "room" + std::to_string(index++);
    ASSERT_TRUE(maker->client.CreateRoom(name, c.options()));
    ASSERT_TRUE(PumpUntil({maker.get(), watcher.get()}, [&] {
      if (!maker->client.InRoom()) return false;
      for (const auto& e : watcher->log.roomList)
        if (e.name == name) return true;
      return false;
    }));
    const platform::net::RoomState& room = *maker->client.CurrentRoom();
    EXPECT_EQ(room.maxPlayers, c.maxPlayers);
    EXPECT_EQ(room.emptyRoomTtlMs, c.emptyTtlMs);
    EXPECT_EQ(room.playerTtlMs, GameConstant::PlayerTtlMs);
    EXPECT_TRUE(room.open);
    EXPECT_TRUE(room.visible);
    const platform::net::RoomListEntry* listed = nullptr;
    for (const auto& e : watcher->log.roomList)
      if (e.name == name) listed = &e;
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->properties.count(std::string(GameConstant::KeyPlayerName)), c.listsCreator ? 1u : 0u);
    EXPECT_EQ(listed->properties.count(std::string(GameConstant::KeyMapName)), c.listsCreator ? 1u : 0u);
    if (c.listsCreator) {
      EXPECT_EQ(listed->properties.at(std::string(GameConstant::KeyPlayerName)).TextOr("?"), "Ada");
    }
  }
}

TEST_F(RoomCreationPaths, APlayerWhoDropsOutRejoinsAsTheSameActor) {
  auto peers = InOneRoom(2, RoomCreation::SizeOnly("4"));
  Peer& guest = *peers[1];
  const std::int32_t actor = guest.client.LocalPlayer()->actor;
  ASSERT_TRUE(guest.client.LeaveRoom(true));
  ASSERT_TRUE(PumpUntil(peers, [&] { return guest.log.Saw("leftRoom") && peers[0]->log.Saw("playerLeft"); }));
  ASSERT_FALSE(peers[0]->log.left.empty());
  EXPECT_TRUE(peers[0]->log.left.back().inactive) << "the room keeps the leaver as an inactive member";
  ASSERT_TRUE(guest.client.RejoinRoom());
  ASSERT_TRUE(PumpUntil(peers, [&] { return guest.client.InRoom(); }));
  EXPECT_EQ(guest.client.LocalPlayer()->actor, actor);
}

}  // namespace
}  // namespace TeamplateGame::test
