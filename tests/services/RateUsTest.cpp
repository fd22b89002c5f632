// Rate-us over launches: a data folder holding the launch counter and "RateData", and a home
// scene made of the panel stack, the panel table, the main frame and the rate-us frame.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "foundation/GameDataManager.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Storage.h"
#include "platform/ui/UiFactory.h"
#include "scenes/HomePanels.h"
#include "scenes/RateUsPanelBuilder.h"
#include "services/links/GameLinks.h"
#include "services/rateus/RateUsManager.h"
#include "services/rateus/RateUsPanel.h"
#include "support/HeadlessWorld.h"
#include "support/RecordingLinks.h"
#include "support/TempFolder.h"

namespace TeamplateGame::test {
namespace {

// Plays several app launches over one data folder. The folder outlives each world, so the launch
// counter and the rating answer carry over from one Launch() to the next as they would between
// real runs.
class RateUsLaunches {
 public:
  // The data folder as a player who has launched `before` times would have it.
  void Prepare(int before, bool rated) {
    // The stored number doesn't include the coming launch, which adds one itself: after Prepare(2,
    // ...) the next Launch() is the third.
    std::ofstream(folder / "GameInfoData") << "{\"gameLunched\":" << before << "}";
    std::ofstream(folder / "RateData")
        << "{\"isRated\":" << (rated ? "true" : "false") << ",\"isSkipRate\":false}";
  }

  // One app start into the home scene (withTable: the panel table exists); its first frame run.
  void Launch(bool withTable = true) {
    // The old world is destroyed before the new one is built. The assignment alone would create
    // the second while the first still existed.
    world.reset();
    world = std::make_unique<platform::test::HeadlessWorld>(
        platform::test::WorldOptions{.ui = true, .dataDir = folder.Path().string()});
    auto owned = std::make_unique<platform::test::RecordingLinks>();
    // Points into the current world only, so a value copied before another Launch() is no longer
    // valid after it.
    links = owned.get();
    world->engine().Provide<platform::Links>(std::move(owned));
    GameLinks settings;
    settings.OurGameLinkWeb = "https://tidecross.example/store";
    // The store address must be in place before the scene loads and the rate button can be
    // pressed.
    GameLinks::Use(settings);
    platform::SceneManager::AddToBuild("HomeScene", [withTable](platform::Scene&) {
      platform::GameObject::Create("GameManagers")->AddComponent<GameDataManager>();
      platform::ui::Canvas* canvas = platform::ui::UiFactory::CreateCanvas("HomeCanvas");
      canvas->gameObject().AddComponent<UiHomeSceneController>();
      // Without the table there is no panel to build, so the manager is created on its own to show
      // that it copes with this.
      if (!withTable) {
        platform::GameObject::Create("RateUsManager")->AddComponent<RateUsManager>();
        return;
      }
      auto* references = canvas->gameObject().AddComponent<UiHomeSceneReferences>();
      references->MainHomeScenePanel =
          BuildBareFrame(canvas->gameObject(), {"MainHomeScenePanel", "", nullptr});
      references->MainHomeScenePanel->SetActive(true);
      references->RateUsPanel =
          BuildRateUsPanel(canvas->gameObject(), {"RateUsPanel", "RateUs_Text", nullptr});
    });
    platform::SceneManager::LoadScene("HomeScene");
    world->Step();
    world->Step();  // the panel's transition
  }

  // Returns null when the scene has no panel table, and Shown() then reports false.
  platform::GameObject* RatePanel() const {
    UiHomeSceneReferences* references = UiHomeSceneReferences::Instance();
    return references != nullptr ? references->RateUsPanel.Get() : nullptr;
  }
  bool Shown() const { return RatePanel() != nullptr && RatePanel()->ActiveSelf(); }
  std::string RateData() const { return platform::Storage::ReadFile(folder / "RateData").ValueOr("(none)"); }

