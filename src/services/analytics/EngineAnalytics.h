#pragma once
// The engine's own analytics, the destination every event reaches. The app provides it to the
// engine (Engine::Provide<EngineAnalytics>); StoreEngineAnalytics keeps it in "Analytics.db".
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsStore.h"

namespace TeamplateGame {

enum class UserGender { Unknown, Male, Female };

class EngineAnalytics {
 public:
  virtual ~EngineAnalytics() = default;
  // One custom event; parameters is a JSON object (empty when there are none).
  virtual void CustomEvent(std::string_view name, const nlohmann::json& parameters) = 0;
  virtual void SetUserId(std::string_view id) = 0;
  virtual void SetUserGender(UserGender gender) = 0;
  virtual void SetUserBirthYear(int year) = 0;
  virtual void Transaction(std::string_view productId, double amount, std::string_view currency) = 0;
  // Ends the frame's writes (one transaction per frame).
  virtual void EndFrame() = 0;
  // Events stored with an id above afterId, oldest first: what scripted runs check.
  virtual std::vector<platform::StoredEvent> EventsAfter(std::int64_t afterId) = 0;
};

const char* UserGenderName(UserGender gender);

}  // namespace TeamplateGame
