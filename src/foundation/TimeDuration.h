#pragma once
// The base of most panels: records, on the local clock (platform::LocalClock, which tests
// and scripted runs drive), when the panel was last shown and
// last hidden, and can report the time between as an analytics event naming the panel and
// a duration bucket ("Time" + "=" + name + bucket).
//
// A derived panel that reports sets `name` in its own OnDisable before calling
// TimeDuration::OnDisable(), which records endTime; an OnEnable override calls
// TimeDuration::OnEnable() too.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/LocalClock.h"

namespace TeamplateGame {

class TimeDuration : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(TimeDuration)
  using DateTime = platform::LocalClock::TimePoint;

  DateTime startTime{};    // when last shown
  DateTime endTime{};      // when last hidden
  std::string tempString;  // the last time event built
  std::string name;        // what the time is reported for

  void OnEnable() override;
  void OnDisable() override;

  // Sends the time event of the last show and hide. Nothing is sent for 121 to 240 s, which
  // has no bucket, while `name` is empty, or while the panel is shown again (the last hide
  // is then stale).
  void SetTimePlayAnayltics();
  // "Time" + "=" + name + value.
  std::string sumStringValues(std::string_view value) const;
  // The bucket of a duration in whole seconds; none for 121..240.
  static std::optional<std::string_view> Bucket(int64_t seconds);
};

}  // namespace TeamplateGame
