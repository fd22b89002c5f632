#pragma once
// Listens to the analytics service's push channel from its first frame: a registration token
// is noted in the log (the token itself never is), a message by its sender.
#include <string>

#include "platform/core/Component.h"
#include "services/analytics/AnalyticsService.h"

namespace TeamplateGame {

class MessageNotfication : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(MessageNotfication)

  // Subscribes to the push channel of the analytics service the app provided.
  void Start() override;
  void Subscribe(PushChannel& push);

  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const PushMessage& e);
};

}  // namespace TeamplateGame
