// The tutorial: defaults from the steps, shown once and saved, the current step, an old file
// full of "Player", a shorter saved list, the box's actions and its single instance.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "foundation/GameConstant.h"
#include "gameplay/tutorial/TutorialBindings.h"
#include "gameplay/tutorial/TutorialBox.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Storage.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace TeamplateGame {
namespace {

using platform::GameObject;

// Runs the tutorial manager and its box against a temporary data folder, so tests can read the
// saved file or plant one before loading. The constructor sets up three steps and a box but does
// not load: each test that needs the data calls LoadData itself, after Plant if there is an old
// file to find. From there ShowTutorial puts a step's text in the box and saves it as seen. The
// last test leaves this fixture aside and checks the shipped steps against the word list.
class TutorialTest : public ::testing::Test {
 protected:
  TutorialTest() : world_({.dataDir = folder_.Path().string()}) {
    platform::SceneManager::AddToBuild("Level1", [](platform::Scene&) {});
    platform::SceneManager::AddToBuild("Level2", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Level1");
    manager_ = GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    // These become the defaults, so they have to be in place before LoadData is called.
    manager_->tutorialScriptable.tutorialElemnts = {
        {0, "Step0_Text", false}, {1, "Step1_Text", false}, {2, "Step2_Text", false}};
    box_ = Box();
  }
  TutorialBox* Box() {
    GameObject* root = GameObject::Create("TutorialBox");
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetParent(&root->transform());
    auto* box = root->AddComponent<TutorialBox>();
    // When another box already holds the instance, the new one is removed as it is added. Only the
    // pointer is compared, and the function leaves before using it.
    if (TutorialBox::Instance() != box) return nullptr;
    box->tutorialText = panel->AddComponent<platform::ui::Text>();
    GameObject* close = GameObject::Create("CloseButton");
    close->transform().SetParent(&panel->transform());
    box->CloseButton = close->AddComponent<platform::ui::Button>();
    return box;
  }
  std::string Saved() const {
    return platform::Storage::ReadFile(folder_ / std::string(GameConstant::TutorialDataPath))
        .ValueOr("<none>");
  }
  // Takes raw text, so a test can plant a truncated file as well as a valid one. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void Plant(const std::string& json) const {
    ASSERT_TRUE(
        platform::Storage::WriteFileAtomic(folder_ / std::string(GameConstant::TutorialDataPath), json));
  }

