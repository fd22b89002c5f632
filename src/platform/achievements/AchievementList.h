// The in-game list of achievements: one row per achievement under the chosen filter (all,
// achieved, not achieved), each with its name, description and progress or a tick.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/achievements/Achievements.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform::achievements {

class AchievementList : public Component {
 public:
  TIDECROSS_CLONEABLE(AchievementList)

  Ref<GameObject> content;  // the rows' parent (a column)
  Filter filter = Filter::All;
  std::function<std::string(const std::string&)> translate;  // as the pop-up's

  void OnEnable() override { Show(filter); }
  // Rebuilds the rows for `shown`.
  void Show(Filter shown);
  // The rows' texts as shown, one line each ("name: description  3/5", or a tick when achieved).
  const std::vector<std::string>& Rows() const { return rows_; }

 private:
  std::vector<std::string> rows_;
};

}  // namespace platform::achievements
