// The stand-alone lobbies as players use them: several lobbies in one world, each on its own
// client of an in-process server.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LobbyServerFixture.h"
#include "foundation/GameConstant.h"
#include "online/LobbyMain.h"
#include "online/OnlinePanel.h"
#include "online/PlayerListElement.h"
#include "online/PlayerReadiness.h"
#include "online/RoomCreation.h"
#include "platform/base/LogCapture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiFactory.h"
#include "scenes/LobbyScenes.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame::test {
namespace {

// Exercises lobby screens against a real in-process server, all driven from one frame loop.
// LoggedIn builds a lobby on its own client and leaves it at the selection panel; tests then press
// its buttons or call the client directly, and Pump runs frames while servicing the clients in
// players until a condition holds. State that depends on a server reply is therefore checked after
// a Pump, and state a click should change by itself is checked at once. The static helpers read
// the synced lobby's rows and start button, while several tests also run the non-synced lobby.
class LobbyMainTest : public LobbyServerFixture {
 protected:
  // Pairs a client with the screen that drives it. The peer is owned here; lobby is a plain
  // pointer to a component on the canvas built in the world.
  struct Player {
    std::unique_ptr<Peer> peer;
    LobbyMain* lobby = nullptr;
    // Null when the lobby was built with synced false. Rows, StartShown and Row dereference the
    // result unchecked, so they are for synced lobbies.
    SyncLobbyMain* sync() const { return dynamic_cast<SyncLobbyMain*>(lobby); }
    platform::net::RoomClient& client() const { return peer->client; }
  };

  // A lobby screen on its own client, logged in as `nick` and at the selection panel.
  Player& LoggedIn(const std::string& nick, bool synced = true) {
    // Each Player has its own heap allocation, so the returned reference and the pointers in
    // players stay valid when a later login grows the vector.
    Player& p = *owned.emplace_back(std::make_unique<Player>());
    // Must come before the Pump below, which services the clients in players and so lets this
    // login complete.
    players.push_back(&p);
    p.peer = std::make_unique<Peer>(Settings(), nick);
    auto* canvas = platform::ui::UiFactory::CreateCanvas("Lobby" + nick);
    p.lobby = BuildLobbyPanels(canvas->gameObject(), synced);
    // The client is set while the lobby is still to be activated, so the lobby starts on this
    // peer's client.
    p.lobby->UseClient(p.peer->client);
    p.lobby->gameObject().SetActive(true);
    p.lobby->PlayerNameInput->text(nick);
    p.lobby->OnLoginButtonClicked();
    EXPECT_TRUE(Pump([&] { return p.lobby->SelectionPanel->ActiveSelf(); })) << nick << " did not log in";
    return p;
  }
  // Frames with every client serviced, until `done`.
  bool Pump(const std::function<bool()>& done) {
    // A frame services each listed client once and then tests done, so the condition sees what
    // that servicing delivered. The result is false if StepUntil gives up first.
    return world.StepUntil([&] {
      for (Player* p : players) p->client().Service(1);
      return done();
    });
  }
  // The synced lobby holds no row map at all outside a room; that counts as zero here, so a Pump
  // can poll this before the room is entered.
  static std::size_t Rows(const Player& p) {
    return p.sync()->playerListEntries ? p.sync()->playerListEntries->size() : 0;
  }
  static bool StartShown(const Player& p) { return p.sync()->StartGameButton->gameObject().ActiveSelf(); }
  // Needs the row map to exist, so wait for Rows to be non-zero first. An actor without a row
  // gives null, which the callers below do not check.
  static PlayerListElement* Row(const Player& p, std::int32_t actor) {
    auto& rows = *p.sync()->playerListEntries;
    auto it = rows.find(actor);
    return it == rows.end() ? nullptr : it->second->GetComponent<PlayerListElement>();
  }
  static PlayerListElement* OwnRow(const Player& p) { return Row(p, p.client().LocalPlayer()->actor); }
  // The row's first frame gives its owner the toggle; then the owner presses it.
  void PressReady(const Player& p) {
    world.Step();
    OwnRow(p)->PlayerReadyButton->onClick.Invoke();
  }

