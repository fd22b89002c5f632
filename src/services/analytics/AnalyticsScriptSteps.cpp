#include "services/analytics/AnalyticsScriptSteps.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "services/analytics/EngineAnalytics.h"

namespace TeamplateGame {

using namespace platform::script;

namespace {

std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// The names stored after `after`, for failure messages ("nothing" when none).
std::string Listed(const std::vector<platform::StoredEvent>& events) {
  if (events.empty()) return "nothing";
  std::string list;
  for (const platform::StoredEvent& event : events) list += (list.empty() ? "" : " ") + Quoted(event.name);
  return list;
}

}  // namespace

void AddAnalyticsScriptSteps(StepRegistry& registry) {
  // Where the last passing expect-events matched its last name: both steps look after it.
  auto mark = std::make_shared<std::int64_t>(0);

  registry.AddExpectation("expect-events", "NAME...", [mark](const StepArgs& args) -> CheckFn {
    args.Count(1, std::max<std::size_t>(1, args.Size()));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < args.Size(); ++i) names.push_back(args.Text(i));
    return [mark, names](StepContext&) -> std::optional<std::string> {
      EngineAnalytics* analytics = platform::FindService<EngineAnalytics>();
      if (!analytics) return "no engine analytics is running";
      const std::vector<platform::StoredEvent> events = analytics->EventsAfter(*mark);
      std::size_t matched = 0;
      std::int64_t last = *mark;
      for (const platform::StoredEvent& event : events) {
        if (matched < names.size() && event.name == names[matched]) {
          ++matched;
          last = event.id;
        }
      }
      if (matched < names.size()) {
        return "no " + Quoted(names[matched]) + " after the events before it; stored: " + Listed(events);
      }
      *mark = last;
      return std::nullopt;
    };
  });

  registry.AddExpectation("expect-no-event", "NAME", [mark](const StepArgs& args) -> CheckFn {
    args.Count(1);
    return [mark, name = args.Text(0)](StepContext&) -> std::optional<std::string> {
      EngineAnalytics* analytics = platform::FindService<EngineAnalytics>();
      if (!analytics) return "no engine analytics is running";
      const std::vector<platform::StoredEvent> events = analytics->EventsAfter(*mark);
      const bool found = std::any_of(events.begin(), events.end(),
                                     [&](const platform::StoredEvent& event) { return event.name == name; });
      if (!found) return std::nullopt;
      return Quoted(name) + " was stored; stored: " + Listed(events);
    };
  });
}

}  // namespace TeamplateGame
