#pragma once
// The desktop analytics service: events are kept in an SQLite outbox in the data folder
// ("AnalyticsOutbox.db") and posted as JSON batches to the endpoint named by the data-folder
// file "AnalyticsSettings" ({"endpoint": "https://..."}). A batch leaves the outbox only after
// a 2xx answer, so events go in order and, short of a lost answer, once each (each carries its
// outbox id for the collector to drop repeats). After a failure the next try waits 2 s,
// doubling up to 5 min. Without a settings file the status is unavailable and nothing is sent.
// An answer may also carry the push channel's news, {"token": "...", "messages": [{"from":
// "...", "body": "..."}]}: the token (never logged) and each message are raised on Push().
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/base/Result.h"
#include "services/analytics/AnalyticsService.h"

namespace TeamplateGame {

class HttpAnalyticsService : public AnalyticsService {
 public:
  static constexpr const char* kSettingsFile = "AnalyticsSettings";
  static constexpr const char* kOutboxFile = "AnalyticsOutbox.db";
  static constexpr double kFirstRetrySeconds = 2.0;
  static constexpr double kMaxRetrySeconds = 300.0;
  static constexpr std::size_t kMaxSettingsBytes = 4096;
  static constexpr int kBatchSize = 100;

  struct Options {
    std::filesystem::path dataFolder;
    std::function<double()> now;  // seconds on the engine's clock; default Time::RealtimeSinceStartup
  };

  explicit HttpAnalyticsService(Options options);
  ~HttpAnalyticsService() override;

  void CheckAndFixDependencies(CheckDone onDone) override;
  void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
  void LogEvent(std::string_view name) override;
  void EndFrame() override;
  PushChannel* Push() override { return &push_; }

  // Limits on what an answer may hand the push channel; anything larger is dropped (logged).
  static constexpr std::size_t kMaxTokenBytes = 4096;
  static constexpr std::size_t kMaxPushMessages = 32;
  static constexpr std::size_t kMaxPushTextBytes = 4096;

  // The endpoint in a settings file's text: an http or https URL, else why not.
  static platform::Result<std::string> ParseSettings(std::string_view text);
  // Blocks until a started check has posted its result (it runs at the next frame); for tests
  // and tools that must not race the checking thread.
  void WaitForCheck() {
    if (checker_.joinable()) checker_.join();
  }
  // Events waiting in the outbox.
  std::int64_t Waiting() const;

 private:
  struct Checked {
    DependencyStatus status = DependencyStatus::UnavailableOther;
    std::string endpoint;
    std::string why;
  };
  static Checked Check(const std::filesystem::path& dataFolder);
  void OnChecked(const Checked& checked, const CheckDone& onDone);
  void SendBatch();
  void OnAnswer(bool ok, std::int64_t lastId, const std::string& why);
  void ReadPush(const std::string& body);

  Options options_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // posted work checks it
  PushChannel push_;
  std::thread checker_;
  sqlite3* outbox_ = nullptr;
  std::string endpoint_;
  bool collecting_ = false;
  bool inFlight_ = false;
  double nextTry_ = 0.0;
  double retryDelay_ = 0.0;  // 0 until a failure
};

}  // namespace TeamplateGame
