// The home scene as the game builds it, reached through the real start-up: the panel stack,
// the back key's order through the event system's chain, the exit question, the home-start
// events and the preview car.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cars/CarDataManager.h"
#include "foundation/ConfirmationPanel.h"
#include "foundation/HomeSceneManager.h"
#include "foundation/MessageBox.h"
#include "foundation/MusicDataManager.h"
#include "foundation/MusicPlayController.h"
#include "foundation/PlayTypeManager.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/PanelTransition.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiDriver.h"
#include "platform/vehicle/VehicleCamera.h"
#include "scenes/GameScenes.h"
#include "services/AnalyticsDoubles.h"
#include "services/ads/HouseAds.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace TeamplateGame {
namespace {

using platform::ui::UiDriver;

// The engine analytics behind the analytics manager, keeping every event name in order.
class SentNames : public test::RecordingEngineAnalytics {
 public:
  // The engine takes ownership of this double, so the names go into a list that belongs to the
  // fixture and that the tests can read directly.
  explicit SentNames(std::vector<std::string>& sent) : sent_(sent) {}
  void CustomEvent(std::string_view name, const nlohmann::json& parameters) override {
    sent_.emplace_back(name);
    // Passing the call on keeps the base class's own record filled as well.
    RecordingEngineAnalytics::CustomEvent(name, parameters);
  }

 private:
  std::vector<std::string>& sent_;
};

// Brings the app from StartScene to a settled home scene in the constructor, so a test body begins
// with the main menu showing and the start-up events already in the sent list.
class HomeFlowTest : public ::testing::Test {
 protected:
  HomeFlowTest() {
    // The fourth launch: straight home, and no launch pop-up over the menu.
    std::ofstream(folder / "GameInfoData") << R"({"gameLunched":3})";
    // Provided before the first scene loads, so that events sent during start-up are recorded too;
    // the first test looks for them.
    world.engine().Provide<EngineAnalytics>(std::make_unique<SentNames>(sent));
    AddGameScenesToBuild();
    platform::SceneManager::LoadScene("StartScene");
    // The listener is added after the splash scene is loaded and before the frames that load home,
    // so it catches the bar's whole rise. If the bar isn't found, startBar stays empty and the
    // splash bar test fails on its count of distinct values.
    if (platform::GameObject* bar = UiDriver::Find("LoadingBar/Slider"))
      bar->GetComponent<platform::ui::Slider>()->onValueChanged.Add(
          [this](float v) { startBar.push_back(v); });
    // The scene's name alone isn't enough: the tests dereference the home manager and the panel
    // references, so the wait also covers those two.
    const bool home = world.StepUntil([] {
      return platform::SceneManager::GetActiveScene()->Name() == "HomeScene" &&
             HomeSceneManager::Instance() && UiHomeSceneReferences::Instance();
    });
    EXPECT_TRUE(home) << "from the third launch on, start-up goes straight home";
    Settle();
  }
  // The quit flag is application-wide and not part of this world. Without the reset, the test that
  // answers Yes would leave later tests in a quitting application.
  ~HomeFlowTest() override { platform::Application::ResetQuit(); }

