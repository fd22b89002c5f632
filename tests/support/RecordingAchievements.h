/*
 * Keeps one state per listed achievement, matched by index, and raises onUnlocked only when an
 * achievement goes from locked to achieved.
 */
#pragma once
// Achievements for tests: a list the test gives, states in memory, and every unlock asked for.
#include <string>
#include <vector>

#include "platform/achievements/Achievements.h"

namespace platform::test {

class RecordingAchievements final : public achievements::Achievements {
 public:
  explicit RecordingAchievements(std::vector<achievements::Achievement> list)
      : list_(std::move(list)), states_(list_.size()) {}

  const std::vector<achievements::Achievement>& List() const override { return list_; }
  achievements::AchievementState StateOf(int index) const override {
    return index >= 0 && index < int(states_.size()) ? states_[index] : achievements::AchievementState{};
  }
  Result<void> Unlock(int index) override {
    // Noted before the range check, so bad indexes and repeated unlocks are recorded too;
    // AddProgress notes only valid ones.
    asked.push_back(index);
    if (index < 0 || index >= int(list_.size())) return Fail("no such achievement");
    if (states_[index].achieved) return {};
    // Set before the event, so handlers already see the achievement as achieved.
    states_[index] = {list_[index].goal, true};
    onUnlocked.Invoke(index);
    return {};
  }
  Result<void> AddProgress(int index, int amount) override {
    if (index < 0 || index >= int(list_.size())) return Fail("no such achievement");
    progressed.push_back(index);
    if (states_[index].achieved) return {};
    // Not capped at the goal: with goal 10, progress 8 plus 5 stores 13 and unlocks.
    states_[index].progress += amount;
    if (states_[index].progress >= list_[index].goal) {
      states_[index].achieved = true;
      onUnlocked.Invoke(index);
    }
    return {};
  }

  std::vector<int> asked;       // every Unlock, in order
  std::vector<int> progressed;  // every AddProgress, in order

 private:
  // Declared before states_, whose size is taken from it in the constructor.
  std::vector<achievements::Achievement> list_;
  std::vector<achievements::AchievementState> states_;
};

}  // namespace platform::test
