// The "Lobby" screen: it connects by itself, shows the client's state and enters "GamePlay".
#include <gtest/gtest.h>

#include "LobbyServerFixture.h"
#include "foundation/GameConstant.h"
#include "online/MainLobbyPanel.h"
#include "platform/ui/UiFactory.h"
#include "scenes/LobbyScenes.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame::test {
namespace {

// Runs the lobby screen that connects without a login, on one client of the embedded server. SetUp
// wires and activates the screen but runs no frame, so each test decides when connecting starts.
// Pump then services the client between frames, and scene loads are recorded in loaded instead of
// being carried out.
class MainLobbyPanelTest : public LobbyServerFixture {
 protected:
  void SetUp() override {
    LobbyServerFixture::SetUp();
    peer = std::make_unique<Peer>(Settings(), "Ada");
    // Stands in for real scene loading: the requested names are kept in order, so a test can check
    // both which scene was asked for and how often.
    peer->client.SetSceneLoader([this](const std::string& scene) { loaded.push_back(scene); });
    auto* canvas = platform::ui::UiFactory::CreateCanvas("Lobby");
    lobby = BuildMainLobbyPanels(canvas->gameObject());
    lobby->UseClient(peer->client);
    lobby->gameObject().SetActive(true);
  }
  bool Pump(const std::function<bool()>& done) {
    return world.StepUntil([&] {
      peer->client.Service(1);
      return done();
    });
  }
  bool LoadingShown() const { return lobby->loadingPanel->gameObject().ActiveSelf(); }

  // Declared before the world, so the world (and the lobby components that listen to these
  // clients) goes first.
  std::unique_ptr<Peer> peer;
  platform::test::HeadlessWorld world;
  MainLobbyPanel* lobby = nullptr;
  std::vector<std::string> loaded;
};

TEST_F(MainLobbyPanelTest, ItConnectsBehindTheLoadingPanelAndShowsTheStateOnTheStatusLine) {
  world.Step();  // the first frame connects
  EXPECT_TRUE(LoadingShown());
  EXPECT_EQ(lobby->loadingPanel->waitingText->text(), "Loading");
  EXPECT_TRUE(peer->client.AutomaticallySyncScene());
  ASSERT_TRUE(Pump([&] { return !LoadingShown(); }));
  // One more frame lets the status line catch up with the state reached during the Pump.
  world.Step();
  EXPECT_EQ(lobby->connectionStatus->text(), "    Connection Status: ConnectedToMaster");

  // Called again while online, it must leave the state alone; the checks follow at once, before a
  // frame could hide the overlay again.
  lobby->Connect();
  EXPECT_FALSE(LoadingShown()) << "already connected: neither the overlay nor a second connect";
  EXPECT_EQ(peer->client.State(), platform::net::ClientState::ConnectedToMaster);
}

TEST_F(MainLobbyPanelTest, QuickPlayWithNoRoomMakesOneForEightAndEntersGamePlay) {
  ASSERT_TRUE(Pump([&] { return peer->client.IsConnected(); }));
  lobby->OnJoinRandomRoomButtonClicked();
  ASSERT_TRUE(Pump([&] { return peer->client.InRoom(); }));
  const platform::net::RoomState& room = *peer->client.CurrentRoom();
  EXPECT_EQ(room.maxPlayers, 8);
  EXPECT_EQ(room.playerTtlMs, GameConstant::PlayerTtlMs);
  EXPECT_EQ(room.name.rfind("Room ", 0), 0u);
  // Comparing the whole list also rules out a second load of the same scene.
  EXPECT_EQ(loaded, std::vector<std::string>{"GamePlay"});
}

// The same quick play as above with one flag set: entering the room must not load "GamePlay" by
// itself, even though this client is alone in it.
TEST_F(MainLobbyPanelTest, ASyncRoomWaitsForItsMaster) {
  lobby->IsSyncRoom = true;
  ASSERT_TRUE(Pump([&] { return peer->client.IsConnected(); }));
  lobby->OnJoinRandomRoomButtonClicked();
  ASSERT_TRUE(Pump([&] { return peer->client.InRoom(); }));
  // A few extra frames give a late load the chance to show up before the list is checked.
  world.Step(3);
  EXPECT_TRUE(loaded.empty());
}

}  // namespace
}  // namespace TeamplateGame::test