  // Enough frames for every panel fade to end.
  void Settle() { world.Step(20); }
  // Key down and key up each get a frame of their own. The release makes the next call count as a
  // new press instead of a key still held.
  void PressBack() {
    platform::Input::InjectKey(platform::Key::Escape, true);
    world.Step();
    platform::Input::InjectKey(platform::Key::Escape, false);
    world.Step();
  }
  // The home frames shown and not on their way out (a frame nested in another, as the garage's
  // pages are, counts as part of its holder).
  std::vector<std::string> Visible() const {
    // Names come out in the order of Fields(), not in the order the panels were opened, which
    // matters once a test expects more than one.
    std::vector<std::string> shown;
    UiHomeSceneReferences* panels = UiHomeSceneReferences::Instance();
    for (const UiHomeSceneReferences::Field& field : UiHomeSceneReferences::Fields()) {
      const platform::GameObject* frame = (panels->*field.member).Get();
      if (frame == nullptr || !frame->ActiveInHierarchy()) continue;
      if (frame->transform().Parent()->gameObject().Name() != "HomePanels") continue;
      const auto* fade = frame->GetComponent<platform::ui::PanelTransition>();
      // A frame without a transition has no closing phase, so being active is enough for it to
      // count as shown.
      if (fade == nullptr || !fade->Closing()) shown.emplace_back(field.name);
    }
    return shown;
  }
  // The controller keeps the panel to return to and the panel showing in two lists. They must grow
  // and shrink together, so each reading of the depth checks that as well.
  std::size_t StackSize() const {
    const UiHomeSceneController* stack = UiHomeSceneController::Instance();
    EXPECT_EQ(stack->previousPanel.size(), stack->currentPanel.size());
    return stack->currentPanel.size();
  }
  long Count(std::string_view name) const { return std::count(sent.begin(), sent.end(), name); }
  // The mark is a size of the sent list taken earlier. The list only grows during a test, so
  // everything from that index on was sent after the mark.
  std::vector<std::string> SentSince(std::size_t mark) const { return {sent.begin() + mark, sent.end()}; }
  static bool ExitQuestionShown() {
    const ConfirmationPanel* question = ConfirmationPanel::Instance();
    return question != nullptr && question->IsShown();
  }

  // Declared before the world because the world's options read its path; members are built in
  // declaration order and destroyed in reverse, so the folder is also there until the world is
  // gone.
  TempFolder folder;
  platform::test::HeadlessWorld world{
      {.ui = true, .screenSize = {1280.0f, 720.0f}, .dataDir = folder.Path().string()}};
  std::vector<std::string> sent;
  std::vector<float> startBar;  // the splash bar's values while home loaded
};

TEST_F(HomeFlowTest, HomeStartsWithCarZeroFrozenUnderTheCinematicCameraAndReportsTheSettings) {
  // The folder holds no SettingData, so the numbers at the end of these names are the first-launch
  // defaults: scheme 0, quality 2, language 0. The three events must follow each other directly,
  // with nothing in between.
  const auto controls = std::find(sent.begin(), sent.end(), "Controls0");
  ASSERT_NE(controls, sent.end()) << ::testing::PrintToString(sent);
  ASSERT_LE(controls + 3, sent.end());
  EXPECT_EQ(std::vector<std::string>(controls, controls + 3),
            (std::vector<std::string>{"Controls0", "Quality2", "Language0"}));
  const CarDataManager* cars = CarDataManager::Instance();
  ASSERT_TRUE(cars && cars->currentCar);
  const platform::GameObject* reference = HomeSceneManager::Instance()->CarReference.Get();
  ASSERT_NE(reference, nullptr);
  EXPECT_LT(glm::distance(cars->currentCar->transform().Position(), reference->transform().Position()), 0.5f);
  const auto* body = cars->currentCar->GetComponent<platform::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Constraints(), 122);
  const platform::VehicleCamera* camera = HomeSceneManager::Instance()->Vehicle_Camera.Get();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->cameraMode, platform::VehicleCamera::Mode::Cinematic);
  EXPECT_GE(camera->CinematicSwitchCount(), HomeSceneManager::kCinematicSwitchCount);
  EXPECT_EQ(camera->cinematicViewpoints.size(), 4u) << "CinematicCamera_0..3 of the showroom";
  EXPECT_EQ(camera->playerCar.Get(), cars->currentCar.Get());
  EXPECT_EQ(Visible(), (std::vector<std::string>{"MainHomeScenePanel"}));
  const MusicDataManager* music = MusicDataManager::Instance();
  ASSERT_TRUE(music && MusicPlayController::Instance());
  EXPECT_EQ(music->homeSceneMusic, HomeSceneMusic::HomeSceneMusic);
  ASSERT_FALSE(music->homeMusicData.empty());
  EXPECT_EQ(MusicPlayController::Instance()->LengthAary(), static_cast<int32_t>(music->homeMusicData.size()))
      << "the home playlist plays";
}

