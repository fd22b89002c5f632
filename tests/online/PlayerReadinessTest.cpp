// Readiness and colours of the members of a room, as each client sees them.
#include <gtest/gtest.h>

#include <set>

#include "LobbyServerFixture.h"
#include "online/PlayerReadiness.h"
#include "online/RoomCreation.h"

namespace TeamplateGame::test {
namespace {

// Checks the colour table first, then readiness and numbering in real rooms of one, two and nine
// members. Each peer is a client of its own, so a change made by one is waited for until the lists
// of all show it; checking sooner would test news that is still on its way.
TEST(PlayerColors, EachNumberHasItsColourAndEightOnIsBlack) {
  struct Case {
    int number;
    Color color;
  };
  const Case cases[] = {
      {0, {1, 0, 0, 1}},  {1, {0, 1, 0, 1}},
      {2, {0, 0, 1, 1}},  {3, {1, 0.92156863f, 0.015686275f, 1}},
      {4, {0, 1, 1, 1}},  {5, {0.5f, 0.5f, 0.5f, 1}},
      {6, {1, 0, 1, 1}},  {7, {1, 1, 1, 1}},
      {8, {0, 0, 0, 1}},  {40, {0, 0, 0, 1}},
      {-1, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerColor(c.number), c.color) << c.number;
}

class PlayerReadinessTest : public LobbyServerFixture, public ::testing::WithParamInterface<int> {
 protected:
  static void SetReady(Peer& p, bool ready) {
    p.client.SetLocalPlayerProperties({{std::string(PlayerKeys::IsPlayerReady), ready}});
  }
  // Every client knows every member's readiness as `expected`.
  static bool AllSee(const std::vector<std::unique_ptr<Peer>>& peers, const std::vector<bool>& expected) {
    for (const auto& p : peers) {
      const auto members = p->client.PlayerList();
      // The sizes differ while joins are still arriving. Past this the lists are compared by
      // position, so expected must follow the order in which PlayerList gives the members.
      if (members.size() != expected.size()) return false;
      // Readiness not yet received is an empty optional, which equals neither true nor false, so
      // it keeps the wait going.
      for (std::size_t i = 0; i < members.size(); ++i)
        if (ReadyProperty(members[i]) != std::optional<bool>(expected[i])) return false;
    }
    return true;
  }
};

TEST_P(PlayerReadinessTest, OnlyTheMasterSeesEverybodyReady) {
  const int count = GetParam();
  // No room size the game offers holds nine: that case runs in a room without a limit.
  auto peers = InOneRoom(
      count, count > 8 ? platform::net::RoomOptions{} : RoomCreation::SizeOnly(std::to_string(count)));
  ASSERT_TRUE(peers[0]->client.IsMasterClient());
  EXPECT_FALSE(CheckPlayersReady(peers[0]->client)) << "nobody's readiness has arrived";

  std::vector<bool> ready(static_cast<std::size_t>(count), true);
  ready.back() = count == 1;  // the last member holds back (unless alone)
  for (int i = 0; i < count; ++i)
    SetReady(*peers[static_cast<std::size_t>(i)], ready[static_cast<std::size_t>(i)]);
  ASSERT_TRUE(PumpUntil(peers, [&] { return AllSee(peers, ready); }));
  EXPECT_EQ(CheckPlayersReady(peers[0]->client), count == 1);

  SetReady(*peers.back(), true);
  ready.back() = true;
  ASSERT_TRUE(PumpUntil(peers, [&] { return AllSee(peers, ready); }));
  EXPECT_TRUE(CheckPlayersReady(peers[0]->client));
  // The answer is for the master alone: the others get false although they know the same
  // readiness.
  for (std::size_t i = 1; i < peers.size(); ++i) EXPECT_FALSE(CheckPlayersReady(peers[i]->client)) << i;
}

TEST_P(PlayerReadinessTest, MembersGetDistinctNumbersAndTheirColours) {
  const int count = GetParam();
  auto peers = InOneRoom(count, {});
  auto numbered = [&] {
    for (const auto& p : peers)
      for (const auto& m : p->client.PlayerList())
        if (!PlayerNumber(m)) return false;
    return true;
  };
  ASSERT_TRUE(PumpUntil(peers, numbered));
  for (const auto& p : peers) {
    std::set<int> numbers;
    for (const auto& m : p->client.PlayerList()) numbers.insert(*PlayerNumber(m));
    // As many distinct numbers as members, with 0 the lowest and count - 1 the highest, leave no
    // gap: nine members hold exactly 0 to 8.
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), count - 1);
  }
  // Of the numbers 0 to 8, only 8 has no colour of its own.
  if (count == 9) {
    const Color black{0, 0, 0, 1};
    int blacks = 0;
    for (const auto& m : peers[0]->client.PlayerList()) blacks += PlayerColor(*PlayerNumber(m)) == black;
    EXPECT_EQ(blacks, 1) << "the ninth member is black";
  }
}

INSTANTIATE_TEST_SUITE_P(Members, PlayerReadinessTest, ::testing::Values(1, 2, 9));

}  // namespace
}  // namespace TeamplateGame::test
