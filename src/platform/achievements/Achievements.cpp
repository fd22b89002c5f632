/*
 * Filters by way of List and StateOf, so each implementation gets it for free.
 */
#include "platform/achievements/Achievements.h"

namespace platform::achievements {

std::vector<int> Achievements::Filtered(Filter filter) const {
  std::vector<int> shown;
  for (int i = 0; i < int(List().size()); ++i) {
    const bool achieved = StateOf(i).achieved;
    // For NotAchieved the bracket is false, which matches just the unachieved entries.
    if (filter == Filter::All || (filter == Filter::Achieved) == achieved) shown.push_back(i);
  }
  return shown;
}

}  // namespace platform::achievements