  // Declared before the world, so the world (and the lobby components that listen to these
  // clients) goes first.
  std::vector<std::unique_ptr<Player>> owned;
  // Does not own anything: tests reassign or clear it to stop servicing earlier clients, while
  // owned keeps those alive until the fixture ends.
  std::vector<Player*> players;  // the clients the frames service
  platform::test::HeadlessWorld world;
};

// The player is built by hand because LoggedIn would type a nick and expect success. It is not
// added to players either: the refusal must happen inside the click, with no frames run.
TEST_F(LobbyMainTest, AnEmptyLoginNameIsRefusedAndTheLoginPanelStays) {
  Player& p = *owned.emplace_back(std::make_unique<Player>());
  p.peer = std::make_unique<Peer>(Settings(), "");
  auto* canvas = platform::ui::UiFactory::CreateCanvas("Lobby");
  p.lobby = BuildLobbyPanels(canvas->gameObject(), true);
  p.lobby->UseClient(p.peer->client);
  p.lobby->gameObject().SetActive(true);
  // rfind with position 0 can match only at the start, so this is a prefix test; whatever follows
  // "Player " is left open.
  EXPECT_EQ(p.lobby->PlayerNameInput->text().rfind("Player ", 0), 0u) << "a name is offered";
  p.lobby->PlayerNameInput->text("");
  platform::LogCapture log;
  p.lobby->OnLoginButtonClicked();
  EXPECT_TRUE(log.Contains(std::string(LobbyMain::InvalidNameLog)));
  EXPECT_FALSE(p.client().IsConnected());
  EXPECT_EQ(p.client().State(), platform::net::ClientState::Disconnected);
  EXPECT_TRUE(p.lobby->LoginPanel->ActiveSelf());
}

// The client is already online as "Home" when the lobby opens, so no new connection will arrive to
// move the login on. The panels are checked straight after the click, with no Pump between, so the
// click itself has to switch them.
TEST_F(LobbyMainTest, AClientConnectedBeforeTheLobbyOpenedLogsInWithItsNewNick) {
  Player& p = *owned.emplace_back(std::make_unique<Player>());
  players.push_back(&p);
  p.peer = std::make_unique<Peer>(Settings(), "Home");
  ASSERT_TRUE(p.client().ConnectUsingSettings());
  ASSERT_TRUE(Pump([&] { return p.client().IsConnected(); }));
  auto* canvas = platform::ui::UiFactory::CreateCanvas("Lobby");
  p.lobby = BuildLobbyPanels(canvas->gameObject(), true);
  p.lobby->UseClient(p.peer->client);
  p.lobby->gameObject().SetActive(true);
  p.lobby->PlayerNameInput->text("Ada");
  p.lobby->OnLoginButtonClicked();
  EXPECT_TRUE(p.lobby->SelectionPanel->ActiveSelf());
  EXPECT_FALSE(p.lobby->LoginPanel->ActiveSelf());
  p.lobby->OnCreateRoomButtonClicked();
  ASSERT_TRUE(Pump([&] { return p.client().InRoom(); }));
  // Checked inside a room, so the nick typed at login, not the earlier "Home", is what the client
  // plays under.
  EXPECT_EQ(p.client().LocalPlayer()->nickName, "Ada");
}

// Ada makes the room and is its master; Bo joins and later takes over. The button should show only
// on the master's screen and only while every member is ready, so each press, join and leave is
// followed by a look at it.
TEST_F(LobbyMainTest, TheStartButtonFollowsReadinessJoinsLeavesAndAMasterSwitch) {
  Player& a = LoggedIn("Ada");
  a.lobby->MaxPlayersInputField->text("4");
  a.lobby->OnCreateRoomButtonClicked();
  // Waits for the panel and the row together, because the checks below read both without another
  // Pump.
  ASSERT_TRUE(Pump([&] { return a.sync()->InsideRoomPanel->ActiveSelf() && Rows(a) == 1; }));
  EXPECT_EQ(a.client().CurrentRoom()->maxPlayers, 4);
  EXPECT_EQ(a.client().CurrentRoom()->playerTtlMs, GameConstant::PlayerTtlMs);
  EXPECT_EQ(a.sync()->RoomNameText->text(), a.client().CurrentRoom()->name)
      << "the room's name over its rows";
  EXPECT_FALSE(StartShown(a));
  PressReady(a);
  EXPECT_TRUE(StartShown(a)) << "alone and ready, the master may start at once";
  EXPECT_EQ(
      OwnRow(a)->PlayerReadyButton->gameObject().GetComponentInChildren<platform::ui::Text>(true)->text(),
      "Ready!");

  Player& b = LoggedIn("Bo");
  // Bo joins through the client, not through a lobby button, so his screen has to build its rows
  // from the client's callbacks.
  b.client().JoinRoom(a.client().CurrentRoom()->name);
  ASSERT_TRUE(Pump([&] { return Rows(a) == 2 && Rows(b) == 2; }));
  EXPECT_FALSE(StartShown(a)) << "the newcomer is not ready";
  EXPECT_FALSE(Row(b, a.client().LocalPlayer()->actor)->PlayerReadyButton->gameObject().ActiveSelf())
      << "another player's row has no toggle";
  // Ada pressed ready before Bo arrived, so her mark has to come from state the room kept, not
  // from a change Bo saw happen.
  ASSERT_TRUE(Pump([&] {
    return Row(b, a.client().LocalPlayer()->actor)->PlayerReadyImage->gameObject().ActiveSelf();
  })) << "the master's ready mark reaches the newcomer";

  PressReady(b);
  ASSERT_TRUE(Pump([&] { return StartShown(a); }));
  EXPECT_FALSE(StartShown(b)) << "only the master starts";

  // The master leaves for good: Bo becomes master, every member is ready, Bo sees the button.
  a.client().LeaveRoom(false);
  // Three things must settle on two clients: Bo is master, his screen has dropped Ada's row, and
  // Ada's own leave is confirmed. The checks below read both screens with no further Pump.
  ASSERT_TRUE(
      Pump([&] { return b.client().IsMasterClient() && Rows(b) == 1 && a.peer->log.Saw("leftRoom"); }));
  EXPECT_TRUE(StartShown(b));
  EXPECT_TRUE(a.lobby->SelectionPanel->ActiveSelf());
  // The map itself must be gone, which is stricter than empty; Rows would report 0 for either.
  EXPECT_FALSE(a.sync()->playerListEntries.has_value()) << "the rows are forgotten with the room";
}

TEST_F(LobbyMainTest, RowsAreColouredByTheMembersNumbers) {
  Player& a = LoggedIn("Ada");
  Player& b = LoggedIn("Bo");
  Player& c = LoggedIn("Cy");
  a.lobby->MaxPlayersInputField->text("3");
  a.lobby->OnCreateRoomButtonClicked();
  ASSERT_TRUE(Pump([&] { return a.client().InRoom(); }));
  b.client().JoinRoom(a.client().CurrentRoom()->name);
  c.client().JoinRoom(a.client().CurrentRoom()->name);
  // True only once every screen has three rows and each row matches its member's number. Any
  // mismatch means "not yet", so the Pump keeps running frames while joins and numbers are still
  // arriving.
  auto coloured = [&] {
    for (Player* p : players) {
      if (Rows(*p) != 3) return false;
      for (const auto& member : p->client().PlayerList()) {
        const std::optional<int> n = PlayerNumber(member);
        // The -1 only keeps PlayerColor callable for a member without a number; the !n test below
        // rejects that case whatever colour came back.
        const Color expected = PlayerColor(n.value_or(-1));
        if (!n || Row(*p, member.actor)->PlayerColorImage->color !=
                      glm::vec4(expected.r, expected.g, expected.b, expected.a))
          return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(Pump(coloured)) << "every screen shows every row in its member's colour";
}

// Both kinds of lobby must fall back to the same room. The empty-room time of 0 also matters to
// the loop: the first round's room does not outlast Ada, so the second round again finds none to
// join.
TEST_F(LobbyMainTest, QuickPlayWithNoRoomMakesOneForEight) {
  for (const bool synced : {true, false}) {
    SCOPED_TRACE(synced ? "synced" : "non-synced");
    Player& a = LoggedIn(synced ? "Ada" : "Bo", synced);
    players = {&a};
    a.lobby->OnJoinRandomRoomButtonClicked();
    ASSERT_TRUE(Pump([&] { return a.client().InRoom(); }));
    EXPECT_EQ(a.client().CurrentRoom()->maxPlayers, 8);
    EXPECT_EQ(a.client().CurrentRoom()->emptyRoomTtlMs, 0);
    EXPECT_EQ(a.client().CurrentRoom()->playerTtlMs, GameConstant::PlayerTtlMs);
    EXPECT_EQ(a.client().CurrentRoom()->name.rfind("Room ", 0), 0u);
    a.client().LeaveRoom(false);
    // Leaving has to finish before players is cleared, since after that this client is no longer
    // serviced.
    ASSERT_TRUE(Pump([&] { return !a.client().CurrentRoom(); }));
    players.clear();
  }
}

// Ada watches the list while Bo and Cy create rooms through their clients. Each round goes through
// listing, a second update, leaving the lobby, listing again and joining from a row.
TEST_F(LobbyMainTest, TheRoomListShowsEachRoomOnceAndARowJoinsItsRoom) {
  for (const bool synced : {true, false}) {
    SCOPED_TRACE(synced ? "synced" : "non-synced");
    Player& a = LoggedIn("Ada", synced);
    Player& bo = LoggedIn("Bo", synced);
    Player& cy = LoggedIn("Cy", synced);
    players = {&a, &bo, &cy};
    // The home form's rooms outlive their players: each lobby gets rooms of its own.
    const std::string harbour = synced ? "Harbour" : "Harbour2", bare = synced ? "Bare" : "Bare2";
    a.lobby->OnRoomListButtonClicked();
    ASSERT_TRUE(Pump([&] { return a.client().InLobby(); }));
    // Gives null both when the room has no entry and when the entry's object is gone, so the Pumps
    // can poll it at any time.
    const auto row = [&](const std::string& room) -> RoomListElement* {
      auto it = a.lobby->roomListEntries.find(room);
      return it == a.lobby->roomListEntries.end() || !it->second
                 ? nullptr
                 : it->second->GetComponent<RoomListElement>();
    };
    bo.client().CreateRoom(harbour, RoomCreation::HomeForm(4, "Bo", "Level2"));
    ASSERT_TRUE(Pump([&] { return row(harbour) != nullptr; }));
    // A second update, a room without the creator's properties: one row per room.
    cy.client().CreateRoom(bare, RoomCreation::LobbyQuickPlayFallback());
    ASSERT_TRUE(Pump([&] { return row(bare) != nullptr; }));
    world.Step();  // replaced rows go at the end of the frame
    // Compared with the cached list, not with a fixed 2: in the second round the first round's
    // "Harbour" may still be listed beside "Harbour2" and "Bare2".
    EXPECT_EQ(a.lobby->RoomListContent->transform().ChildCount(),
              static_cast<int>(a.lobby->cachedRoomList.Rooms().size()));
    EXPECT_EQ(a.lobby->roomListEntries.size(), a.lobby->cachedRoomList.Rooms().size());
    ASSERT_TRUE(row(harbour)->RoomNameText && row(harbour)->CounPlayerRoomText);
    EXPECT_EQ(row(harbour)->RoomNameText->text(), harbour);
    // Only Bo is inside; Ada is looking from the lobby and does not count.
    EXPECT_EQ(row(harbour)->CounPlayerRoomText->text(), "1");
    EXPECT_EQ(row(harbour)->MaxPlayerseText->text(), "4");
    EXPECT_EQ(row(bare)->MaxPlayerseText->text(), "8");
    EXPECT_EQ(row(bare)->PlayerNameText, nullptr) << "the lobby's rows show no creator";

    a.lobby->OnBackButtonClicked();
    ASSERT_TRUE(Pump([&] { return a.lobby->roomListEntries.empty(); }))
        << "leaving the lobby empties the list";
    EXPECT_TRUE(a.lobby->cachedRoomList.Rooms().empty());

    a.lobby->OnRoomListButtonClicked();
    ASSERT_TRUE(Pump([&] { return row(harbour) != nullptr; }))
        << "back in the lobby the rooms are listed again";
    world.Step();  // the row's first frame binds its button
    row(harbour)->JoinRoomButton->onClick.Invoke();
    ASSERT_TRUE(Pump([&] { return a.client().InRoom(); }));
    EXPECT_EQ(a.client().CurrentRoom()->name, harbour) << "the row joins through the lobby's own client";
    for (Player* p : players) p->client().LeaveRoom(false);
    ASSERT_TRUE(Pump([&] { return !a.client().CurrentRoom() && !bo.client().CurrentRoom(); }));
    players.clear();
  }
}

// Stopping the server stands in for a lost connection. A host keeps one room open so that the list
// has something to lose.
TEST_F(LobbyMainTest, ALostConnectionClearsTheListsAndReturnsToLogin) {
  for (const bool synced : {true, false}) {
    SCOPED_TRACE(synced ? "synced" : "non-synced");
    Player& host = LoggedIn("Host", synced);
    Player& a = LoggedIn("Ada", synced);
    players = {&host, &a};
    host.client().CreateRoom("Harbour", {});
    ASSERT_TRUE(Pump([&] { return host.client().InRoom(); }));
    a.lobby->OnRoomListButtonClicked();
    // Exactly one row must exist before the stop, or the emptiness checked afterwards would prove
    // nothing.
    ASSERT_TRUE(Pump([&] { return a.lobby->roomListEntries.size() == 1; }));
    EXPECT_TRUE(a.lobby->RoomListPanel->ActiveSelf());

    server.Stop();
    ASSERT_TRUE(Pump([&] { return a.lobby->LoginPanel->ActiveSelf(); }));
    EXPECT_TRUE(a.lobby->roomListEntries.empty());
    EXPECT_TRUE(a.lobby->cachedRoomList.Rooms().empty());
    EXPECT_FALSE(a.lobby->RoomListPanel->ActiveSelf());
    // Drops the disconnected clients from servicing, so the next round's frames run only its own
    // two.
    players.clear();
    // Starts the same server member again, on whatever port the system now gives. LoggedIn calls
    // Settings afresh for each peer, so the next round's clients pick up that port.
    SetUp();  // a fresh server for the next lobby
  }
}

}  // namespace
}  // namespace TeamplateGame::test
