/*
 * Passes events, user values and transactions to an AnalyticsStore, with EndFrame committing what
 * was added. The constructor either opens the store or leaves store_ null, and the later calls
 * test that pointer, so after a failed open writes do nothing and reads give an empty list. A
 * failed write is logged by Check and not reported to the caller.
 */
#include "services/analytics/StoreEngineAnalytics.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/storage/Storage.h"

namespace TeamplateGame {

const char* UserGenderName(UserGender gender) {
  switch (gender) {
    case UserGender::Male:
      return "Male";
    case UserGender::Female:
      return "Female";
    // Leaves the switch for the shared return, which also catches a value outside the enum. With
    // no default case, a compiler can warn when a new gender is not handled.
    case UserGender::Unknown:
      break;
  }
  return "Unknown";
}

StoreEngineAnalytics::StoreEngineAnalytics(const std::filesystem::path& file,
                                           platform::AnalyticsStore::Options options) {
  // A bare file name such as "Analytics.db" has an empty parent path, so "." stands in for it. The
  // folder is made first because the store's file goes into it.
  if (auto folder =
          platform::Storage::CreateDirectories(file.parent_path().empty() ? "." : file.parent_path());
      !folder) {
    platform::Log::Error("analytics: {}; events of this run are not kept", folder.Error());
    return;
  }
  auto opened = platform::AnalyticsStore::Open(file, std::move(options));
  if (!opened) {
    platform::Log::Error("analytics: {}; events of this run are not kept", opened.Error());
    return;
  }
  store_ = std::move(opened).Value();
}

void StoreEngineAnalytics::Check(const platform::Result<void>& result, const char* what) {
  if (!result) platform::Log::Warning("analytics: {} not stored: {}", what, result.Error());
}

void StoreEngineAnalytics::CustomEvent(std::string_view name, const nlohmann::json& parameters) {
  if (store_) Check(store_->AddEvent(name, parameters), "event");
}

void StoreEngineAnalytics::SetUserId(std::string_view id) {
  if (store_) Check(store_->SetUserValue("userId", id), "user id");
}

void StoreEngineAnalytics::SetUserGender(UserGender gender) {
  if (store_) Check(store_->SetUserValue("gender", UserGenderName(gender)), "gender");
}

void StoreEngineAnalytics::SetUserBirthYear(int year) {
  if (store_) Check(store_->SetUserValue("birthYear", std::to_string(year)), "birth year");
}

void StoreEngineAnalytics::Transaction(std::string_view productId, double amount, std::string_view currency) {
  if (store_) Check(store_->AddTransaction(productId, amount, currency), "transaction");
}

void StoreEngineAnalytics::EndFrame() {
  if (store_) Check(store_->Commit(), "frame's events");
}

// An empty list can mean no later events, no store or a failed read; only the failed read is
// logged here.
std::vector<platform::StoredEvent> StoreEngineAnalytics::EventsAfter(std::int64_t afterId) {
  if (!store_) return {};
  auto events = store_->EventsAfter(afterId);
  if (!events) {
    platform::Log::Warning("analytics: events not read: {}", events.Error());
    return {};
  }
  return std::move(events).Value();
}

}  // namespace TeamplateGame
