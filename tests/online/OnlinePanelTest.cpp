// The home online panel: its room list, the scene a join loads and the create form.
#include <gtest/gtest.h>

#include "LobbyServerFixture.h"
#include "foundation/GameConstant.h"
#include "online/ListRoomPanel.h"
#include "online/OnlinePanel.h"
#include "online/RoomCreation.h"
#include "platform/base/LogCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UiFactory.h"
#include "scenes/HomePanels.h"
#include "scenes/OnlinePanels.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame::test {
namespace {

// Checks which scene a join loads, then drives the real home panel against a lobby server, with
// one client for the player and further clients as other players. Pump services those clients and
// steps the world until a condition holds, so room changes made by the others reach the panel's
// cached list and its rows, which RowOf looks up by room name. The tests call the panel's handlers
// or invoke a row's button, then read the resulting room from the player's client. Replaced rows
// go at the end of a frame, so a step comes before children are counted.
TEST(OnlinePanelScenes, AJoinLoadsTheRoomsSceneItsMapOrTheFallbackAndOnlyOnlineScenes) {
  struct Case {
    std::optional<std::string> scene;
    const char* map;  // "MP"; null: the room has none
    const char* fallback;
    const char* expected;
  };
  // The room's scene wins, then its map, then the fallback, and FullMap stands last. A name that
  // is not an online scene is passed over: StartScene and ../etc both fall through to Level1, and
  // HomeScene with an empty fallback ends at FullMap.
  const Case cases[] = {
      {"SyncGamePlay", "Level2", "FullMap", "SyncGamePlay"},
      {std::nullopt, "Level2", "FullMap", "Level2"},
      {std::nullopt, nullptr, "Level3", "Level3"},
      {"StartScene", "../etc", "Level1", "Level1"},
      {std::nullopt, "HomeScene", "", "FullMap"},
      {std::nullopt, nullptr, "", "FullMap"},
  };
  for (const Case& c : cases) {
    platform::net::RoomState room;
    room.name = "r";
    room.scene = c.scene;
    if (c.map) room.properties[std::string(GameConstant::KeyMapName)] = c.map;
    platform::LogCapture log;
    EXPECT_EQ(OnlinePanel::SceneAfterJoin(room, c.fallback), c.expected)
        << c.scene.value_or("-") << " / " << (c.map ? c.map : "-") << " / " << c.fallback;
  }
}

class OnlinePanelTest : public LobbyServerFixture {
 protected:
  void SetUp() override {
    LobbyServerFixture::SetUp();
    peer = std::make_unique<Peer>(Settings(), "Ada");
    auto* canvas = platform::ui::UiFactory::CreateCanvas("Home");
    const auto& table = HomePanelTable();
    for (const HomePanelRow& row : table)
      if (row.frame == "OnlinePanel" || row.frame == "JoinRoomPanel") row.build(canvas->gameObject(), row);
    panel = canvas->transform().Find("OnlinePanel")->gameObject().GetComponent<OnlinePanel>();
    // The client is handed over before the panel is activated, so that its first showing already
    // works with the test's client.
    panel->UseClient(peer->client);
    panel->gameObject().SetActive(true);
    ASSERT_TRUE(peer->client.ConnectUsingSettings());
    ASSERT_TRUE(Pump([&] { return peer->client.IsConnected(); }));
  }
  bool Pump(const std::function<bool()>& done) {
    return world.StepUntil([&] {
      peer->client.Service(1);
      for (auto& p : others) p->client.Service(1);
      return done();
    });
  }
  // Gives null while the room has no row, and looks it up anew at each call, so it can serve as
  // the condition of a wait.
  RoomListElement* RowOf(const std::string& room) {
    auto it = panel->roomListEntries.find(room);
    return it == panel->roomListEntries.end() ? nullptr : it->second->GetComponent<RoomListElement>();
  }

