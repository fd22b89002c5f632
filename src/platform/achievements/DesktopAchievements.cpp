/*
 * Keeps achievement progress in memory and writes all of it to a JSON file after a change. list_
 * and states_ run in parallel by index, while the file is keyed by id; Load joins the two during
 * construction. Unlock and AddProgress both end in Set, which clamps the progress, decides whether
 * the goal is reached, stores, and then raises onUnlocked. A bad list file gives no object at all,
 * whereas a bad state file only means starting from nothing.
 */
#include "platform/achievements/DesktopAchievements.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/storage/Storage.h"

namespace platform::achievements {
namespace {

constexpr int kMaxGoal = 1'000'000;

// contains has to come first: operator[] on a const json object is undefined for a missing key.
bool IsText(const nlohmann::json& entry, const char* key) {
  return entry.contains(key) && entry[key].is_string() && !entry[key].get<std::string>().empty();
}

}  // namespace

// states_ takes its size from list_, because the parameter has been moved from by then; this
// relies on list_ being declared before states_.
DesktopAchievements::DesktopAchievements(std::vector<Achievement> list, std::filesystem::path stateFile)
    : list_(std::move(list)), states_(list_.size()), file_(std::move(stateFile)) {
  Load();
}

Result<std::vector<Achievement>> DesktopAchievements::ParseList(std::string_view text) {
  // With exceptions off, malformed text gives a discarded value, which fails the is_object test
  // like any other wrong shape.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object() || !root.contains("achievements") || !root["achievements"].is_array())
    return Fail("not a JSON object with an \"achievements\" list");
  std::vector<Achievement> list;
  std::set<std::string> ids;
  for (std::size_t i = 0; i < root["achievements"].size(); ++i) {
    const nlohmann::json& e = root["achievements"][i];
    if (!e.is_object() || !IsText(e, "id") || !IsText(e, "name") || !IsText(e, "description"))
      return Fail(fmt::format("achievement {}: needs an id, a name and a description", i + 1));
    // A missing or non-integer goal, such as 2.5, counts as 1. The range is checked in 64 bits,
    // before the value is narrowed to int.
    const int64_t goal = e.contains("goal") && e["goal"].is_number_integer() ? e["goal"].get<int64_t>() : 1;
    if (goal < 1 || goal > kMaxGoal)
      return Fail(fmt::format("achievement {}: the goal must be 1 to {}", i + 1, kMaxGoal));
    Achievement a{e["id"].get<std::string>(), e["name"].get<std::string>(),
                  e["description"].get<std::string>(),
                  IsText(e, "icon") ? e["icon"].get<std::string>() : std::string(), int(goal)};
    if (!ids.insert(a.id).second)
      return Fail(fmt::format("achievement {}: the id \"{}\" is used twice", i + 1, a.id));
    list.push_back(std::move(a));
  }
  return list;
}

Result<std::unique_ptr<Achievements>> DesktopAchievements::FromFiles(const std::filesystem::path& listFile,
                                                                     std::filesystem::path stateFile) {
  const auto text = Storage::ReadFile(listFile, 1 << 20);
  if (!text) return Fail(text.Error());
  auto list = ParseList(*text);
  if (!list) return Fail(listFile.string() + ": " + list.Error());
  return std::unique_ptr<Achievements>(
      std::make_unique<DesktopAchievements>(std::move(*list), std::move(stateFile)));
}

// A missing file leaves the default states. One bad entry rejects the whole file, so a record is
// never applied in part.
void DesktopAchievements::Load() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  const auto text = Storage::ReadFile(file_, 1 << 20);
  // An unreadable file becomes a null value and so takes the same path as a damaged one.
  const nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  const bool valid = root.is_object() && root.contains("achievements") && root["achievements"].is_array() &&
                     std::all_of(root["achievements"].begin(), root["achievements"].end(), [](const auto& e) {
                       return e.is_object() && IsText(e, "id") && e.contains("progress") &&
                              e["progress"].is_number_integer() && e.contains("achieved") &&
                              e["achieved"].is_boolean();
                     });
  if (!valid) {
    const std::filesystem::path kept = file_.string() + ".damaged";
    // The file is moved aside because the next Store writes to the same path. This overload
    // reports through the error code instead of throwing.
    std::filesystem::rename(file_, kept, error);
    Log::Error("{}: not an achievements record; kept as {} and the achievements start over", file_.string(),
               kept.string());
    return;
  }
  // Ids no longer in the list are dropped at the next store; new ones start at nothing.
  for (const nlohmann::json& e : root["achievements"]) {
    const auto found = std::find_if(list_.begin(), list_.end(),
                                    [&](const Achievement& a) { return a.id == e["id"].get<std::string>(); });
    if (found == list_.end()) continue;
    AchievementState& state = states_[found - list_.begin()];
    // Progress is fitted to the present goal: a stored 8 under a goal lowered to 5 becomes 5, and
    // the next line then counts it as achieved. Load raises no event for this.
    state.progress = int(std::clamp<int64_t>(e["progress"].get<int64_t>(), 0, found->goal));
    state.achieved = e["achieved"].get<bool>() || state.progress >= found->goal;
  }
}

// Writes the whole list each time, so a later success also saves what an earlier failed write
// missed.
Result<void> DesktopAchievements::Store() const {
  nlohmann::json entries = nlohmann::json::array();
  for (std::size_t i = 0; i < list_.size(); ++i)
    entries.push_back(
        {{"id", list_[i].id}, {"progress", states_[i].progress}, {"achieved", states_[i].achieved}});
  const nlohmann::json root = {{"achievements", entries}};
  if (Result<void> written = Storage::WriteFileAtomic(file_, root.dump()); !written)
    return Fail("the achievements could not be stored: " + written.Error());
  return {};
}

AchievementState DesktopAchievements::StateOf(int index) const {
  return index >= 0 && index < int(states_.size()) ? states_[index] : AchievementState{};
}

Result<void> DesktopAchievements::Set(int index, int progress) {
  if (index < 0 || index >= int(list_.size()))
    return Fail(fmt::format("no achievement {} (the list has {})", index, list_.size()));
  AchievementState& state = states_[index];
  // Leaving here keeps an achieved entry from raising the event or writing the file again.
  if (state.achieved) return {};
  state.progress = std::clamp(progress, 0, list_[index].goal);
  state.achieved = state.progress >= list_[index].goal;
  Result<void> stored = Store();
  // Raised even when the store failed, since the achievement counts for this run. The state is
  // already set, so a listener calling StateOf sees it achieved.
  if (state.achieved) onUnlocked.Invoke(index);
  return stored;
}

// Unlocking is setting the progress to the goal. For a bad index the 0 only fills the argument,
// and Set reports the failure.
Result<void> DesktopAchievements::Unlock(int index) {
  return Set(index, index >= 0 && index < int(list_.size()) ? list_[index].goal : 0);
}

Result<void> DesktopAchievements::AddProgress(int index, int amount) {
  if (amount < 0) return Fail("progress only grows");
  // Widened before adding: 5 + 2147483647 would overflow an int, but here gives 2147483652, which
  // is cut to 1000000 before narrowing. Set then clamps to the goal.
  const int64_t next = int64_t(StateOf(index).progress) + amount;
  return Set(index, int(std::min<int64_t>(next, kMaxGoal)));
}

}  // namespace platform::achievements
