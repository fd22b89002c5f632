// Local notifications: a message the desktop (or the phone) shows outside the game's window.
#pragma once

#include <filesystem>
#include <glm/vec4.hpp>
#include <string>

namespace platform::notify {

struct Notification {
  std::string title;
  std::string text;
  std::filesystem::path icon;                        // the app's icon, a picture file
  glm::vec4 smallIconColor{0.0f, 0.6f, 1.0f, 1.0f};  // phones tint the status-bar icon; desktops ignore it
  std::string smallIcon = "message";                 // the status-bar icon's kind
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  // Shows the notification now; failures are logged, never reported back.
  virtual void Send(const Notification& notification) = 0;
};

}  // namespace platform::notify
