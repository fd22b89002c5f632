// The game proper: start-up until the player quits (or --frames runs out).
#include <cstdio>

#include "AppMode.h"

int RunGame(const AppOptions& options) {
  std::printf("Tidecross starting (%s)\n", options.headless ? "headless" : "window");
  return 0;
}