TEST_F(HomeFlowTest, TheSplashBarRisesInStepsWhileHomeBuilds) {
  // Repeated values are fine but a drop is not: 0.2, 0.2, 0.5, 0.9 would pass with three distinct
  // values in rising order.
  const std::set<float> distinct(startBar.begin(), startBar.end());
  EXPECT_GE(distinct.size(), 3u) << "the home builder yields between its steps";
  EXPECT_TRUE(std::is_sorted(startBar.begin(), startBar.end()));
  for (float value : startBar) EXPECT_LE(value, 0.9f);
}

// One move and the state expected once it has settled: the single panel showing and the number of
// entries on the stack.
struct StackStep {
  const char* click;  // a button path, or null for the stack's BackButton()
  const char* visible;
  std::size_t depth;
};

// Each sequence starts from the bare menu. The second one goes three panels deep, comes back by
// both the panels' own buttons and BackButton(), then goes back once more at depth 0, where the
// menu must stay.
TEST_F(HomeFlowTest, OpenAndBackSequencesWalkTheStack) {
  const std::vector<std::vector<StackStep>> sequences = {
      {{"settingGameButton", "SettingPanel", 1},
       {"HomePanels/SettingPanel/BackButton", "MainHomeScenePanel", 0}},
      {{"startGameButton", "GaragePanel", 1},
       {"HomePanels/GaragePanel/startButton", "SelectTypePlayPanel", 2},
       {"ChalengeButton", "SelectMapChalangePanel", 3},
       {"HomePanels/SelectMapChalangePanel/BackButton", "SelectTypePlayPanel", 2},
       {nullptr, "GaragePanel", 1},
       {"HomePanels/GaragePanel/BackButton", "MainHomeScenePanel", 0},
       {nullptr, "MainHomeScenePanel", 0}},
      {{"startGameButton", "GaragePanel", 1},
       {"HomePanels/GaragePanel/startButton", "SelectTypePlayPanel", 2},
       {"FreePlayButtonButton", "SelectFreeMapPanel", 3},
       {"HomePanels/SelectFreeMapPanel/BackButton", "SelectTypePlayPanel", 2}},
  };
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    // A sequence may end with panels still open, so the stack is emptied and the panels are set by
    // hand to the main one alone. Emptying the lists is not relied on to hide panels.
    UiHomeSceneController::Instance()->ResetLists();
    for (const UiHomeSceneReferences::Field& field : UiHomeSceneReferences::Fields())
      UiHomeSceneController::ActivePanel((UiHomeSceneReferences::Instance()->*field.member).Get(),
                                         field.name == "MainHomeScenePanel");
    Settle();
    for (std::size_t i = 0; i < sequences[s].size(); ++i) {
      const StackStep& step = sequences[s][i];
      if (step.click != nullptr) {
        ASSERT_TRUE(UiDriver::Click(step.click)) << "sequence " << s << " step " << i << ": " << step.click;
      } else {
        UiHomeSceneController::Instance()->BackButton();
      }
      Settle();
      EXPECT_EQ(Visible(), (std::vector<std::string>{step.visible})) << "sequence " << s << " step " << i;
      EXPECT_EQ(StackSize(), step.depth) << "sequence " << s << " step " << i;
    }
  }
  // The last sequence chose free play and then went back from the map panel, so going back doesn't
  // undo the chosen play type.
  EXPECT_EQ(PlayTypeManager::Instance()->CurrentPlayType(), Playtype::FreePlayType);
}

