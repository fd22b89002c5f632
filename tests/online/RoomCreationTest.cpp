// Every room-creation path against what the server holds for the room it made.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "LobbyServerFixture.h"
#include "foundation/GameConstant.h"
#include "online/CreateRoomPanel.h"
#include "online/RoomCreation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/ui/UiFactory.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame::test {
namespace {

using platform::net::RoomOptions;

// Typed counts and names are checked on their own first, then real rooms are made on a test server
// and their settings read back. In the server tests a maker client creates each room, and where
// the lobby listing matters a second client watches it. The last two tests drive the
// CreateRoomPanel form through its fields, one up to the finished room and one only as far as its
// stored count. Nothing arrives unless the clients are pumped, so each request is followed by a
// wait.
TEST(RoomCreationCounts, TextsBecomeSizesFromTwoToEight) {
  struct Case {
    const char* text;
    int parsed;
    int players;
  };
  // Parsing and clamping are separate: 12 parses as 12 and is then cut to 8, while 300 is over the
  // largest accepted count of 255, parses as 0 and so ends at 2, not 8. A trailing letter or a
  // minus sign also gives 0.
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
  // A fixed seed makes the 500 draws the same on each run, so a failure can be repeated.
  platform::Random::Seed(7);
  // The first digit is never zero, so the number runs from 1000 to 9999; regex_match needs the
  // whole name to fit.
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
  // Typed sizes go through the same limits as above: the home form's 12 becomes 8 and the
  // non-synced abc becomes 2. The two paths that list their creator are also the ones with the
  // longest empty-room time.
  const Case cases[] = {
      {"home form", [] { return RoomCreation::HomeForm(12, "Ada", "Level2"); }, 8, 90000, true},
      {"home quick play", [] { return RoomCreation::HomeQuickPlayFallback("Ada", "FullMap"); }, 5, 90000,
       true},
      {"home panel", [] { return RoomCreation::HomePanelCreate("3"); }, 3, 50000, false},
      {"lobby quick play", [] { return RoomCreation::LobbyQuickPlayFallback(); }, 8, 0, false},
      {"non-synced create", [] { return RoomCreation::NoneSyncCreate("abc"); }, 2, 50000, false},
      {"synced create", [] { return RoomCreation::SizeOnly("6"); }, 6, 0, false},
  };
  // The watcher stays in the lobby and joins no room, so it sees just what the server puts in the
  // room list.
  auto watcher = Connected("Watcher");
  ASSERT_TRUE(watcher->client.JoinLobby());
  ASSERT_TRUE(PumpUntil({watcher.get()}, [&] { return watcher->client.InLobby(); }));
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto maker = Connected("Ada");
    // An earlier room may outlive its maker through its empty-room time, so a new name per case
    // keeps the lookups on this case's room.
    const std::string name = "room" + std::to_string(index++);
    ASSERT_TRUE(maker->client.CreateRoom(name, c.options()));
    // Both sides are awaited, because the maker can be in its room before the watcher's list shows
    // it.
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
    // This points into the watcher's list, so the clients must not be pumped again while it is in
    // use.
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
  // The actor number is saved before leaving, to compare with the one held after the rejoin.
  const std::int32_t actor = guest.client.LocalPlayer()->actor;
  ASSERT_TRUE(guest.client.LeaveRoom(true));
  // Waiting for the other member's playerLeft event as well means its log has the entry read
  // below.
  ASSERT_TRUE(PumpUntil(peers, [&] { return guest.log.Saw("leftRoom") && peers[0]->log.Saw("playerLeft"); }));
  ASSERT_FALSE(peers[0]->log.left.empty());
  EXPECT_TRUE(peers[0]->log.left.back().inactive) << "the room keeps the leaver as an inactive member";
  ASSERT_TRUE(guest.client.RejoinRoom());
  ASSERT_TRUE(PumpUntil(peers, [&] { return guest.client.InRoom(); }));
  EXPECT_EQ(guest.client.LocalPlayer()->actor, actor);
}

TEST_F(RoomCreationPaths, TheOlderFormSizesItsRoomFromTheTypedCountAndNamesItAsLastEdited) {
  platform::test::HeadlessWorld world;
  struct Case {
    const char* name;  // typed into the name field; null: never edited
    const char* count;
    int maxPlayers;
  };
  // Each case gets a new form, so an unusable count such as abc or 300 has no earlier typed count
  // to fall back on and the room gets 2 places.
  const Case cases[] = {{"Old8", "8", 8},     {"Old12", "12", 8},   {"Old1", "1", 2}, {"OldEmpty", "", 2},
                        {"OldAbc", "abc", 2}, {"Old300", "300", 2}, {nullptr, "4", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    auto maker = Connected("Ada");
    auto* object = platform::GameObject::Create("CreateRoomPanel");
    object->SetActive(false);  // it wakes with its fields in place
    auto* form = object->AddComponent<CreateRoomPanel>();
    form->UseClient(maker->client);
    form->RoomNameInputField = platform::ui::UiFactory::CreateInputField(*object, "RoomNameInputField", "");
    form->MaxPlayerInputField = platform::ui::UiFactory::CreateInputField(*object, "MaxPlayerInputField", "");
    form->CreateRoomButton = platform::ui::UiFactory::CreateButton(*object, "CreateRoomButton", "");
    object->SetActive(true);
    // Skipping the field for a null name, rather than typing an empty text, keeps the name truly
    // unedited.
    if (c.name) form->RoomNameInputField->text(c.name);
    form->MaxPlayerInputField->text(c.count);
    form->CreateRoomButton->onClick.Invoke();
    ASSERT_TRUE(PumpUntil({maker.get()}, [&] { return maker->client.InRoom(); }));
    const platform::net::RoomState& room = *maker->client.CurrentRoom();
    EXPECT_EQ(room.maxPlayers, c.maxPlayers);
    EXPECT_EQ(room.emptyRoomTtlMs, 0);
    EXPECT_TRUE(room.properties.empty()) << "the older form's room carries only its size";
    if (c.name)
      EXPECT_EQ(room.name, c.name);
    else
      EXPECT_FALSE(room.name.empty()) << "the server names a room the form never named";
    // The form uses this case's client, so it is destroyed before maker goes out of scope at the
    // end of the loop body.
    platform::DestroyImmediate(object);
  }
}

TEST(RoomCreationForms, TheOlderFormKeepsItsLastCountWhenTheTypedOneIsNoNumber) {
  platform::test::HeadlessWorld world;
  auto* object = platform::GameObject::Create("CreateRoomPanel");
  object->SetActive(false);
  auto* form = object->AddComponent<CreateRoomPanel>();
  form->MaxPlayerInputField = platform::ui::UiFactory::CreateInputField(*object, "MaxPlayerInputField", "");
  object->SetActive(true);
  // Setting the text is enough to update maxPlayers; neither the button nor a client is involved.
  form->MaxPlayerInputField->text("5");
  EXPECT_EQ(form->maxPlayers, 5);
  for (const char* text : {"abc", "", "300", "5x"}) {
    form->MaxPlayerInputField->text(text);
    EXPECT_EQ(form->maxPlayers, 5) << text;
  }
  // Zero is a readable number, so it replaces the 5. The form's field holds the count as typed,
  // without the lower limit of 2 that the finished room shows.
  form->MaxPlayerInputField->text("0");
  EXPECT_EQ(form->maxPlayers, 0);
}

}  // namespace
}  // namespace TeamplateGame::test
