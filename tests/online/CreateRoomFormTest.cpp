// The home create-room form: what it sends for what was typed, and the names' byte limit.
#include <gtest/gtest.h>

#include "LobbyServerFixture.h"
#include "foundation/GameConstant.h"
#include "localization/LanguageManager.h"
#include "online/OnlinePanel.h"
#include "online/RoomCreation.h"
#include "platform/core/GameObject.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UiFactory.h"
#include "scenes/HomePanels.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame::test {
namespace {

TEST(RoomNameCuts, NamesAreCutToSixtyFourBytesOnACharacterBoundary) {
  struct Case {
    std::string text;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"", 0},
      {"Harbour", 7},
      {std::string(64, 'a'), 64},
      {std::string(65, 'a'), 64},
      {std::string(63, 'a') + "\xD8\xB9", 63},          // a two-byte letter would end past the limit
      {std::string(62, 'a') + "\xD8\xB9", 64},          // ... or exactly at it
      {std::string(61, 'a') + "\xF0\x9F\x9A\x97", 61},  // a four-byte one
  };
  for (const Case& c : cases) {
    const std::string cut = RoomCreation::CutToBytes(c.text);
    EXPECT_EQ(cut.size(), c.bytes) << c.text.size();
    EXPECT_EQ(c.text.rfind(cut, 0), 0u) << "a cut keeps the start";
    EXPECT_EQ(platform::Utf8::Encode(platform::Utf8::Decode(cut)), cut) << "never half a character";
  }
}

class CreateRoomFormTest : public LobbyServerFixture {
 protected:
  void SetUp() override {
    LobbyServerFixture::SetUp();
    peer = std::make_unique<Peer>(Settings(), "Ada");
    auto* canvas = platform::ui::UiFactory::CreateCanvas("Home");
    for (const HomePanelRow& row : HomePanelTable())
      if (row.frame == "OnlinePanel" || row.frame == "CreateRoomPanel") row.build(canvas->gameObject(), row);
    platform::GameObject& online = canvas->transform().Find("OnlinePanel")->gameObject();
    online.GetComponent<OnlinePanel>()->UseClient(peer->client);
    online.SetActive(true);
    platform::GameObject& frame = canvas->transform().Find("CreateRoomPanel")->gameObject();
    frame.SetActive(true);
    form = frame.GetComponent<CreateRoomPamel>();
    world.Step();  // the form's first frame binds its controls
    ASSERT_TRUE(peer->client.ConnectUsingSettings());
    ASSERT_TRUE(Pump([&] { return peer->client.IsConnected(); }));
  }
  bool Pump(const std::function<bool()>& done) {
    return world.StepUntil([&] {
      peer->client.Service(1);
      return done();
    });
  }
  // Presses create, waits for the room and leaves it again; returns the room's name.
  std::string CreateAndLeave() {
    form->CreateRoomButton();
    EXPECT_TRUE(Pump([&] { return peer->client.InRoom(); }));
    const std::string name = peer->client.CurrentRoom() ? peer->client.CurrentRoom()->name : "";
    peer->client.LeaveRoom(false);
    EXPECT_TRUE(Pump([&] { return peer->log.Saw("leftRoom") && peer->client.IsConnected(); }));
    peer->log.events.clear();
    return name;
  }

  // Declared before the world, so the world (and the lobby components that listen to these
  // clients) goes first.
  std::unique_ptr<Peer> peer;
  platform::test::HeadlessWorld world;
  CreateRoomPamel* form = nullptr;
};

TEST_F(CreateRoomFormTest, TheNameTravelsShapedAndShapingAlwaysStartsFromWhatWasTyped) {
  const std::string typed = "غرفة البحر";
  form->RoomNameInputField->text(typed);
  const std::string shaped = LanguageManager::ArabicText(typed);
  EXPECT_EQ(CreateAndLeave(), shaped);
  EXPECT_EQ(form->RoomNameInputField->text(), shaped) << "the field shows the shaped form";
  // The home form's room outlives its last player, so the same name again is refused: the
  // second press sent the shaped typed text, not a reshaping of what the field shows.
  ASSERT_NE(LanguageManager::ArabicText(shaped), shaped);
  form->CreateRoomButton();
  ASSERT_TRUE(Pump([&] { return peer->log.Saw("createFailed"); }));
  EXPECT_EQ(peer->log.lastError, platform::net::ErrorCode::NameTaken);
}

TEST_F(CreateRoomFormTest, TheChosenCountAndMapReachTheRoom) {
  form->MaxPlayer->Value(6);  // "8"
  form->MapName->Value(2);    // "Level2"
  form->CreateRoomButton();
  ASSERT_TRUE(Pump([&] { return peer->client.InRoom(); }));
  const platform::net::RoomState& room = *peer->client.CurrentRoom();
  EXPECT_EQ(room.maxPlayers, 8);
  EXPECT_EQ(room.emptyRoomTtlMs, 90000);
  EXPECT_EQ(room.properties.at(std::string(GameConstant::KeyMapName)).TextOr(""), "Level2");
  EXPECT_EQ(room.name.rfind("Room ", 0), 0u) << "nothing typed: a generated name";
  EXPECT_EQ(OnlinePanel::instance->CurrentMapName, "Level2") << "choosing a map sets the map to load";
}

}  // namespace
}  // namespace TeamplateGame::test
