#pragma once
// Schedules local notifications through the notifier the app provides (platform::notify):
// SendNotification shows one exactly 5 s later on the engine clock, with the app's icon. A
// notification still waiting when the game ends is dropped, with a log line. Keep-first: it
// survives scene loads, so a reminder asked for on one screen still goes out on the next.
#include <string>
#include <vector>

#include "foundation/KeepFirst.h"

namespace TeamplateGame {

class NotficationGameManager : public KeepFirst<NotficationGameManager> {
 public:
  TIDECROSS_CLONEABLE(NotficationGameManager)

  static constexpr double kDelaySeconds = 5.0;

  void SendNotification(const std::string& title, const std::string& message);
  void Update() override;
  void OnDestroy() override;

  // Notifications scheduled and not yet sent.
  std::size_t Pending() const { return pending_.size(); }

 private:
  struct Scheduled {
    double dueAt = 0.0;  // engine seconds (Time::RealtimeSinceStartup)
    std::string title;
    std::string message;
  };
  std::vector<Scheduled> pending_;
  bool warnedNoNotifier_ = false;
};

}  // namespace TeamplateGame
