/*
 * Checks the builder of scene buttons: which object names it accepts, what it attaches to a button
 * and when it refuses to build one. The fixture prepares one canvas per test, buttons are created
 * under it, and results are looked up by component or by object path. The refusal test swaps in an
 * assert handler that throws, so a refused name shows up as an exception the test can catch.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/ButtonClickSound.h"
#include "localization/TextTranslator.h"
#include "platform/base/Assert.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiDriver.h"
#include "scenes/SceneButton.h"
#include "services/analytics/ButtonAnalytics.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {
namespace {

using platform::ui::Button;

struct NameCase {
  const char* name;
  bool plain;
};

TEST(SceneButtonNames, OnlyLettersDigitsAndUnderscoreArePlain) {
  // The empty name is refused while a lone underscore passes, and "Zoë" fails on its accented
  // letter, so "letters" means the unaccented ones.
  const NameCase cases[] = {
      {"Play", true}, {"Language_15", true},    {"", false}, {"Play Button", false}, {"Back/Home", false},
      {"Zoë", false}, {"Time=Settings", false}, {"_", true}};
  for (const NameCase& c : cases) EXPECT_EQ(IsPlainObjectName(c.name), c.plain) << '"' << c.name << '"';
}

class SceneButtonTest : public LocalizationTest {
 protected:
  SceneButtonTest() {
    Manager();
    canvas_ = &platform::ui::UiFactory::CreateCanvas("Canvas")->gameObject();
  }
  platform::GameObject* canvas_ = nullptr;
};

TEST_F(SceneButtonTest, EveryButtonClicksReportsAndShowsItsLocalizedCaption) {
  Button* button = CreateSceneButton(*canvas_, "startGameButton", {.labelKey = "Play_Text", .icon = "Play"});
  platform::GameObject& object = button->gameObject();
  ASSERT_NE(object.GetComponent<ButtonClickSound>(), nullptr);
  ASSERT_NE(object.GetComponent<ButtonAnalytics>(), nullptr);
  EXPECT_EQ(object.GetComponent<ButtonClickSound>()->currentButton.Get(), button);
  EXPECT_EQ(object.GetComponent<ButtonAnalytics>()->currentButton.Get(), button);
  // The caption child is named after the label key, so the path is the button's name followed by
  // "Play_Text".
  platform::GameObject* caption = platform::ui::UiDriver::Find("startGameButton/Play_Text");
  ASSERT_NE(caption, nullptr);
  EXPECT_NE(caption->GetComponent<TextTranslator>(), nullptr);
  Choose(Languages::English);
  EXPECT_EQ(caption->GetComponent<platform::ui::Text>()->text(), "Play");
  platform::GameObject* icon = platform::ui::UiDriver::Find("startGameButton/Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->GetComponent<platform::ui::Image>()->sprite.Valid());
}

TEST_F(SceneButtonTest, WithoutAKeyTheButtonHasNoCaption) {
  Button* button = CreateSceneButton(*canvas_, "Close");
  EXPECT_EQ(button->gameObject().GetComponentInChildren<platform::ui::Text>(true), nullptr);
}

TEST_F(SceneButtonTest, ANameThatIsNotPlainOrIsTakenAmongSiblingsIsRefused) {
  // The handler is shared by the whole process, so the previous one is kept and put back. Only
  // EXPECT checks stand in between, because a failing ASSERT would return early and leave the
  // throwing handler installed for later tests.
  const platform::AssertHandler previous =
      platform::SetAssertHandler([](const std::string& message) { throw std::logic_error(message); });
  CreateSceneButton(*canvas_, "Play");
  EXPECT_THROW(CreateSceneButton(*canvas_, "Play"), std::logic_error);
  EXPECT_THROW(CreateSceneButton(*canvas_, "Play Now"), std::logic_error);
  platform::GameObject* other = platform::ui::UiFactory::CreateObject(*canvas_, "Other");
  EXPECT_NO_THROW(CreateSceneButton(*other, "Play")) << "the same name under another parent";
  platform::SetAssertHandler(previous);
  // The two children are "Play" and "Other": the refused attempts left no half-built object
  // behind, and the second "Play" sits under "Other".
  EXPECT_EQ(canvas_->transform().ChildCount(), 2);
}

}  // namespace
}  // namespace TeamplateGame::test
