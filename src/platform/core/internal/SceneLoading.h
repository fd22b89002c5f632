// The loading half of SceneManager that the player loop drives.
#pragma once

namespace platform {

class SceneLoading {
 public:
  // Builds and activates a scene straight away.
  static void LoadNow(int buildIndex);
  // Steps every asynchronous load once (the loop calls this before resuming routines).
  static void Poll();
};

}  // namespace platform
