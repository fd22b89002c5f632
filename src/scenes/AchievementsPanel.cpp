/*
 * Assembles the achievements view: a stretched root holding a scroll list and three filter
 * buttons. The AchievementList component sits on the root and is pointed at the scroll view's
 * content object, and each button click calls its Show with one filter.
 */
#include "scenes/AchievementsPanel.h"

#include "platform/achievements/AchievementList.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace TeamplateGame {

using namespace platform::ui;
using platform::achievements::Filter;

platform::GameObject* BuildAchievementsPanel(platform::GameObject& parent) {
  platform::GameObject* root = UiFactory::CreateObject(parent, "AchievementsPanel");
  root->GetComponent<RectTransform>()->Stretch(40.0f, 40.0f, 40.0f, 40.0f);
  ScrollRect* scroll = UiFactory::CreateScrollView(*root, "List");
  scroll->gameObject().GetComponent<RectTransform>()->Stretch(0.0f, 120.0f, 0.0f, 0.0f);
  platform::GameObject& rows = scroll->content->gameObject();
  UiFactory::AddColumn(rows, 12.0f);
  auto* list = root->AddComponent<platform::achievements::AchievementList>();
  // The list gets the column object inside the scroll view, not the scroll view itself, so rows
  // added there are stacked by the column layout.
  list->content = &rows;
  const struct {
    const char* name;
    const char* label;
    Filter filter;
    float x;
  } filters[] = {{"AllButton", "All", Filter::All, -320.0f},
                 {"AchievedButton", "Achieved", Filter::Achieved, 0.0f},
                 {"NotAchievedButton", "Not achieved", Filter::NotAchieved, 320.0f}};
  for (const auto& f : filters) {
    Button* button = UiFactory::CreateButton(*root, f.name, f.label);
    button->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {280.0f, 90.0f}, {f.x, 50.0f});
    // Copied out of the table because the table is a local that is gone by the time a button is
    // clicked.
    const Filter filter = f.filter;
    button->onClick.Add(*list, [list, filter] { list->Show(filter); });
  }
  return root;
}

}  // namespace TeamplateGame