// The ad names its panel by the field name in the panel references. Opening it goes through the
// stack, as the depth of 1 shows, which is why back leads to the menu.
TEST_F(HomeFlowTest, AHouseAdOpensItsHomePanelOverTheOneShowing) {
  platform::ads::HouseCreative ad;
  ad.id = "maps";
  ad.panel = "SelectFreeMapPanel";
  RunHouseAdAction(ad);
  Settle();
  EXPECT_EQ(Visible(), (std::vector<std::string>{"SelectFreeMapPanel"}));
  EXPECT_EQ(StackSize(), 1u);
  UiHomeSceneController::Instance()->BackButton();
  Settle();
  EXPECT_EQ(Visible(), (std::vector<std::string>{"MainHomeScenePanel"})) << "back returns to the menu";
  // An unknown panel name is refused with false and pushes nothing, so the stack doesn't gain an
  // entry that back would have to undo.
  EXPECT_FALSE(HomeSceneManager::OpenHomePanel("NoSuchPanel"));
  EXPECT_EQ(StackSize(), 0u);
}

TEST_F(HomeFlowTest, TheGarageTakesTheChaseCameraAndTheMenuGivesTheCutsBack) {
  const platform::VehicleCamera* camera = HomeSceneManager::Instance()->Vehicle_Camera.Get();
  ASSERT_TRUE(UiDriver::Click("startGameButton"));
  // Checked without a frame in between: the switch to the chase camera happens within the click,
  // not after the panel's fade.
  EXPECT_EQ(camera->cameraMode, platform::VehicleCamera::Mode::Chase);
  EXPECT_EQ(camera->CinematicSwitchCount(), HomeSceneManager::kThirdPersonSwitchCount);
  Settle();
  ASSERT_TRUE(UiDriver::Click("HomePanels/GaragePanel/BackButton"));
  Settle();
  EXPECT_EQ(camera->cameraMode, platform::VehicleCamera::Mode::Cinematic);
  EXPECT_EQ(camera->CinematicSwitchCount(), HomeSceneManager::kCinematicSwitchCount);
}

TEST_F(HomeFlowTest, TheChallengeButtonSetsItsPlayType) {
  ASSERT_TRUE(UiDriver::Click("startGameButton"));
  ASSERT_TRUE(UiDriver::Click("HomePanels/GaragePanel/startButton"));
  Settle();
  ASSERT_TRUE(UiDriver::Click("ChalengeButton"));
  EXPECT_EQ(PlayTypeManager::Instance()->CurrentPlayType(), Playtype::ChalengeType);
}

// What lies on top of the menu when the back key is pressed; the test's switch builds each of
// these states.
enum class Above { Nothing, Panel, DropDown, MessageBox, ExitQuestion };

// The expected events are the complete list for one press, so an empty list means that the press
// sent nothing at all.
struct BackKeyCase {
  const char* name;
  Above above;
  std::vector<std::string> visibleAfter;
  std::vector<std::string> events;  // sent by the press
  bool exitQuestionAfter;
  std::size_t depthAfter;
};

