// A house ad's labels follow the player's language, also when the ad was loaded before the
// player chose one (the first launch's language scene).
#include <gtest/gtest.h>

#include "services/ads/HouseAds.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {
namespace {

class HouseAdLabelTest : public LocalizationTest {};

TEST_F(HouseAdLabelTest, ALabelFollowsALanguageChosenAfterItWasFilled) {
  Manager();
  Choose(Languages::Arabic);
  platform::GameObject& canvas = platform::ui::UiFactory::CreateCanvas("Canvas")->gameObject();
  platform::ui::Text* label = platform::ui::UiFactory::CreateText(canvas, "Title", "");
  LocalizeHouseAdLabel(*label, "Play_Text");
  const std::string arabic = label->text();
  EXPECT_NE(arabic, "Play");
  Choose(Languages::English);
  EXPECT_EQ(label->text(), "Play");
  platform::DestroyImmediate(&label->gameObject());
  Choose(Languages::Hindi);  // a destroyed label is left alone
  Frames(1);
}

}  // namespace
}  // namespace TeamplateGame::test
