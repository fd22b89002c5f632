#include "services/analytics/HttpAnalyticsService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsStore.h"
#include "platform/analytics/Sqlite.h"
#include "platform/base/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/http/Http.h"
#include "platform/storage/Storage.h"

namespace TeamplateGame {
namespace {

constexpr const char* kOutboxSchema = R"sql(
PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;
CREATE TABLE IF NOT EXISTS outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, utc TEXT NOT NULL, name TEXT NOT NULL);
)sql";
constexpr std::int64_t kMaxWaiting = 200000;  // the oldest go first when the collector stays away

}  // namespace

HttpAnalyticsService::HttpAnalyticsService(Options options) : options_(std::move(options)) {
  if (!options_.now) options_.now = [] { return platform::Time::RealtimeSinceStartup(); };
}

HttpAnalyticsService::~HttpAnalyticsService() {
  *alive_ = false;
  if (checker_.joinable()) checker_.join();
  sqlite3_close(outbox_);
}

platform::Result<std::string> HttpAnalyticsService::ParseSettings(std::string_view text) {
  const nlohmann::json settings = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!settings.is_object()) return platform::Fail("not a JSON object");
  const auto endpoint = settings.find("endpoint");
  if (endpoint == settings.end() || !endpoint->is_string()) return platform::Fail("no \"endpoint\" text");
  const std::string url = endpoint->get<std::string>();
  std::size_t hostStart = 0;
  if (url.starts_with("https://")) {
    hostStart = 8;
  } else if (url.starts_with("http://")) {
    hostStart = 7;
  } else {
    return platform::Fail("the endpoint is not an http:// or https:// URL");
  }
  if (url.size() > 2048) return platform::Fail("the endpoint is longer than 2048 characters");
  if (url.size() == hostStart || url[hostStart] == '/') return platform::Fail("the endpoint names no host");
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) == 0x7f;
  });
  if (!clean) return platform::Fail("the endpoint holds blanks or control characters");
  return url;
}

// Runs on the checking thread: reads and validates the settings file, nothing else.
HttpAnalyticsService::Checked HttpAnalyticsService::Check(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / kSettingsFile;
  if (!platform::Storage::Exists(file)) return {DependencyStatus::UnavailableMissing, "", ""};
  auto text = platform::Storage::ReadFile(file, kMaxSettingsBytes);
  if (!text) return {DependencyStatus::UnavailableInvalid, "", text.Error()};
  auto endpoint = ParseSettings(*text);
  // The endpoint is never logged: it may carry a key.
  if (!endpoint) return {DependencyStatus::UnavailableInvalid, "", file.string() + ": " + endpoint.Error()};
  return {DependencyStatus::Available, *endpoint, ""};
}

void HttpAnalyticsService::CheckAndFixDependencies(CheckDone onDone) {
  if (checker_.joinable()) checker_.join();
  checker_ = std::thread([queue = platform::MainThread::Queue(), alive = std::weak_ptr<bool>(alive_),
                          folder = options_.dataFolder, onDone = std::move(onDone), this]() mutable {
    Checked checked = Check(folder);
    queue->Post([alive, checked = std::move(checked), onDone = std::move(onDone), this] {
      if (auto living = alive.lock(); living && *living) OnChecked(checked, onDone);
    });
  });
}