  // Declared before the world, so the world (and the lobby components that listen to these
  // clients) goes first.
  std::unique_ptr<Peer> peer;
  std::vector<std::unique_ptr<Peer>> others;
  platform::test::HeadlessWorld world;
  OnlinePanel* panel = nullptr;
};

TEST_F(OnlinePanelTest, TheListShowsOneRowPerRoomWithItsCreatorAndMapAndEmptiesOnLeavingTheLobby) {
  EXPECT_FALSE(panel->ConnectionPanel->ActiveSelf()) << "the overlay goes once connected";
  ASSERT_TRUE(peer->client.JoinLobby());
  others.push_back(Connected("Bo"));
  // The creator, map and size expected in the row come from this form: Bo, Level2 and 4. The
  // player count of 1 is Bo, the sole member.
  others.back()->client.CreateRoom("Harbour", RoomCreation::HomeForm(4, "Bo", "Level2"));
  ASSERT_TRUE(Pump([&] { return RowOf("Harbour") != nullptr; }));
  RoomListElement& harbour = *RowOf("Harbour");
  ASSERT_TRUE(harbour.RoomNameText);
  EXPECT_EQ(harbour.RoomNameText->text(), "Harbour");
  EXPECT_EQ(harbour.PlayerNameText->text(), "Bo");
  EXPECT_EQ(harbour.MapNameText->text(), "Level2");
  EXPECT_EQ(harbour.CounPlayerRoomText->text(), "1");
  EXPECT_EQ(harbour.MaxPlayerseText->text(), "4");

  // A second update (a room without the creator's properties) rebuilds the view: still one
  // row per room, the bare room with empty texts.
  others.push_back(Connected("Cy"));
  // Default options name neither creator nor map and set no size, which the row has to show as two
  // empty texts and "0".
  others.back()->client.CreateRoom("Bare", {});
  ASSERT_TRUE(Pump([&] { return RowOf("Bare") != nullptr; }));
  EXPECT_EQ(panel->roomListEntries.size(), 2u);
  EXPECT_EQ(RowOf("Bare")->PlayerNameText->text(), "");
  EXPECT_EQ(RowOf("Bare")->MapNameText->text(), "");
  EXPECT_EQ(RowOf("Bare")->MaxPlayerseText->text(), "0");
  world.Step();  // replaced rows go at the end of the frame
  EXPECT_EQ(panel->RoomListContent->transform().ChildCount(), 2);

  // The room list's first showing builds its rows from the rooms cached so far.
  panel->ClearRoomListView();
  // Passing true is needed to find the panel while it is still inactive.
  auto* list = platform::FindObjectOfType<ListRoomPanel>(true);
  ASSERT_NE(list, nullptr);
  list->gameObject().SetActive(true);
  world.Step(2);
  EXPECT_EQ(panel->RoomListContent->transform().ChildCount(), 2);
  ASSERT_NE(RowOf("Harbour"), nullptr);
  EXPECT_EQ(RowOf("Harbour")->PlayerNameText->text(), "Bo");

  ASSERT_TRUE(peer->client.LeaveLobby());
  ASSERT_TRUE(Pump([&] { return panel->roomListEntries.empty(); }));
  EXPECT_TRUE(panel->cachedRoomList.Rooms().empty());
}

TEST_F(OnlinePanelTest, AListedRoomKeepsItsRowThroughUpdatesSoAPressOnItStillJoins) {
  platform::FindObjectOfType<ListRoomPanel>(true)->gameObject().SetActive(true);  // the list is shown
  ASSERT_TRUE(peer->client.JoinLobby());
  others.push_back(Connected("Bo"));
  // This reference stays good when others grows, as the vector moves its unique_ptrs and not the
  // peers they own.
  platform::net::RoomClient& bo = others.back()->client;
  bo.CreateRoom("Harbour", RoomCreation::HomeForm(4, "Bo", "Level2"));
  others.push_back(Connected("Cy"));
  platform::net::RoomClient& cy = others.back()->client;
  cy.CreateRoom("Bare", {});
  ASSERT_TRUE(Pump([&] { return RowOf("Harbour") != nullptr && RowOf("Bare") != nullptr; }));
  world.Step();  // the rows' first frame binds their buttons
  // Held as a Ref to tell a row that was kept from a new one under the same name: it turns false
  // if the object is destroyed.
  const platform::Ref<platform::GameObject> harbour = RowOf("Harbour")->gameObject().GetRef();

  // A room property changes (as a rising water's step does) and the list refreshes.
  ASSERT_TRUE(bo.SetRoomProperties({{"WaterStep", platform::net::Value(std::int32_t{1})}}));
  // Cy was the only member, so Bare drops out of the list. Its loss also shows that a list update
  // has arrived, which the checks on Harbour's row rely on.
  ASSERT_TRUE(cy.LeaveRoom(false));
  ASSERT_TRUE(Pump([&] { return RowOf("Bare") == nullptr; })) << "a room gone loses its row";
  world.Step();
  ASSERT_TRUE(harbour) << "the row the player may be pressing is still there";
  EXPECT_EQ(RowOf("Harbour"), harbour->GetComponent<RoomListElement>());
  EXPECT_EQ(panel->RoomListContent->transform().ChildCount(), 1);
  ASSERT_TRUE(cy.JoinRoom("Harbour"));
  ASSERT_TRUE(Pump([&] { return RowOf("Harbour")->CounPlayerRoomText->text() == "2"; }))
      << "and kept up to date";
  EXPECT_EQ(RowOf("Harbour"), harbour->GetComponent<RoomListElement>());

  RowOf("Harbour")->JoinRoomButton->onClick.Invoke();
  ASSERT_TRUE(Pump([&] { return peer->client.InRoom(); }));
  EXPECT_EQ(peer->client.CurrentRoom()->name, "Harbour");
}

TEST_F(OnlinePanelTest, QuickPlayWithNoRoomMakesAListedRoomForFiveOnTheChosenMap) {
  panel->CurrentMapName = "Level3";
  // There is no room to join at random, so one is created instead. Its 90000 ms for an empty room
  // differ from the 50000 that the create form gives further down.
  panel->OnJoinRandomRoomButtonClicked();
  ASSERT_TRUE(Pump([&] { return peer->client.InRoom(); }));
  const platform::net::RoomState& room = *peer->client.CurrentRoom();
  EXPECT_EQ(room.maxPlayers, 5);
  EXPECT_EQ(room.emptyRoomTtlMs, 90000);
  EXPECT_EQ(room.playerTtlMs, GameConstant::PlayerTtlMs);
  EXPECT_EQ(room.properties.at(std::string(GameConstant::KeyMapName)).TextOr(""), "Level3");
  EXPECT_EQ(room.properties.at(std::string(GameConstant::KeyPlayerName)).TextOr(""), "Ada");
  EXPECT_TRUE(panel->ConnectionPanel->ActiveSelf()) << "the overlay covers the map's load";
}

TEST_F(OnlinePanelTest, ALostConnectionEmptiesTheList) {
  ASSERT_TRUE(peer->client.JoinLobby());
  others.push_back(Connected("Bo"));
  others.back()->client.CreateRoom("Harbour", {});
  ASSERT_TRUE(Pump([&] { return RowOf("Harbour") != nullptr; }));
  // Here the client does not ask to leave the lobby, so the panel has to act on the loss itself.
  // Rows and cache must be empty by the time the client reports it, as no further frame runs
  // before the checks.
  server.Stop();
  ASSERT_TRUE(Pump([&] { return !peer->client.IsConnected(); }));
  EXPECT_TRUE(panel->roomListEntries.empty());
  EXPECT_TRUE(panel->cachedRoomList.Rooms().empty());
}

}  // namespace
}  // namespace TeamplateGame::test

