/*
 * Fills a new canvas with a themed background and a centred panel of buttons that drive one AdTest
 * component on the canvas root. A table pairs each button name with a member function, and a click
 * calls that function on the shared component.
 */
#include "scenes/AdTestScene.h"

#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "services/ads/AdTest.h"

namespace TeamplateGame {

using namespace platform::ui;

void BuildAdTestScene(platform::Scene&) {
  Canvas* canvas = UiFactory::CreateCanvas(kAdTestScene);
  platform::GameObject& root = canvas->gameObject();
  Image* background = UiFactory::CreateObject(root, "Background")->AddComponent<Image>();
  background->color = UiTheme::Current().background;
  background->gameObject().GetComponent<RectTransform>()->Stretch();
  auto* test = root.AddComponent<AdTest>();

  Image* panel = UiFactory::CreatePanel(root, "AdTestPanel");
  panel->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {560.0f, 520.0f});
  UiFactory::AddColumn(panel->gameObject(), 20.0f, {40.0f, 40.0f, 40.0f, 40.0f});
  UiFactory::CreateText(panel->gameObject(), "Title", "AdTest", UiTheme::Current().fontHeading,
                        TextAnchor::MiddleCenter);
  const struct {
    const char* name;
    // A pointer to member lets one loop wire up the buttons; a new entry must be an AdTest method
    // without arguments that returns void.
    void (AdTest::*operation)();
  } buttons[] = {{"ShowBanner", &AdTest::ShowBanner},
                 {"Hidener", &AdTest::Hidener},
                 {"ShowInters", &AdTest::ShowInters},
                 {"ShowRewarded", &AdTest::ShowRewarded}};
  for (const auto& entry : buttons) {
    // The entry's name serves as both object name and visible label.
    Button* button = UiFactory::CreateButton(panel->gameObject(), entry.name, entry.name);
    button->onClick.Add(*test, [test, operation = entry.operation] { (test->*operation)(); });
  }
}

}  // namespace TeamplateGame
