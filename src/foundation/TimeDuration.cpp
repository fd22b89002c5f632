/*
 * Measures one show of a panel from OnEnable to OnDisable and turns it into an event text.
 * SetTimePlayAnayltics takes the difference in whole seconds, maps it through Bucket and joins it
 * to the name, so it has to be called after the hide and before the next show.
 */
#include "foundation/TimeDuration.h"

#include <array>
#include <utility>

#include "foundation/GameConstant.h"
#include "platform/base/Log.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {
namespace {

struct BucketEdge {
  int64_t upTo;  // whole seconds, inclusive
  std::optional<std::string_view> bucket;
};

// In order; past the last edge the duration is "1200".
constexpr std::array<BucketEdge, 12> kBuckets{{
    {5, "0-5"},
    {10, "5-10"},
    {15, "10-15"},
    {20, "15-20"},
    {30, "20-30"},
    {60, "30-60"},
    {120, "60-120"},
    {240, std::nullopt},  // the buckets have never covered 121..240
    {480, "240-480"},
    {600, "480-600"},
    {900, "600-900"},
    {1200, "900-1200"},
}};
constexpr std::string_view kLongest = "1200";

}  // namespace

void TimeDuration::OnEnable() { startTime = platform::LocalClock::Now(); }
void TimeDuration::OnDisable() { endTime = platform::LocalClock::Now(); }

// The first edge not below the value wins, so kBuckets must stay in ascending order: 5 gives
// "0-5", 6 gives "5-10", 200 stops at the 240 edge and gives none, 1201 passes every edge and
// gives kLongest.
std::optional<std::string_view> TimeDuration::Bucket(int64_t seconds) {
  for (const BucketEdge& edge : kBuckets)
    if (seconds <= edge.upTo) return edge.bucket;
  return kLongest;
}

std::string TimeDuration::sumStringValues(std::string_view value) const {
  std::string text(GameConstant::Time);
  text += GameConstant::Equal_String;
  text += name;
  text += value;
  return text;
}

void TimeDuration::SetTimePlayAnayltics() {
  // Shown again and not yet hidden: name and endTime belong to the previous show.
  const bool stale = endTime < startTime;
  // The cast drops the fraction, so 5.9 s counts as 5.
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(endTime - startTime).count();
  const std::optional<std::string_view> bucket = Bucket(seconds);
  if (!bucket || name.empty() || stale) {
    platform::Log::Debug("TimeDuration: no time event for \"{}\" shown {} s", name, seconds);
    return;
  }
  tempString = sumStringValues(*bucket);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->SendEvent(tempString);
  else
    platform::Log::Info("TimeDuration: {} (no analytics)", tempString);
}

}  // namespace TeamplateGame
