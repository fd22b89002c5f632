// The account panel over the player record, the nick-name input, and the text checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/PlayerManager.h"
#include "online/UserInfoPanel.h"
#include "online/ValidationInputHelper.h"
#include "platform/base/LogCapture.h"
#include "platform/ui/UiFactory.h"
#include "scenes/HomePanels.h"
#include "scenes/OnlineWidgets.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {
namespace {

// Edits typed into the panel are followed through PlayerManager to its stored record, and the text
// checks are called directly. The fixture fills the record first, builds the panel over it,
// activates it and runs one frame, so the fields start out showing Ana and 31. Type then drives a
// field, and the tests read the result from player_ or from a second PlayerManager.
class ProfileTest : public LocalizationTest {
 protected:
  void SetUp() override {
    Manager();
    player_ = platform::GameObject::Create("Player")->AddComponent<PlayerManager>();
    player_->Name("Ana");
    player_->Age(31);
    canvas_ = &platform::ui::UiFactory::CreateCanvas("Canvas")->gameObject();
    const HomePanelRow row{"UserAccountPanel", "Profile_Text", BuildUserAccountPanel};
    frame_ = BuildUserAccountPanel(*canvas_, row);
    frame_->SetActive(true);
    panel_ = frame_->GetComponent<UserInfoPanel>();
    Frames(1);
  }
  // Types into a field and leaves it, as the player does.
  static void Type(platform::ui::InputField& field, const std::string& text) {
    // Setting the text does not count as leaving the field, so the end-edit event is raised by
    // hand with the same text.
    field.text(text);
    field.onEndEdit.Invoke(text);
  }

  PlayerManager* player_ = nullptr;
  platform::GameObject* canvas_ = nullptr;
  platform::GameObject* frame_ = nullptr;
  UserInfoPanel* panel_ = nullptr;
};

TEST_F(ProfileTest, ShowsTheRecordAndSavesTheEditsWhenHidden) {
  EXPECT_EQ(panel_->NameInputField.Get()->text(), "Ana");
  EXPECT_EQ(panel_->AgeInputField.Get()->text(), "31");
  // Bartholomew and the space take 12 of the 20 characters, which leaves eight for Fitzgera.
  Type(*panel_->NameInputField.Get(), "Bartholomew Fitzgerald the Third");
  EXPECT_EQ(player_->Name(), "Bartholomew Fitzgera") << "cut to 20 characters";
  Type(*panel_->NameInputField.Get(), "سارة");
  EXPECT_EQ(player_->Name(), "سارة");
  panel_->OkButtonClicked();
  EXPECT_FALSE(frame_->ActiveSelf());
  // A second PlayerManager shares no members with player_, so the name it loads has to come from
  // storage.
  PlayerManager reread;
  reread.LoadData();
  EXPECT_EQ(reread.Name(), "سارة") << "hiding wrote the record";
}

TEST_F(ProfileTest, AnAgeThatIsNotAWholeNumberLeavesTheAgeAsItWas) {
  // 12a and 4.5 begin with digits, so reading just the leading number would store 12 or 4; the
  // whole text has to be a number.
  for (const char* text : {"abc", "", "12a", "4.5", "-"}) {
    Type(*panel_->AgeInputField.Get(), text);
    EXPECT_EQ(player_->Age(), 31) << text;
  }
  Type(*panel_->AgeInputField.Get(), "42");
  EXPECT_EQ(player_->Age(), 42);
}

TEST(ValidationInputHelper, ChecksTextExactly) {
  EXPECT_TRUE(ValidationInputHelper::ValidateText("a"));
  EXPECT_FALSE(ValidationInputHelper::ValidateText(""));
  EXPECT_FALSE(ValidationInputHelper::ValidateTextWith("Room", "Room"));
  EXPECT_TRUE(ValidationInputHelper::ValidateTextWith("Room", "room"));
  const std::vector<std::string> taken{"Alpha", "Beta"};
  EXPECT_FALSE(ValidationInputHelper::ValidateTextWith("Beta", taken));
  EXPECT_TRUE(ValidationInputHelper::ValidateTextWith("beta", taken));
  ValidationInputHelper helper;
  EXPECT_TRUE(helper.ValidateTextWithExpression("12345", "^[0-9]+$"));
  EXPECT_FALSE(helper.ValidateTextWithExpression("123a45", "^[0-9]+$"));
  // The capture has to exist before the bad pattern is tried, or it would miss the message.
  platform::LogCapture log;
  EXPECT_FALSE(helper.ValidateTextWithExpression("abc", "([unclosed"));
  EXPECT_TRUE(log.Contains("is not an expression"));
}

}  // namespace
}  // namespace TeamplateGame::test