  TempFolder folder;
  std::unique_ptr<platform::test::HeadlessWorld> world;
  platform::test::RecordingLinks* links = nullptr;
};

struct LaunchCase {
  int launch;
  bool rated;
  bool shown;
};

class RateUsDecision : public ::testing::TestWithParam<LaunchCase> {
 protected:
  RateUsLaunches app;
};

// The row names the launch to be tested, so the counter is prepared with one less. The ASSERT
// confirms that the count really reached that number before the panel is judged.
TEST_P(RateUsDecision, ShowsOnTheFirstLaunchThenEveryThirdUntilRated) {
  const LaunchCase& c = GetParam();
  app.Prepare(c.launch - 1, c.rated);
  app.Launch();
  ASSERT_EQ(GameDataManager::Instance()->GameLunched(), c.launch);
  EXPECT_EQ(app.Shown(), c.shown) << "launch " << c.launch << (c.rated ? ", rated" : ", not rated");
}

// Launch 1 shows the panel even for a player marked as rated. After that it comes at 3 and 6 and
// only while unrated, and launches 2, 4, 5 and 7 show nothing.
INSTANTIATE_TEST_SUITE_P(Launches, RateUsDecision,
                         ::testing::Values(LaunchCase{1, false, true}, LaunchCase{1, true, true},
                                           LaunchCase{2, false, false}, LaunchCase{3, false, true},
                                           LaunchCase{3, true, false}, LaunchCase{4, false, false},
                                           LaunchCase{5, false, false}, LaunchCase{6, false, true},
                                           LaunchCase{6, true, false}, LaunchCase{7, false, false}));

// Starts at launch 3, where the panel is due. The skip is saved, yet after launches 4 and 5 the
// panel is back at 6, so the stored flag doesn't suppress it.
TEST(RateUsTest, SkipIsStoredButThePanelReturnsAtTheNextMultipleOfThree) {
  RateUsLaunches app;
  app.Prepare(2, false);
  app.Launch();
  ASSERT_TRUE(app.Shown());
  RateUsPanel* panel = app.RatePanel()->GetComponent<RateUsPanel>();
  panel->SkipButton->onClick.Invoke();
  // The panel closes over several frames, so its state is checked only after enough of them have
  // run.
  app.world->Step(30);
  EXPECT_FALSE(app.Shown());
  EXPECT_TRUE(UiHomeSceneReferences::Instance()->MainHomeScenePanel->ActiveSelf()) << "back to the main menu";
  EXPECT_EQ(app.RateData(), "{\"isRated\":false,\"isSkipRate\":true}");
  for (int launch = 4; launch <= 6; ++launch) app.Launch();
  EXPECT_TRUE(app.Shown()) << "launch 6";
}

TEST(RateUsTest, RateOpensTheStorePageAndEndsTheQuestions) {
  RateUsLaunches app;
  app.Prepare(0, false);
  app.Launch();
  ASSERT_TRUE(app.Shown());
  app.RatePanel()->GetComponent<RateUsPanel>()->RateUsPButton->onClick.Invoke();
  app.world->Step(30);
  EXPECT_EQ(app.links->opened, std::vector<std::string>{"https://tidecross.example/store"});
  EXPECT_EQ(app.RateData(), "{\"isRated\":true,\"isSkipRate\":false}");
  // The range includes launches 3 and 6, where an unrated player would be asked again.
  for (int launch = 2; launch <= 6; ++launch) {
    app.Launch();
    EXPECT_FALSE(app.Shown()) << "launch " << launch;
  }
}

TEST(RateUsTest, HidingThePanelWithoutAnAnswerStillWritesTheFile) {
  RateUsLaunches app;
  app.Prepare(0, false);
  app.Launch();
  ASSERT_TRUE(app.Shown());
  // The prepared file already holds exactly the text expected at the end. Removing it first means
  // the final check can pass only if hiding the panel writes it anew.
  std::filesystem::remove(app.folder / "RateData");
  UiHomeSceneController::Instance()->BackButton();
  app.world->Step(30);
  EXPECT_FALSE(app.Shown());
  EXPECT_EQ(app.RateData(), "{\"isRated\":false,\"isSkipRate\":false}");
}

TEST(RateUsTest, WithoutAPanelTableNothingShows) {
  RateUsLaunches app;
  app.Prepare(0, false);
  app.Launch(false);
  // The manager exists but has put nothing on the panel stack, so a missing table is tolerated and
  // not treated as an error.
  EXPECT_EQ(UiHomeSceneController::Instance()->CurrentPanel().size(), 0u);
  EXPECT_NE(RateUsManager::Instance(), nullptr);
}

TEST(RateUsTest, ASecondManagerGivesWayToTheFirst) {
  RateUsLaunches app;
  app.Prepare(0, false);
  app.Launch();
  RateUsManager* first = RateUsManager::Instance();
  // The first manager outlives the scene change and the newly loaded scene brings another. After
  // two frames the instance is still the first one and the search finds no second.
  platform::SceneManager::LoadScene("HomeScene");  // the home scene again in the same run
  app.world->Step(2);
  EXPECT_EQ(RateUsManager::Instance(), first);
  EXPECT_EQ(platform::FindObjectsOfType<RateUsManager>().size(), 1u);
}

}  // namespace
}  // namespace TeamplateGame::test