namespace TeamplateGame::test {
namespace {

TEST_F(OnlinePanelTest, ThePanelsCreateButtonSizesTheRoomFromTheChosenCaption) {
  struct Case {
    const char* caption;
    int players;
  };
  // Numbers such as 12 and 1 are brought to the nearest allowed size, 8 and 2. Text that is no
  // number gives 2, and 300 gives 2 as well rather than 8.
  const Case cases[] = {{"8", 8}, {"12", 8}, {"1", 2}, {"", 2}, {"abc", 2}, {"300", 2}, {"5", 5}};
  std::vector<std::string> captions;
  for (const Case& c : cases) captions.push_back(c.caption);
  platform::GameObject& form = *platform::ui::UiFactory::CreateObject(panel->gameObject(), "Form");
  panel->MaxPlayer = platform::ui::UiFactory::CreateDropdown(form, "MaxPlayer", captions);
  panel->RoomNameInputField = platform::ui::UiFactory::CreateInputField(form, "RoomNameInputField", "");
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    panel->MaxPlayer->Value(index);
    // One index picks the caption and names the room, then moves on: room0 goes with "8", room1
    // with "12". This works because the captions were added in the order of the cases.
    panel->RoomNameInputField->text("room" + std::to_string(index++));
    panel->OnCreateRoomButtonClicked();
    ASSERT_TRUE(Pump([&] { return peer->client.InRoom(); }));
    const platform::net::RoomState& room = *peer->client.CurrentRoom();
    EXPECT_EQ(room.maxPlayers, c.players);
    EXPECT_EQ(room.emptyRoomTtlMs, 50000);
    EXPECT_EQ(room.playerTtlMs, GameConstant::PlayerTtlMs);
    EXPECT_EQ(room.name, panel->RoomNameInputField->text());
    peer->client.LeaveRoom(false);
    // The next round can create its room once the client has left this one and is connected again.
    ASSERT_TRUE(Pump([&] { return peer->log.Saw("leftRoom") && peer->client.IsConnected(); }));
    // Without this, the next round's wait could be met by the leftRoom of this one.
    peer->log.events.clear();
  }
}

}  // namespace
}  // namespace TeamplateGame::test