class HomeBackKeyTest : public HomeFlowTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(HomeBackKeyTest, OnePressClosesOnlyTheTopmostThing) {
  const BackKeyCase& c = GetParam();
  platform::ui::Dropdown* dropDown = nullptr;
  switch (c.above) {
    case Above::Nothing:
      break;
    case Above::Panel:
      ASSERT_TRUE(UiDriver::Click("settingGameButton"));
      break;
    case Above::DropDown:
      // The drop-down sits in the settings panel, so the panel is opened and settled first. That
      // gives the press two things it could close; only the list may go, leaving SettingPanel
      // showing at depth 1.
      ASSERT_TRUE(UiDriver::Click("settingGameButton"));
      Settle();
      dropDown = UiDriver::Find("QualityDropDown")->GetComponent<platform::ui::Dropdown>();
      dropDown->Show();
      ASSERT_TRUE(dropDown->IsExpanded());
      break;
    case Above::MessageBox:
      MessageBox::Instance()->ShowTextMessageWith("Exit_Message", "Ok_Text", [] {});
      break;
    case Above::ExitQuestion:
      // The question is opened by the key itself, so the measured press is the second one and must
      // cancel instead of asking again.
      PressBack();
      ASSERT_TRUE(ExitQuestionShown());
      break;
  }
  Settle();
  // Taken after the set-up so that its events don't count. For the exit question, the opening
  // press has already sent EscapeExitButton, and only CancelExitGame remains to be compared.
  const std::size_t mark = sent.size();
  PressBack();
  Settle();
  EXPECT_EQ(Visible(), c.visibleAfter);
  EXPECT_EQ(SentSince(mark), c.events);
  EXPECT_EQ(ExitQuestionShown(), c.exitQuestionAfter);
  EXPECT_EQ(StackSize(), c.depthAfter);
  // Set only in the drop-down case, where the visible panel and the depth are the same before and
  // after the press; this is what shows that the list really closed.
  if (dropDown != nullptr) {
    EXPECT_FALSE(dropDown->IsExpanded());
  }
  if (c.above == Above::MessageBox) {
    EXPECT_TRUE(MessageBox::Instance()->IsShown()) << "a message box keeps the key";
  }
}

// The last argument turns each row's name into the test name, so names must be unique and free of
// spaces and punctuation, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Presses, HomeBackKeyTest,
    ::testing::Values(
        BackKeyCase{"Nothing",
                    Above::Nothing,
                    {"MainHomeScenePanel"},
                    {"EscapeExitButton", "ConfirmationExit_Message"},
                    true,
                    0},
        BackKeyCase{
            "Panel", Above::Panel, {"MainHomeScenePanel"}, {"BackButtonMobile", "BackButtonClick"}, false, 0},
        BackKeyCase{"DropDown", Above::DropDown, {"SettingPanel"}, {}, false, 1},
        BackKeyCase{"MessageBox", Above::MessageBox, {"MainHomeScenePanel"}, {}, false, 0},
        BackKeyCase{
            "ExitQuestion", Above::ExitQuestion, {"MainHomeScenePanel"}, {"CancelExitGame"}, false, 0}),
    [](const ::testing::TestParamInfo<BackKeyCase>& info) { return std::string(info.param.name); });

TEST_F(HomeFlowTest, TenPressesInARowNeverStackTwoQuestions) {
  // Presses alternate: press 0 opens the question, press 1 cancels it, and so on, so ten presses
  // give five of each event. The object count stays at 1 because the same question is shown again
  // instead of a new one being made.
  for (int i = 0; i < 10; ++i) {
    PressBack();
    EXPECT_EQ(ExitQuestionShown(), i % 2 == 0) << "press " << i;
    EXPECT_EQ(platform::FindObjectsOfType<ConfirmationPanel>().size(), 1u);
  }
  EXPECT_EQ(Count("EscapeExitButton"), 5);
  EXPECT_EQ(Count("CancelExitGame"), 5);
  EXPECT_EQ(Count("ExitGame"), 0);
  EXPECT_FALSE(platform::Application::IsQuitting());
}

// The answer must be reported once and as an exit only. Quitting here sets a flag that the
// fixture's destructor clears.
TEST_F(HomeFlowTest, TheExitQuestionsYesSendsExitGameAndQuits) {
  PressBack();
  ASSERT_TRUE(ExitQuestionShown());
  ASSERT_TRUE(UiDriver::Click("YesButton"));
  EXPECT_EQ(Count("ExitGame"), 1);
  EXPECT_EQ(Count("CancelExitGame"), 0);
  EXPECT_TRUE(platform::Application::IsQuitting());
}

TEST_F(HomeFlowTest, BackOnAnEmptyStackChangesNothing) {
  UiHomeSceneController::Instance()->BackButton();
  Settle();
  EXPECT_EQ(StackSize(), 0u);
  EXPECT_EQ(Visible(), (std::vector<std::string>{"MainHomeScenePanel"}));
}

}  // namespace
}  // namespace TeamplateGame
