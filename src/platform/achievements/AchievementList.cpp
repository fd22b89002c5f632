/*
 * Rebuilds the rows from the achievements service: the old row objects go first, then each index
 * that passes the filter becomes one formatted line, kept in rows_ and also drawn under content
 * when that is set.
 */
#include "platform/achievements/AchievementList.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace platform::achievements {

void AchievementList::Show(Filter shown) {
  filter = shown;
  rows_.clear();
  const auto* service = FindService<Achievements>();
  GameObject* parent = content.Get();
  // The loop rereads ChildCount, so each child has to be gone at once; a deferred destroy would
  // keep it running forever.
  if (parent)
    while (parent->transform().ChildCount() > 0)
      DestroyImmediate(&parent->transform().GetChild(0)->gameObject());
  if (!service) return;
  const auto text = [this](const std::string& key) { return translate ? translate(key) : key; };
  for (int index : service->Filtered(shown)) {
    const Achievement& a = service->List()[index];
    const AchievementState state = service->StateOf(index);
    const std::string mark = state.achieved ? "\u2713" : fmt::format("{}/{}", state.progress, a.goal);
    rows_.push_back(fmt::format("{}: {}  {}", text(a.name), text(a.description), mark));
    if (parent) ui::UiFactory::CreateText(*parent, "Achievement_" + a.id, rows_.back(), 30.0f);
  }
}

}  // namespace platform::achievements
