#include "services/analytics/AnalyticsManager.h"

#include <fmt/format.h>

#include "foundation/GameConstant.h"
#include "platform/base/Log.h"
#include "platform/core/CallbackOwner.h"
#include "platform/core/Engine.h"

namespace TeamplateGame {
namespace {

EngineAnalytics* Engine() { return platform::FindService<EngineAnalytics>(); }
AnalyticsService* Pulse() { return platform::FindService<AnalyticsService>(); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      break;
  }
  return "UnavailableOther";
}

void LogDependencyError(DependencyStatus status) {
  platform::Log::Error("Could not resolve all analytics dependencies: {}", DependencyStatusName(status));
}

void AnalyticsManager::Init() {
  AnalyticsService* service = Pulse();
  if (!service) {
    LogDependencyError(DependencyStatus::UnavailableOther);
    return;
  }
  service->CheckAndFixDependencies(
      platform::BindToOwner(*this, [this](DependencyStatus status) { OnDependencies(status); }));
}

void AnalyticsManager::OnDependencies(DependencyStatus status) {
  if (status == DependencyStatus::Available) {
    inInitializePulseit();
  } else {
    LogDependencyError(status);
  }
}

void AnalyticsManager::inInitializePulseit() {
  pulseInitialized = true;
  if (AnalyticsService* service = Pulse()) service->SetCollectionEnabled(true);
}

void AnalyticsManager::LateUpdate() {
  if (EngineAnalytics* engine = Engine()) engine->EndFrame();
  if (AnalyticsService* service = Pulse()) service->EndFrame();
}

void AnalyticsManager::OnDestroy() { LateUpdate(); }

void AnalyticsManager::SendEvent(std::string_view eventName) {
  if (eventName.empty()) {
    platform::Log::Warning("analytics: an event without a name was not sent");
    return;
  }
  SetEventEngine(eventName);
  if (pulseInitialized) SetEventPulse(eventName);
}

void AnalyticsManager::SendTable(std::string_view eventName, const nlohmann::json& table) {
  if (EngineAnalytics* engine = Engine()) engine->CustomEvent(eventName, table);
}

bool AnalyticsManager::AcceptPairs(std::string_view eventName, std::size_t keys, std::size_t values) const {
  if (keys <= values) return true;
  platform::Log::Warning("analytics: event {} has {} keys but {} values; not sent", eventName, keys, values);
  return false;
}

void AnalyticsManager::SetEventEngine(std::string_view eventName) {
  SendTable(eventName, nlohmann::json::object());
}

void AnalyticsManager::SetEventEngine(std::string_view eventName, int value1, std::string_view key1) {
  SendTable(eventName, {{key1, value1}});
}

void AnalyticsManager::SetEventEngine(std::string_view eventName, int value1, int value2,
                                      std::string_view key1, std::string_view key2) {
  SendTable(eventName, {{key1, value1}, {key2, value2}});
}

void AnalyticsManager::SetEventEngine(std::string_view eventName, int value1, int value2, int value3,
                                      std::string_view key1, std::string_view key2, std::string_view key3) {
  SendTable(eventName, {{key1, value1}, {key2, value2}, {key3, value3}});
}

void AnalyticsManager::SetEventEngine(std::string_view eventName, int value1, int value2, int value3,
                                      int value4, std::string_view key1, std::string_view key2,
                                      std::string_view key3, std::string_view key4) {
  SendTable(eventName, {{key1, value1}, {key2, value2}, {key3, value3}, {key4, value4}});
}

void AnalyticsManager::SetEventEngine(std::string_view eventName, int value1, int value2, int value3,
                                      int value4, int value5, std::string_view key1, std::string_view key2,
                                      std::string_view key3, std::string_view key4, std::string_view key5) {
  SendTable(eventName, {{key1, value1}, {key2, value2}, {key3, value3}, {key4, value4}, {key5, value5}});
}

void AnalyticsManager::SetEventPulse(std::string_view eventName) {
  if (AnalyticsService* service = Pulse()) service->LogEvent(eventName);
}

void AnalyticsManager::SetUserId(std::string_view value) {
  if (EngineAnalytics* engine = Engine()) engine->SetUserId(value);
}

void AnalyticsManager::SetUserGender(UserGender value) {
  if (EngineAnalytics* engine = Engine()) engine->SetUserGender(value);
}

void AnalyticsManager::SetUserBirthYear(int value) {
  if (EngineAnalytics* engine = Engine()) engine->SetUserBirthYear(value);
}

void AnalyticsManager::SetTransaction(std::string_view productId, double amount, std::string_view currency,
                                      std::string_view, std::string_view) {
  if (EngineAnalytics* engine = Engine()) engine->Transaction(productId, amount, currency);
}

void AnalyticsManager::PlayerSystemInfo() { PlayerSystemInfo(DeviceInfo::ThisMachine()); }

void AnalyticsManager::PlayerSystemInfo(const DeviceInfo& device) {
  auto send = [this](std::string_view prefix, const std::string& value) {
    SendEvent(std::string(prefix) + value);
  };
  send(GameConstant::DeviceName_analaytics, device.deviceName);
  send(GameConstant::DeviceModel_analaytics, device.deviceModel);
  send(GameConstant::DeviceType_analaytics, device.deviceType);
  send(GameConstant::GraphicsDeviceName_analaytics, device.graphicsDeviceName);
  send(GameConstant::GraphicsDeviceType_analaytics, device.graphicsDeviceType);
  send(GameConstant::operatingSystem_analaytics, device.operatingSystem);
  send(GameConstant::processorCount_analaytics, std::to_string(device.processorCount));
  send(GameConstant::systemMemorySize_analaytics, std::to_string(device.systemMemoryMb));
  send(GameConstant::SupportsVibration_analaytics, TrueFalse(device.supportsVibration));
  send(GameConstant::SupportsShadows_analaytics, TrueFalse(device.supportsShadows));
}

}  // namespace TeamplateGame
