/*
 * Checks when the follow-us pop-up appears on the home screen and what its two buttons do. The
 * launch counter is set first and the pop-up built afterwards, since the counter decides whether a
 * panel is shown. Opened links go to a recording service, so the tests can read which address was
 * requested without opening anything.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HomeUiFixture.h"
#include "foundation/GameDataManager.h"
#include "foundation/PopUpManager.h"
#include "foundation/PopUpPanel.h"
#include "platform/ui/UiFactory.h"
#include "scenes/PopUpBuilder.h"
#include "services/links/GameLinks.h"
#include "support/RecordingLinks.h"

namespace TeamplateGame::test {
namespace {

using platform::ui::UiDriver;

constexpr const char* kSocialPage = "https://social.example/tidecross";

class PopUpTest : public HomeUiTest {
 protected:
  PopUpTest() {
    // The raw pointer is kept for the checks, while the engine owns the service after the move.
    auto recording = std::make_unique<platform::test::RecordingLinks>();
    links_ = recording.get();
    engine_.Provide<platform::Links>(std::move(recording));
    launches_ = settings_->gameObject().AddComponent<GameDataManager>();
    GameLinks links;
    links.ourFaceBookPageWeb = kSocialPage;
    GameLinks::Use(links);
    Choose(Languages::English);
  }
  // The home canvas with the pop-up, built during launch number `launch`.
  PopUpManager& ArriveHome(int32_t launch) {
    // Must come before the build, as the pop-up decides from this number. Settle then lets the
    // panel reach its final state before a test looks at it.
    launches_->GameLunched(launch);
    PopUpManager* manager = BuildPopUp(platform::ui::UiFactory::CreateCanvas("Home")->gameObject());
    Settle();
    return *manager;
  }
  int ShownPanels(const PopUpManager& manager) const {
    int shown = 0;
    for (const auto& panel : manager.panels) shown += panel->ActiveSelf() ? 1 : 0;
    return shown;
  }

  platform::test::RecordingLinks* links_ = nullptr;
  GameDataManager* launches_ = nullptr;
};

TEST_F(PopUpTest, EveryThirdLaunchShowsOnePanel) {
  // A panel is due when the launch number is divisible by three: 3, 6 and 9 show one, while 1, 2,
  // 4 and 5 show none.
  const struct {
    int32_t launch;
    int shown;
  } cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 0}, {5, 0}, {6, 1}, {9, 1}};
  for (const auto& c : cases) {
    PopUpManager& manager = ArriveHome(c.launch);
    EXPECT_EQ(PopUpManager::ShouldPopUp(), c.shown == 1) << c.launch;
    EXPECT_EQ(ShownPanels(manager), c.shown) << "launch " << c.launch;
    // Destroys the whole canvas through the manager's parent, so no earlier pop-up remains for the
    // next launch.
    platform::DestroyImmediate(&manager.gameObject().transform().Parent()->gameObject());
  }
}

TEST_F(PopUpTest, WithoutTheLaunchCounterThereIsNoPopUp) {
  // The counter object is gone after this, so launches_ must not be used again in this test.
  platform::DestroyImmediate(launches_);
  EXPECT_FALSE(PopUpManager::ShouldPopUp());
}

TEST_F(PopUpTest, LikeOpensTheLinkAndHides) {
  PopUpManager& manager = ArriveHome(3);
  ASSERT_EQ(ShownPanels(manager), 1);
  EXPECT_NE(UiDriver::Find("FollowUs_Message"), nullptr);
  EXPECT_EQ(UiDriver::Find("FollowUs_Message")->GetComponent<platform::ui::Text>()->text(), "Follow us!");
  ASSERT_TRUE(UiDriver::Click("LikeButton"));
  EXPECT_EQ(links_->opened, std::vector<std::string>{kSocialPage});
  // The panel is hidden only once the interface has settled, so the count is taken afterwards.
  Settle();
  EXPECT_EQ(ShownPanels(manager), 0);
}

TEST_F(PopUpTest, LaterOnlyHides) {
  PopUpManager& manager = ArriveHome(6);
  ASSERT_TRUE(UiDriver::Click("LaterButton"));
  Settle();
  EXPECT_EQ(ShownPanels(manager), 0);
  // Unlike the like button, this one must not request any link.
  EXPECT_TRUE(links_->opened.empty());
}

}  // namespace
}  // namespace TeamplateGame::test
