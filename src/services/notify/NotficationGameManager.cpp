/*
 * Queues reminders with a due time and sends them from Update once the engine clock has reached
 * it. The methods share pending_: SendNotification appends to it, Update removes what is due, and
 * OnDestroy logs and clears the rest.
 */
#include "services/notify/NotficationGameManager.h"

#include <algorithm>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/notify/Notifier.h"

namespace TeamplateGame {

void NotficationGameManager::SendNotification(const std::string& title, const std::string& message) {
  pending_.push_back({platform::Time::RealtimeSinceStartup() + kDelaySeconds, title, message});
}

void NotficationGameManager::Update() {
  const double now = platform::Time::RealtimeSinceStartup();
  // Waiting entries go to the front and due ones to the back, each group keeping its order.
  // Entries queued at 10 s and 12 s are due at 15 and 17; at 15.2 the first moves behind the
  // second and due points at it.
  const auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                         [now](const Scheduled& s) { return s.dueAt > now; });
  if (due == pending_.end()) return;
  platform::notify::Notifier* notifier = platform::FindService<platform::notify::Notifier>();
  if (notifier == nullptr && !warnedNoNotifier_) {
    warnedNoNotifier_ = true;
    platform::Log::Warning("Notifications: no notifier was provided; reminders are not shown");
  }
  for (auto it = due; it != pending_.end() && notifier != nullptr; ++it) {
    notifier->Send(
        {.title = it->title,
         .text = it->message,
         .icon = std::filesystem::path(platform::Application::ContentPath()) / "sprites" / "AppIcon.png",
         .smallIconColor = {0.0f, 0.6f, 1.0f, 1.0f},
         .smallIcon = "message"});
  }
  // Runs without a notifier too, so due entries are discarded then and not tried again next frame.
  pending_.erase(due, pending_.end());
}

void NotficationGameManager::OnDestroy() {
  for (const Scheduled& scheduled : pending_)
    platform::Log::Info("Notification \"{}\" dropped: the game ended before it was due", scheduled.title);
  pending_.clear();
}

}  // namespace TeamplateGame
