/*
 * The engine double appends calls to plain vectors that tests read directly. The service double
 * also holds back each dependency check until a test completes it with a status of its choice. The
 * result travels through the main-thread queue, so a test calls Complete and then steps the world
 * before it looks for any effect.
 */
#pragma once
// Test doubles for the two analytics destinations: they record what reaches them.
#include <deque>
#include <string>
#include <vector>

#include "platform/core/MainThread.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/EngineAnalytics.h"

namespace TeamplateGame::test {

class RecordingEngineAnalytics : public EngineAnalytics {
 public:
  struct Event {
    std::string name;
    nlohmann::json parameters;
  };
  std::vector<Event> events;
  std::vector<std::string> userValues;  // "key=value"
  std::vector<std::string> transactions;
  int frames = 0;

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Event& event : events) names.push_back(event.name);
    return names;
  }

  void CustomEvent(std::string_view name, const nlohmann::json& parameters) override {
    // The name arrives as a view that may not outlive the call, so the record keeps its own copy.
    events.push_back({std::string(name), parameters});
  }
  void SetUserId(std::string_view id) override { userValues.push_back("userId=" + std::string(id)); }
  void SetUserGender(UserGender gender) override {
    userValues.push_back(std::string("gender=") + UserGenderName(gender));
  }
  void SetUserBirthYear(int year) override { userValues.push_back("birthYear=" + std::to_string(year)); }
  void Transaction(std::string_view productId, double amount, std::string_view currency) override {
    // std::to_string writes six decimals, so an amount of 0.99 is recorded as "0.990000".
    transactions.push_back(std::string(productId) + " " + std::to_string(amount) + " " +
                           std::string(currency));
  }
  void EndFrame() override { ++frames; }
  std::vector<platform::StoredEvent> EventsAfter(std::int64_t afterId) override {
    std::vector<platform::StoredEvent> stored;
    // Ids are positions counted from 1, so the last id seen is also the index of the first unseen
    // event. With three events and afterId 1, the loop starts at index 1 and returns ids 2 and 3;
    // an id at or past the end returns nothing.
    for (std::size_t i = static_cast<std::size_t>(afterId); i < events.size(); ++i) {
      stored.push_back({static_cast<std::int64_t>(i + 1), 1, static_cast<std::int64_t>(i + 1), "",
                        events[i].name, events[i].parameters.dump()});
    }
    return stored;
  }
};

// A dependency check that completes only when the test says so, from the main-thread queue as
// a worker would.
class ControlledAnalyticsService : public AnalyticsService {
 public:
  std::vector<std::string> logged;
  bool collectionEnabled = false;
  std::deque<CheckDone> checks;

  // Only stores the callback. The caller gets no answer until Complete is called.
  void CheckAndFixDependencies(CheckDone onDone) override { checks.push_back(std::move(onDone)); }
  void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void LogEvent(std::string_view name) override { logged.emplace_back(name); }

  // Posts every waiting check's result to the main thread (it runs at the next frame).
  void Complete(DependencyStatus status) {
    while (!checks.empty()) {
      // The callback is moved into the posted task before its queue entry is removed, and the
      // status is copied, so the task depends on nothing here when it runs. All waiting checks get
      // the same status; one asked for later needs another Complete.
      platform::MainThread::Post([done = std::move(checks.front()), status] { done(status); });
      checks.pop_front();
    }
  }
};

}  // namespace TeamplateGame::test
