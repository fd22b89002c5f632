// Achievements whose state lives in a file of the data folder
// ({"achievements":[{"id":"first-finish","progress":1,"achieved":true}, ...]}, keyed by id so a
// reordered or longer list keeps what was achieved), written atomically after each change. A
// damaged file is kept beside it as <file>.damaged and the states start over.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/achievements/Achievements.h"

namespace platform::achievements {

class DesktopAchievements final : public Achievements {
 public:
  DesktopAchievements(std::vector<Achievement> list, std::filesystem::path stateFile);

  const std::vector<Achievement>& List() const override { return list_; }
  AchievementState StateOf(int index) const override;
  Result<void> Unlock(int index) override;
  Result<void> AddProgress(int index, int amount) override;

  // The list of an achievements file ({"achievements":[{"id":..,"name":..,"description":..,
  // "icon":..,"goal":1}, ...]}); ids must be unique and goals from 1 to 1000000.
  static Result<std::vector<Achievement>> ParseList(std::string_view text);
  // The achievements of the list file `listFile`, their state kept in `stateFile`; a failure
  // (no achievements for the game) when the list is missing or damaged.
  static Result<std::unique_ptr<Achievements>> FromFiles(const std::filesystem::path& listFile,
                                                         std::filesystem::path stateFile);

 private:
  void Load();
  Result<void> Store() const;
  Result<void> Set(int index, int progress);

  std::vector<Achievement> list_;
  std::vector<AchievementState> states_;
  std::filesystem::path file_;
};

}  // namespace platform::achievements
