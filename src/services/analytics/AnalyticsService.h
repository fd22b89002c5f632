#pragma once
// The separate analytics service. Its dependency check runs off the main thread and reports
// its status on the main thread; events are logged by name once it is available.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace TeamplateGame {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,  // unavailable for an unspecified reason
};

const char* DependencyStatusName(DependencyStatus status);

// A message the collector hands to this player, and who sent it.
struct PushMessage {
  std::string from;
  std::string body;
};

// The push channel that comes with the analytics service: the registration token that names
// this player to the collector, and messages for the player; both raised on the main thread.
struct PushChannel {
  platform::Event<const std::string&> TokenReceived;
  platform::Event<const PushMessage&> MessageReceived;
};

class AnalyticsService {
 public:
  using CheckDone = std::function<void(DependencyStatus)>;
  virtual ~AnalyticsService() = default;
  // Checks (and where it can, fixes) what the service needs; onDone runs later, on the main thread.
  virtual void CheckAndFixDependencies(CheckDone onDone) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(std::string_view name) = 0;
  // Once a frame, on the main thread: a service that sends in the background does its work here.
  virtual void EndFrame() {}
  // The push channel, or null for a service without one.
  virtual PushChannel* Push() { return nullptr; }
};

}  // namespace TeamplateGame
