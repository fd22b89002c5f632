#pragma once
// The desktop engine analytics: an AnalyticsStore in the data folder. A store that cannot be
// opened is reported once and the events are dropped; the game goes on.
#include <filesystem>
#include <memory>

#include "platform/analytics/AnalyticsStore.h"
#include "services/analytics/EngineAnalytics.h"

namespace TeamplateGame {

class StoreEngineAnalytics : public EngineAnalytics {
 public:
  static constexpr const char* kFileName = "Analytics.db";

  explicit StoreEngineAnalytics(const std::filesystem::path& file,
                                platform::AnalyticsStore::Options options = {});

  void CustomEvent(std::string_view name, const nlohmann::json& parameters) override;
  void SetUserId(std::string_view id) override;
  void SetUserGender(UserGender gender) override;
  void SetUserBirthYear(int year) override;
  void Transaction(std::string_view productId, double amount, std::string_view currency) override;
  void EndFrame() override;
  std::vector<platform::StoredEvent> EventsAfter(std::int64_t afterId) override;

 private:
  void Check(const platform::Result<void>& result, const char* what);

  std::unique_ptr<platform::AnalyticsStore> store_;
};

}  // namespace TeamplateGame
