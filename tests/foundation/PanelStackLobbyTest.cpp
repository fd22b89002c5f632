// Going back while the room client sits in the lobby also leaves the lobby (embedded server on
// loopback); going back outside it sends nothing.
#include <gtest/gtest.h>

#include "foundation/UiHomeSceneController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/netview/NetworkService.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame {
namespace {

// Runs a real client against the embedded server, so lobby changes arrive over several steps and
// have to be waited for. The main panel starts shown and the online panel hidden, as on arrival at
// home.
class PanelStackLobbyTest : public ::testing::Test {
 protected:
  PanelStackLobbyTest() {
    platform::SceneManager::AddToBuild("Home", [](platform::Scene&) {});
    // Loaded before the objects are created, so that they belong to the home scene.
    platform::SceneManager::LoadScene("Home");
    stack = platform::GameObject::Create("Stack")->AddComponent<UiHomeSceneController>();
    main = platform::GameObject::Create("MainHomeScenePanel");
    online = platform::GameObject::Create("OnlinePanel");
    online->SetActive(false);
  }
  bool StepUntil(const std::function<bool()>& done) {
    return world.StepUntil([&] {
      // The client is serviced on each check as well as the world being stepped, so that its
      // messages keep moving while the test waits.
      network().Client().Service(1);
      return done();
    });
  }
  platform::netview::NetworkService& network() {
    return world.engine().Service<platform::netview::NetworkService>();
  }

  platform::test::HeadlessWorld world;
  UiHomeSceneController* stack = nullptr;
  platform::GameObject* main = nullptr;
  platform::GameObject* online = nullptr;
};

TEST_F(PanelStackLobbyTest, BackInTheLobbyLeavesIt) {
  ASSERT_TRUE(network().Connect());
  // Joining the lobby needs a finished connection, so each request is waited for before the next.
  ASSERT_TRUE(StepUntil([&] { return network().Client().IsConnected(); }));
  ASSERT_TRUE(network().Client().JoinLobby());
  ASSERT_TRUE(StepUntil([&] { return network().Client().InLobby(); }));

  // Shows the first panel and hides the second. Going back reverses this and empties the stack.
  stack->OpenClosePanel(online, main);
  stack->BackButton();
  EXPECT_TRUE(main->ActiveSelf());
  EXPECT_FALSE(online->ActiveSelf());
  EXPECT_TRUE(stack->CurrentPanel().empty());
  // Leaving is complete only after the server has answered, hence the wait.
  EXPECT_TRUE(StepUntil([&] { return !network().Client().InLobby(); })) << "the lobby was left";
  EXPECT_TRUE(network().Client().IsConnected()) << "leaving the lobby keeps the connection";
}

TEST_F(PanelStackLobbyTest, BackOutsideTheLobbyOnlyPopsThePanel) {
  stack->OpenClosePanel(online, main);
  stack->BackButton();
  EXPECT_TRUE(main->ActiveSelf());
  EXPECT_FALSE(network().Client().InLobby());
  // The stack is empty after the first step back, so this one must change neither panel.
  stack->BackButton();  // empty: nothing
  EXPECT_TRUE(main->ActiveSelf());
  EXPECT_FALSE(online->ActiveSelf());
}

}  // namespace
}  // namespace TeamplateGame
