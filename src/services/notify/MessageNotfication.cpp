/*
 * Connects two logging handlers to a PushChannel. Start finds the channel through the analytics
 * service; Subscribe takes it as a parameter, so it can also be called directly with another one.
 */
#include "services/notify/MessageNotfication.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

namespace TeamplateGame {

void MessageNotfication::Start() {
  AnalyticsService* service = platform::FindService<AnalyticsService>();
  // The service and its channel may each be null; then nothing is subscribed, and Start does not
  // try again.
  PushChannel* push = service != nullptr ? service->Push() : nullptr;
  if (push != nullptr) Subscribe(*push);
}

void MessageNotfication::Subscribe(PushChannel& push) {
  push.TokenReceived.Add(*this, [this](const std::string& token) { OnTokenReceived(token); });
  push.MessageReceived.Add(*this, [this](const PushMessage& e) { OnMessageReceived(e); });
}

void MessageNotfication::OnTokenReceived(const std::string&) {
  platform::Log::Info("Received a registration token");
}

void MessageNotfication::OnMessageReceived(const PushMessage& e) {
  platform::Log::Info("Received a new message from: {}", e.from);
}

}  // namespace TeamplateGame
