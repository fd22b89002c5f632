#pragma once
// The one front through which the game reports what players do. Every event goes to the
// engine's analytics; once the analytics service has confirmed its dependencies, also to the
// service (events before that are not queued for it). The value of an event is part of its name
// ("Language" + "3"). Lives last on the persistent root.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SingleInstance.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/DeviceInfo.h"
#include "services/analytics/EngineAnalytics.h"

namespace TeamplateGame {

class AnalyticsManager : public SingleInstance<AnalyticsManager> {
 public:
  TIDECROSS_CLONEABLE(AnalyticsManager)

  bool pulseInitialized = false;

  void Start() override { Init(); }
  void LateUpdate() override;  // ends the frame's engine writes
  void OnDestroy() override;

  // What every caller uses. An empty name is refused (logged), never sent.
  void SendEvent(std::string_view eventName);
  template <class T>
  void SendEvent(std::string_view eventName, std::span<const std::string> key, std::span<const T> value) {
    SetEventEngine(eventName, key, value);
  }

  void SetEventEngine(std::string_view eventName);
  // One event whose table maps each key to its value (values first, then keys).
  void SetEventEngine(std::string_view eventName, int value1, std::string_view key1);
  void SetEventEngine(std::string_view eventName, int value1, int value2, std::string_view key1,
                      std::string_view key2);
  void SetEventEngine(std::string_view eventName, int value1, int value2, int value3, std::string_view key1,
                      std::string_view key2, std::string_view key3);
  void SetEventEngine(std::string_view eventName, int value1, int value2, int value3, int value4,
                      std::string_view key1, std::string_view key2, std::string_view key3,
                      std::string_view key4);
  void SetEventEngine(std::string_view eventName, int value1, int value2, int value3, int value4, int value5,
                      std::string_view key1, std::string_view key2, std::string_view key3,
                      std::string_view key4, std::string_view key5);
  // One separate event per key, each holding the single pair key[i] -> value[i]. Keys without a
  // value are refused (logged) rather than read past the values.
  template <class T>
  void SetEventEngine(std::string_view eventName, std::span<const std::string> key,
                      std::span<const T> value) {
    if (!AcceptPairs(eventName, key.size(), value.size())) return;
    for (std::size_t i = 0; i < key.size(); ++i) SendTable(eventName, {{key[i], value[i]}});
  }

  void SetEventPulse(std::string_view eventName);
  // The service takes no parameters: these do nothing.
  void SetEventPulse(std::string_view, std::span<const std::string>, std::span<const std::string>) {}
  void SetEventPulse(std::string_view, std::span<const std::string>, std::span<const int>) {}
  void SetEventPulse(std::string_view, std::span<const std::string>, std::span<const float>) {}

  void SetUserId(std::string_view value);
  void SetUserGender(UserGender value);
  void SetUserBirthYear(int value);
  // The receipt and signature are not passed on.
  void SetTransaction(std::string_view productId, double amount, std::string_view currency,
                      std::string_view receiptPurchaseData, std::string_view signature);
  // The ten device events, in order.
  void PlayerSystemInfo();
  void PlayerSystemInfo(const DeviceInfo& device);

 private:
  void Init();
  void OnDependencies(DependencyStatus status);
  void inInitializePulseit();
  void SendTable(std::string_view eventName, const nlohmann::json& table);
  bool AcceptPairs(std::string_view eventName, std::size_t keys, std::size_t values) const;
};

// The dependency error both the manager and PulseDependancy log.
void LogDependencyError(DependencyStatus status);

}  // namespace TeamplateGame