void HttpAnalyticsService::OnChecked(const Checked& checked, const CheckDone& onDone) {
  Checked result = checked;
  if (result.status == DependencyStatus::Available && !outbox_) {
    const std::filesystem::path file = options_.dataFolder / kOutboxFile;
    auto opened = platform::sqlite::OpenFile(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (opened && platform::sqlite::Exec(*opened, kOutboxSchema)) {
      outbox_ = *opened;
    } else {
      result = {DependencyStatus::UnavailableOther, "",
                opened ? file.string() + ": " + platform::sqlite::ErrorText(*opened) : opened.Error()};
      if (opened) sqlite3_close(*opened);
    }
  }
  if (!result.why.empty()) platform::Log::Error("analytics service: {}", result.why);
  if (result.status == DependencyStatus::Available) endpoint_ = result.endpoint;
  if (onDone) onDone(result.status);
}

void HttpAnalyticsService::LogEvent(std::string_view name) {
  if (!outbox_ || !collecting_) return;
  platform::sqlite::Statement insert(outbox_, "INSERT INTO outbox(utc, name) VALUES(?, ?)");
  auto stored = insert.Bind(1, platform::FormatUtc(std::chrono::system_clock::now())).Bind(2, name).Run();
  if (!stored) {
    platform::Log::Warning("analytics service: event not kept for sending: {}", stored.Error());
    return;
  }
  platform::sqlite::Statement prune(outbox_,
                                    "DELETE FROM outbox WHERE id <= (SELECT max(id) FROM outbox) - ?");
  if (!prune.Bind(1, kMaxWaiting).Run()) platform::Log::Warning("analytics service: outbox not trimmed");
}

std::int64_t HttpAnalyticsService::Waiting() const {
  if (!outbox_) return 0;
  platform::sqlite::Statement count(outbox_, "SELECT count(*) FROM outbox");
  auto row = count.Step();
  return row && *row ? count.Int(0) : 0;
}

void HttpAnalyticsService::EndFrame() {
  if (outbox_ && !inFlight_ && options_.now() >= nextTry_) SendBatch();
}

void HttpAnalyticsService::SendBatch() {
  platform::sqlite::Statement batch(outbox_, "SELECT id, utc, name FROM outbox ORDER BY id LIMIT ?");
  batch.Bind(1, static_cast<std::int64_t>(kBatchSize));
  nlohmann::json events = nlohmann::json::array();
  std::int64_t lastId = 0;
  for (auto row = batch.Step(); row && *row; row = batch.Step()) {
    lastId = batch.Int(0);
    events.push_back({{"id", lastId}, {"time", batch.Text(1)}, {"name", batch.Text(2)}});
  }
  if (events.empty()) return;
  inFlight_ = true;
  const std::string body =
      nlohmann::json{{"events", events}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  platform::Http::Post(
      endpoint_, body, "application/json",
      [alive = std::weak_ptr<bool>(alive_), lastId, this](const platform::HttpResponse& answer) {
        auto living = alive.lock();
        if (!living || !*living) return;
        const std::string why = answer.error.empty() ? "HTTP " + std::to_string(answer.status) : "no answer";
        OnAnswer(answer.Ok(), lastId, why);
        if (answer.Ok()) ReadPush(answer.body);
      });
}

void HttpAnalyticsService::ReadPush(const std::string& body) {
  const nlohmann::json news = nlohmann::json::parse(body, nullptr, false);
  if (!news.is_object()) return;  // a plain acknowledgement
  if (const auto token = news.find("token"); token != news.end()) {
    if (token->is_string() && !token->get_ref<const std::string&>().empty() &&
        token->get_ref<const std::string&>().size() <= kMaxTokenBytes) {
      push_.TokenReceived.Invoke(token->get<std::string>());
    } else {
      platform::Log::Warning(
          "analytics service: the answer's registration token is not usable text; dropped");
    }
  }
  const auto messages = news.find("messages");
  if (messages == news.end()) return;
  if (!messages->is_array() || messages->size() > kMaxPushMessages) {
    platform::Log::Warning("analytics service: the answer's messages are not a list of at most {}; dropped",
                           kMaxPushMessages);
    return;
  }
  const auto text = [](const nlohmann::json& entry, const char* key) -> const std::string* {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_string() ||
        found->get_ref<const std::string&>().size() > kMaxPushTextBytes)
      return nullptr;
    return &found->get_ref<const std::string&>();
  };
  for (std::size_t i = 0; i < messages->size(); ++i) {
    const nlohmann::json& entry = (*messages)[i];
    const std::string* from = entry.is_object() ? text(entry, "from") : nullptr;
    const std::string* message = entry.is_object() ? text(entry, "body") : nullptr;
    if (from == nullptr || message == nullptr) {
      platform::Log::Warning("analytics service: message {} of the answer has no sender or text; dropped", i);
      continue;
    }
    push_.MessageReceived.Invoke(PushMessage{*from, *message});
  }
}

void HttpAnalyticsService::OnAnswer(bool ok, std::int64_t lastId, const std::string& why) {
  inFlight_ = false;
  if (ok) {
    platform::sqlite::Statement sent(outbox_, "DELETE FROM outbox WHERE id <= ?");
    if (!sent.Bind(1, lastId).Run()) platform::Log::Warning("analytics service: sent events not cleared");
    retryDelay_ = 0.0;
    nextTry_ = options_.now();
    return;
  }
  retryDelay_ = retryDelay_ == 0.0 ? kFirstRetrySeconds : std::min(retryDelay_ * 2.0, kMaxRetrySeconds);
  nextTry_ = options_.now() + retryDelay_;
  platform::Log::Warning("analytics service: batch not accepted ({}); next try in {} s", why, retryDelay_);
}

}  // namespace TeamplateGame
