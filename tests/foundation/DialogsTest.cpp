/*
 * Drives the confirmation question and the message box through clicks and back-key presses, and
 * checks texts, callbacks and visibility. The main fixture builds both dialogs once per test and
 * reaches them through roots_; the answers the user gives are collected as strings in `answers`. A
 * dialog counts as hidden as soon as it is answered, while its panel stays active until the fade
 * ends, so tests call Settle where the end of a fade matters. The small fixture at the end builds
 * no dialogs, to test how Instance behaves without registered ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeUiFixture.h"
#include "foundation/ConfirmationPanel.h"
#include "foundation/MessageBox.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Object.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/UiFactory.h"
#include "scenes/DialogRoots.h"

namespace TeamplateGame::test {
namespace {

using platform::ui::UiDriver;

class DialogsTest : public HomeUiTest {
 protected:
  // The language is chosen before the dialogs are built. Events recorded up to here are taken and
  // thrown away, so a test that compares the event list sees just its own.
  DialogsTest() {
    Choose(Languages::English);
    roots_ = BuildDialogRoots();
    Frames(1);
    TakeEvents();
  }
  // Both accessors dereference what BuildDialogRoots returned, which is null when dialogs are
  // already registered; they hold for the first set built in a test.
  ConfirmationPanel& Confirmation() { return *roots_.confirmation; }
  MessageBox& Message() { return *roots_.message; }
  // The exit question, each answer counted in answers.
  void AskExit() {
    Confirmation().ShowConfirmationPanel(
        "Exit_Message", [this] { answers.push_back("yes"); }, [this] { answers.push_back("no"); });
    Settle();
  }

  DialogRoots roots_;
  std::vector<std::string> answers;
};

TEST_F(DialogsTest, TheQuestionShowsLocalizedTextsAndReportsItsKey) {
  EXPECT_FALSE(Confirmation().IsShown());
  AskExit();
  EXPECT_TRUE(Confirmation().IsShown());
  EXPECT_EQ(Confirmation().msgText->text(), "Leave the game?");
  EXPECT_EQ(Confirmation().yesText->text(), "Yes");
  EXPECT_EQ(Confirmation().noText->text(), "No");
  // The event is "Confirmation" followed directly by the key, so it stays the same whatever
  // language the player reads.
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ConfirmationExit_Message"}) << "the key, not the text";
  EXPECT_EQ(Confirmation().msgText->font(), languages_->GetFont());
}

TEST_F(DialogsTest, ArabicTextsComeInTheArabicFontRightToLeft) {
  // The language changes after the dialogs were built, so text, font and direction must be taken
  // when the question is shown, not when it is created.
  Choose(Languages::Arabic);
  AskExit();
  const platform::ui::Text& message = *Confirmation().msgText;
  EXPECT_EQ(message.text(), languages_->GetMeaning("Exit_Message"));
  EXPECT_TRUE(message.rightToLeft);
  EXPECT_EQ(message.font(), &platform::FontLibrary::Shared().Slot(platform::FontSlot::Arabic));
  EXPECT_EQ(Confirmation().yesText->font(), message.font());
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ConfirmationExit_Message"});
}

TEST_F(DialogsTest, ATextThatIsNoKeyShowsAsPassed) {
  // This overload also takes the two captions. None of the three strings is in the word list, and
  // the lookup hands back what it was given.
  Confirmation().ShowConfirmationPanel("Plain words", "Fine", "Never", nullptr, nullptr);
  EXPECT_EQ(Confirmation().msgText->text(), "Plain words");
  EXPECT_EQ(Confirmation().yesText->text(), "Fine");
  EXPECT_EQ(Confirmation().noText->text(), "Never");
}

TEST_F(DialogsTest, EachAnswerHidesAndRunsItsOwnCallback) {
  const struct {
    const char* button;
    const char* ran;
  } cases[] = {{"YesButton", "yes"}, {"NoButton", "no"}};
  for (const auto& c : cases) {
    answers.clear();
    AskExit();
    ASSERT_TRUE(UiDriver::Click(c.button)) << c.button;
    EXPECT_EQ(answers, std::vector<std::string>{c.ran}) << c.button;
    // Checked before Settle: the question counts as hidden straight after the click, while its
    // panel becomes inactive once the fade is over.
    EXPECT_FALSE(Confirmation().IsShown()) << c.button;
    Settle();
    EXPECT_FALSE(Confirmation().childPanel->ActiveSelf()) << c.button << ": the fade ends hidden";
  }
}

TEST_F(DialogsTest, YesHidesBeforeItsCallbackSoTheCallbackMayAskAgain) {
  bool shownDuringCallback = true;
  Confirmation().ShowConfirmationPanel(
      "Exit_Message",
      [this, &shownDuringCallback] {
        // Records the state before asking again, because the next call shows the panel once more.
        shownDuringCallback = Confirmation().IsShown();
        Confirmation().ShowConfirmationPanel("Other_Message", nullptr, nullptr);
      },
      nullptr);
  Settle();
  ASSERT_TRUE(UiDriver::Click("YesButton"));
  EXPECT_FALSE(shownDuringCallback);
  Settle();
  // The second question arrives while the first one is on its way out, so the end of that fade
  // must not switch off the panel now in use.
  EXPECT_TRUE(Confirmation().IsShown()) << "the second question stays up after the first one's fade";
  EXPECT_EQ(Confirmation().msgText->text(), "Something else?");
  // Asking again inside the callback replaces the stored callbacks, and finishing the first answer
  // must not put the old one back.
  EXPECT_FALSE(Confirmation().yesButtonCallback) << "the second question was asked without callbacks";
}

TEST_F(DialogsTest, ASecondShowKeepsOnlyTheSecondCallbacks) {
  Confirmation().ShowConfirmationPanel(
      "Exit_Message", [this] { answers.push_back("first yes"); }, [this] { answers.push_back("first no"); });
  // Asked again without an answer or a pause in between; "first no" must not run, neither now nor
  // along with the new "no".
  AskExit();
  ASSERT_TRUE(UiDriver::Click("NoButton"));
  EXPECT_EQ(answers, std::vector<std::string>{"no"});
}

TEST_F(DialogsTest, AnswerWithoutCallbacksOnlyHides) {
  Confirmation().ShowConfirmationPanel("Exit_Message", nullptr, nullptr);
  Settle();
  // A missing callback has to be skipped, since calling an empty function object would throw.
  ASSERT_TRUE(UiDriver::Click("YesButton"));
  EXPECT_FALSE(Confirmation().IsShown());
}

TEST_F(DialogsTest, TheDimCatchesThePointerMeantForWhatLiesBelow) {
  platform::ui::Canvas* home = platform::ui::UiFactory::CreateCanvas("Home");
  int clicks = 0;
  platform::ui::UiFactory::CreateButton(home->gameObject(), "Play", "Play")->onClick.Add([&clicks] {
    ++clicks;
  });
  Frames(1);
  // The first click shows that the button can be reached while the dialogs are hidden, so the
  // unchanged count later is due to the question.
  ASSERT_TRUE(UiDriver::Click("Play"));
  EXPECT_EQ(clicks, 1);
  AskExit();
  // Click reports success here too, although Play does not receive it, so the count is the proof
  // and not the return value. A click on the dim does not answer the question either.
  ASSERT_TRUE(UiDriver::Click("Play"));
  EXPECT_EQ(clicks, 1) << "the question covers the screen";
  EXPECT_TRUE(Confirmation().IsShown());
}

TEST_F(DialogsTest, TheBackKeyAnswersTheQuestionNo) {
  int fellThrough = 0;
  // This handler stands for whatever gets the key when no dialog takes it.
  platform::Service<platform::ui::UiSystem>().Events().onBack.Add([&fellThrough] { ++fellThrough; });
  AskExit();
  PressBack();
  EXPECT_EQ(answers, std::vector<std::string>{"no"});
  EXPECT_FALSE(Confirmation().IsShown());
  EXPECT_EQ(fellThrough, 0) << "the key was the question's";
  // The first press gives "no" and leaves fellThrough at 0; the second finds no question, raises
  // it to 1 and adds no further answer.
  PressBack();
  EXPECT_EQ(fellThrough, 1) << "hidden, the question no longer takes the key";
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(DialogsTest, TheBackKeyIsKeptByAShownMessage) {
  int fellThrough = 0;
  int oks = 0;
  platform::Service<platform::ui::UiSystem>().Events().onBack.Add([&fellThrough] { ++fellThrough; });
  Message().ShowTextMessageWith("Exit_Message", "Ok_Text", [&oks] { ++oks; });
  Settle();
  // Unlike the question, a message swallows the key without closing or running its callback; the
  // OK button is the way out.
  PressBack();
  Settle();
  EXPECT_TRUE(Message().IsShown());
  EXPECT_EQ(fellThrough, 0);
  EXPECT_EQ(oks, 0);
  ASSERT_TRUE(UiDriver::Click("OkButton"));
  EXPECT_EQ(oks, 1);
  EXPECT_FALSE(Message().IsShown());
}

TEST_F(DialogsTest, ASceneChangeHidesBothAndDropsTheirCallbacks) {
  AskExit();
  Message().ShowTextMessageWith("Exit_Message", "Ok_Text", [this] { answers.push_back("ok"); });
  Settle();
  platform::SceneManager::AddToBuild("Next", [](platform::Scene&) {});
  ASSERT_TRUE(platform::SceneManager::LoadScene("Next"));
  // The change of scene is checked after one more frame. Both panels must then be inactive without
  // a Settle, so no fade is left running into the new scene.
  Frames(1);
  EXPECT_FALSE(Confirmation().childPanel->ActiveSelf());
  EXPECT_FALSE(Message().childPanel->ActiveSelf());
  // The callbacks may capture objects of the scene that has gone, so they must be released even
  // though the dialogs themselves live on.
  EXPECT_FALSE(Confirmation().yesButtonCallback);
  EXPECT_FALSE(Confirmation().noButtonCallback);
  EXPECT_FALSE(Message().okButtonCallback);
  EXPECT_EQ(Confirmation().msgText->text(), "Leave the game?") << "texts stay as they were";
  EXPECT_EQ(ConfirmationPanel::Instance(), &Confirmation()) << "the dialogs outlive the scene";
  PressBack();
  EXPECT_TRUE(answers.empty());
}

TEST_F(DialogsTest, ASecondCopyDestroysItselfAndTheFirstStaysRegistered) {
  // The roots come back with null pointers because the copies give way to the registered dialogs;
  // callers must not use the result of a second build unchecked.
  const DialogRoots second = BuildDialogRoots();
  EXPECT_EQ(second.confirmation, nullptr);
  EXPECT_EQ(second.message, nullptr);
  Frames(1);
  EXPECT_EQ(platform::FindObjectsOfType<ConfirmationPanel>(true).size(), 1u);
  EXPECT_EQ(platform::FindObjectsOfType<MessageBox>(true).size(), 1u);
  EXPECT_EQ(ConfirmationPanel::Instance(), &Confirmation());
  EXPECT_EQ(MessageBox::Instance(), &Message());
  // A surviving copy could take the key as well and answer twice, which the single "no" rules out.
  AskExit();
  PressBack();
  EXPECT_EQ(answers, std::vector<std::string>{"no"}) << "one question, one answer";
}

TEST_F(DialogsTest, MessageTextsPictureAndUnlocalizedCaption) {
  Message().ShowTextMessageWith("Exit_Message", "Exit_SetText", nullptr);
  EXPECT_EQ(Message().text->text(), "Leave the game?");
  // Passed as the caption of a show call, "Exit_SetText" is looked up and gives "Exit"; passed to
  // SetButtonText below, the same string is shown unchanged.
  EXPECT_EQ(Message().textButton->text(), "Exit");
  EXPECT_FALSE(Message().image->gameObject().ActiveSelf()) << "no picture: the widget is cleared";
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"MessageExit_Message"});
  Message().SetButtonText("Exit_SetText");
  EXPECT_EQ(Message().textButton->text(), "Exit_SetText") << "shown as given";

  // The sprite holds just a pointer to these pixels, so they must outlive the time the message
  // shows them.
  platform::Image pixels(4, 4, platform::PixelFormat::RGBA8);
  platform::ui::Sprite picture;
  picture.texture = &pixels;
  Message().ShowTextMessageWith("Exit_Message", picture, "Ok_Text", nullptr);
  EXPECT_TRUE(Message().image->gameObject().ActiveSelf());
  EXPECT_EQ(Message().image->sprite.texture, &pixels);
  // Showing without a picture must clear the earlier one, or the box would keep an old image and a
  // pointer to pixels that end with this test.
  Message().ShowTextMessageWith("Exit_Message", "Ok_Text", nullptr);
  EXPECT_EQ(Message().image->sprite.texture, nullptr);
}

TEST_F(DialogsTest, TenBackPressesInTenFramesNeverStackTwoQuestions) {
  // The home screen's exit question, asked by the back key when nothing else takes it.
  platform::Service<platform::ui::UiSystem>().Events().onBack.Add([this] {
    Confirmation().ShowConfirmationPanel("Exit_Message", nullptr, [this] { answers.push_back("no"); });
  });
  // No Settle between presses, so some arrive in the middle of a fade. Press 1 asks, press 2
  // answers No, press 3 asks again, which makes five questions and five answers out of ten
  // presses.
  for (int press = 0; press < 10; ++press) {
    PressBack();
    Frames(1);
  }
  EXPECT_EQ(platform::FindObjectsOfType<ConfirmationPanel>(true).size(), 1u);
  EXPECT_EQ(answers.size(), 5u) << "presses alternate between asking and answering No";
}

}  // namespace

// Leaves out BuildDialogRoots, so no dialog is registered when a test begins.
class DialogInstanceTest : public HomeUiTest {};

TEST_F(DialogInstanceTest, WithoutADialogInstanceLogsAndGivesNothing) {
  // The capture has to exist before Instance is called, as both lookups log their error at once
  // and return null.
  platform::LogCapture log;
  EXPECT_EQ(ConfirmationPanel::Instance(), nullptr);
  EXPECT_EQ(MessageBox::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Confirmation instance not found!!!!"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "MessageBox instance not found!!!!"));
}

// When nothing is registered, Instance searches the loaded scenes and finds components on inactive
// objects as well. Such a find is a success, so the error must not be logged.
TEST_F(DialogInstanceTest, ADialogNotYetAwakeIsFoundInTheLoadedScenes) {
  platform::GameObject* asleep = platform::GameObject::Create("Dialogs");
  asleep->SetActive(false);  // never woke, so never registered
  auto* confirmation = asleep->AddComponent<ConfirmationPanel>();
  auto* message = asleep->AddComponent<MessageBox>();
  platform::LogCapture log;
  EXPECT_EQ(ConfirmationPanel::Instance(), confirmation);
  EXPECT_EQ(MessageBox::Instance(), message);
  EXPECT_EQ(log.Count("instance not found"), 0);
}

}  // namespace TeamplateGame::test
