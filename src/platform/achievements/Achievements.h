// Achievements: a list of goals (name, description, icon, how much progress reaches it), each
// player's progress and achieved state kept on the device, and the unlock news for a pop-up.
// The game reaches the one the app provides as an engine service.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/core/Event.h"

namespace platform::achievements {

struct Achievement {
  std::string id;    // stable across releases: the stored state is keyed by it
  std::string name;  // shown as written, or through the game's translation
  std::string description;
  std::string icon;  // content/sprites/Icons name
  int goal = 1;      // progress that achieves it
};

struct AchievementState {
  int progress = 0;
  bool achieved = false;
};

enum class Filter { All, Achieved, NotAchieved };

class Achievements {
 public:
  virtual ~Achievements() = default;

  virtual const std::vector<Achievement>& List() const = 0;
  // The state of achievement `index`; a default one for an index out of range.
  virtual AchievementState StateOf(int index) const = 0;
  // Records achievement `index` as achieved and stores it; raises onUnlocked the first time.
  // Unlocking an achieved one changes nothing. Fails for an index out of range or when the
  // state cannot be stored (it stays achieved for this run and is stored with the next change).
  virtual Result<void> Unlock(int index) = 0;
  // Adds progress to achievement `index`; reaching its goal unlocks it.
  virtual Result<void> AddProgress(int index, int amount) = 0;

  // The indices shown under a filter, in list order.
  std::vector<int> Filtered(Filter filter) const;

  // Raised with the index of each newly achieved one (the pop-up listens).
  Event<int> onUnlocked;
};

}  // namespace platform::achievements
