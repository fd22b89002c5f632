#pragma once
// The engine's analytics: one SQLite file ("Analytics.db" in the data folder) holding sessions,
// custom events with their parameters as JSON, user values and transactions. Writes go into one
// open transaction that Commit() closes (once a frame and at shutdown), so a crash or a kill
// loses at most the frame in progress and never a committed event. Main thread only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"

struct sqlite3;

namespace platform {

struct StoredEvent {
  std::int64_t id = 0;  // grows across sessions; the order events were sent in
  std::int64_t session = 0;
  std::int64_t sequence = 0;  // 1, 2, ... within its session
  std::string utc;            // "2027-01-02T16:06:49.123Z"
  std::string name;
  std::string parameters;  // a JSON object
};

class AnalyticsStore {
 public:
  using WallClock = std::function<std::chrono::system_clock::time_point()>;
  static constexpr std::size_t kDefaultMaxEvents = 200000;

  struct Options {
    WallClock now = [] { return std::chrono::system_clock::now(); };
    std::size_t maxEvents = kDefaultMaxEvents;  // the newest kept, older ones dropped on commit
  };

  // Opens (or creates) the store at path and starts a new session. A file that is not a store of
  // ours or fails its check is moved aside to "<path>.corrupt" (never overwriting an earlier one)
  // and a fresh store takes its place; a failure only when no store can be made at all.
  static Result<std::unique_ptr<AnalyticsStore>> Open(const std::filesystem::path& path, Options options);
  static Result<std::unique_ptr<AnalyticsStore>> Open(const std::filesystem::path& path) {
    return Open(path, Options{});
  }
  ~AnalyticsStore();  // commits what is pending and closes the session
  AnalyticsStore(const AnalyticsStore&) = delete;
  AnalyticsStore& operator=(const AnalyticsStore&) = delete;

  // One custom event; parameters must be a JSON object (an empty one when there are none).
  Result<void> AddEvent(std::string_view name, const nlohmann::json& parameters);
  Result<void> AddEvent(std::string_view name) { return AddEvent(name, nlohmann::json::object()); }
  // User values ("userId", "gender", "birthYear"), the latest value kept.
  Result<void> SetUserValue(std::string_view key, std::string_view value);
  Result<void> AddTransaction(std::string_view productId, double amount, std::string_view currency);
  // Ends the open transaction and drops the events past the newest maxEvents.
  Result<void> Commit();

  std::int64_t Session() const { return session_; }
  // Events with an id above afterId, oldest first (pending ones included).
  Result<std::vector<StoredEvent>> EventsAfter(std::int64_t afterId) const;
  // The newest id stored, 0 when there is none.
  Result<std::int64_t> LastEventId() const;
  // Where a damaged file was moved when this store was opened; empty when none was.
  const std::filesystem::path& SetAside() const { return setAside_; }

 private:
  struct Statements;
  AnalyticsStore(sqlite3* db, Options options);
  Result<void> Begin();
  Result<void> StartSession();
  std::string NowUtc() const;

  sqlite3* db_;
  Options options_;
  std::unique_ptr<Statements> statements_;
  std::int64_t session_ = 0;
  std::int64_t sequence_ = 0;
  bool inTransaction_ = false;
  std::filesystem::path setAside_;
};

// "2027-01-02T16:06:49.123Z" for a wall-clock time.
std::string FormatUtc(std::chrono::system_clock::time_point time);

}  // namespace platform