  // Declared ahead of world_, whose initialiser uses its path. Members are destroyed in reverse
  // order, so the folder also outlives the world.
  TempFolder folder_;
  platform::test::HeadlessWorld world_;
  TutorialManager* manager_ = nullptr;
  TutorialBox* box_ = nullptr;
};

TEST_F(TutorialTest, DefaultsCarryEachStepsIdAndNameAndAreSavedAtOnce) {
  manager_->LoadData();
  // An exact match, so key order, key spelling and the lack of spaces are all part of what is
  // checked.
  EXPECT_EQ(
      Saved(),
      R"({"tutorialElemnts":[{"id":0,"name":"Step0_Text","isShowed":false},)"
      R"({"id":1,"name":"Step1_Text","isShowed":false},{"id":2,"name":"Step2_Text","isShowed":false}]})");
  EXPECT_EQ(manager_->GetCurrentTutorialIndex(), 0);
}

TEST_F(TutorialTest, AStepShowsOnceAndASecondShowWritesNothing) {
  manager_->LoadData();
  EXPECT_TRUE(manager_->ShowTutorial(1));
  EXPECT_EQ(box_->tutorialText->text(), "Step1_Text");
  const std::string afterFirst = Saved();
  EXPECT_NE(afterFirst.find(R"({"id":1,"name":"Step1_Text","isShowed":true})"), std::string::npos);
  // Blanked so that a second showing would be visible; otherwise the old text would look the same
  // as a new one.
  box_->tutorialText->text("");
  EXPECT_FALSE(manager_->ShowTutorial(1));
  EXPECT_EQ(box_->tutorialText->text(), "") << "nothing shown again";
  EXPECT_EQ(Saved(), afterFirst);
  EXPECT_FALSE(manager_->ShowTutorial(7)) << "no such step";
  // Step 1 has been seen but step 0 has not, so the current step is the first unseen one, not the
  // one after the last shown.
  EXPECT_EQ(manager_->GetCurrentTutorialIndex(), 0);
}

TEST_F(TutorialTest, TheCurrentStepAdvancesAndAfterTheLastNothingShows) {
  manager_->LoadData();
  for (int expected : {0, 1, 2}) {
    EXPECT_EQ(manager_->GetCurrentTutorialIndex(), expected);
    EXPECT_TRUE(manager_->ShowTutorial());
    EXPECT_EQ(box_->tutorialText->text(), "Step" + std::to_string(expected) + "_Text");
  }
  // With all the steps seen the index is 0 again, the same as at the very start. Only the false
  // from ShowTutorial tells that the tutorial is over.
  EXPECT_EQ(manager_->GetCurrentTutorialIndex(), 0);
  EXPECT_FALSE(manager_->ShowTutorial());
}

TEST_F(TutorialTest, AnOldFileFullOfPlayerShowsEachStepsOwnTextAndAShortListGrows) {
  // Both saved entries carry id 0 and the name "Player", so neither can identify a step. The seen
  // flags are taken by position, names come from the defaults, and the missing third entry is
  // added.
  Plant(
      R"({"tutorialElemnts":[{"id":0,"name":"Player","isShowed":true},{"id":0,"name":"Player","isShowed":false}]})");
  manager_->LoadData();
  ASSERT_EQ(manager_->TutorialElemnts().size(), 3u);
  EXPECT_TRUE(manager_->TutorialElemnts()[0].isShowed) << "what was seen stays seen";
  EXPECT_EQ(manager_->TutorialElemnts()[2].name, "Step2_Text");
  EXPECT_NE(Saved().find("Step2_Text"), std::string::npos) << "the grown list is saved";
  EXPECT_TRUE(manager_->ShowTutorial(1));
  EXPECT_EQ(box_->tutorialText->text(), "Step1_Text");
  EXPECT_EQ(manager_->TutorialElemnts()[1].name, "Step1_Text");
}

TEST_F(TutorialTest, ADamagedFileIsSetAsideAndTheDefaultsTakeOver) {
  // Cut off in the middle of a value, so it cannot be parsed; the file then has to hold the
  // default steps.
  Plant("{\"tutorialElemnts\":[{\"id\":");
  manager_->LoadData();
  EXPECT_EQ(manager_->TutorialElemnts().size(), 3u);
  EXPECT_NE(Saved().find("Step0_Text"), std::string::npos);
}

TEST_F(TutorialTest, EveryShowFormReplacesAllThreeActionsAndTheButtonsRunThem) {
  std::vector<std::string> ran;
  // The label is copied into the action because the box keeps the action after this call, while
  // ran is shared by reference and lives as long as the test.
  const auto note = [&ran](std::string what) { return [&ran, what] { ran.push_back(what); }; };
  world_.Step(1);  // Start binds the buttons
  box_->childPanel->SetActive(true);
  box_->ShowTutorial("t", "close", "next", "skip", note("close"), note("skip"), note("next"));
  box_->ShowTutorial("t", "close");  // drops all three
  EXPECT_FALSE(box_->voidCloseButton || box_->voidSkipButton || box_->voidNextButton);
  box_->ShowTutorial("t", "close", note("close2"));
  box_->CloseButton->onClick.Invoke();
  // One entry proves that the first call's "close" was really replaced and did not run alongside
  // the new action.
  EXPECT_EQ(ran, std::vector<std::string>{"close2"});
  EXPECT_FALSE(box_->Shown()) << "close hides the panel";
  box_->ShowTutorial("t", "close", note("close3"));
  // Opened by hand, so the hidden panel checked below is the work of the scene change and not left
  // over from the close above.
  box_->childPanel->SetActive(true);
  platform::SceneManager::LoadScene("Level2");
  world_.Step(1);
  EXPECT_FALSE(box_->voidCloseButton) << "a scene change drops the actions";
  EXPECT_FALSE(box_->Shown()) << "and hides the box";
  // Were close3 still attached, it would add a second entry here.
  box_->CloseButton->onClick.Invoke();
  EXPECT_EQ(ran, std::vector<std::string>{"close2"});
}

TEST_F(TutorialTest, ASecondBoxIsRemovedTheMomentItIsMade) {
  EXPECT_EQ(Box(), nullptr);
  EXPECT_NE(TutorialBox::Instance(), nullptr);
  EXPECT_EQ(TutorialBox::Instance(), box_);
}

}  // namespace
}  // namespace TeamplateGame

namespace TeamplateGame {
namespace {

// The binding constants are used as positions in the list, so each id must equal its index. The
// names go into a set, which drops duplicates: a size equal to the step count means that no two
// steps share a text.
TEST(TutorialContentTest, SixStepsInTheBindingsOrderEachWithItsOwnText) {
  platform::test::HeadlessWorld world;
  const TutorialScriptable steps = TutorialScriptable::Content();
  ASSERT_EQ(int(steps.tutorialElemnts.size()), kTutorialStepCount);
  std::set<std::string> keys;
  for (int i = 0; i < kTutorialStepCount; ++i) {
    EXPECT_EQ(steps.tutorialElemnts[i].id, i);
    EXPECT_FALSE(steps.tutorialElemnts[i].isShowed);
    keys.insert(steps.tutorialElemnts[i].name);
  }
  EXPECT_EQ(int(keys.size()), kTutorialStepCount) << "one text per step";
  const auto words =
      platform::Storage::ReadFile(platform::Application::ContentPath() + "/LanguageDB/LanguageDatabase.json");
  // Stops here if the file cannot be read, because the parse below dereferences the result.
  ASSERT_TRUE(words);
  std::set<std::string> wordKeys;
  const nlohmann::json list = nlohmann::json::parse(*words);
  for (const auto& word : list.at("database")) wordKeys.insert(word.at("word").get<std::string>());
  // A key absent from the word list would leave its step without a text to look up.
  for (const std::string& key : keys) EXPECT_TRUE(wordKeys.count(key)) << key << " is not in the word list";
  EXPECT_EQ(steps.tutorialElemnts[kTutorialRope].name, "TutorialRope_Text");
}

}  // namespace
}  // namespace TeamplateGame
