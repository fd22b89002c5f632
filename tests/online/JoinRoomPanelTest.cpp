// The join-room panel lists the local player, found by actor number.
#include <gtest/gtest.h>

#include "LobbyServerFixture.h"
#include "online/JoinRoomPanel.h"
#include "online/PlayerListElement.h"
#include "online/PlayerReadiness.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiFactory.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame::test {
namespace {

// Two clients sit in one room under the same nick, and a panel bound to the first must list that
// client's actor alone. The inherited fixture makes the room, the panel is wired by hand on an
// inactive object, and activating it fills the list that the assertions read.
class JoinRoomPanelTest : public LobbyServerFixture {};

TEST_F(JoinRoomPanelTest, TheLocalPlayersRowIsItsOwnEvenWhenAnotherHasTheSameNick) {
  platform::test::HeadlessWorld world;
  auto peers = InOneRoom(2, {});
  for (auto& p : peers) p->client.SetNickName("Twin");
  // Nick changes travel through the server, so this waits until the first client sees "Twin" on
  // both members; before that the list may still hold P0 and P1.
  ASSERT_TRUE(PumpUntil(peers, [&] {
    for (const auto& m : peers[0]->client.PlayerList())
      if (m.nickName != "Twin") return false;
    return true;
  }));
  Peer& first = *peers[0];  // the earlier actor: a nick match taking the last one would pick the other
  platform::GameObject* root = platform::GameObject::Create("JoinRoom");
  // Stays inactive until the client, the panels and the row template are assigned, since
  // activation uses them.
  root->SetActive(false);
  auto* panel = root->AddComponent<JoinRoomPanel>();
  panel->UseClient(first.client);
  panel->InsideRoomPanel = platform::ui::UiFactory::CreateObject(*root, "InsideRoomPanel");
  panel->StartGameButton = platform::ui::UiFactory::CreateObject(*root, "StartGameButton");
  platform::GameObject* rowTemplate = platform::ui::UiFactory::CreateObject(*root, "Row");
  rowTemplate->AddComponent<PlayerListElement>();
  rowTemplate->SetActive(false);
  panel->PlayerListEntryTemplate = rowTemplate;
  root->SetActive(true);

  ASSERT_EQ(panel->playerListEntries.size(), 1u);
  const std::int32_t actor = first.client.LocalPlayer()->actor;
  ASSERT_EQ(panel->playerListEntries.count(actor), 1u);
  EXPECT_EQ(panel->playerListEntries[actor]->GetComponent<PlayerListElement>()->ownerId, actor);
  EXPECT_FALSE(panel->StartGameButton->ActiveSelf()) << "nobody is ready";
  // The count is asserted first, so a missing key stops the test before at() could throw.
  const auto& props = first.client.LocalPlayer()->properties;
  ASSERT_EQ(props.count(std::string(PlayerKeys::GamePlay)), 1u);
  EXPECT_EQ(props.at(std::string(PlayerKeys::GamePlay)), platform::net::Value(false));
}

}  // namespace
}  // namespace TeamplateGame::test
