#pragma once
// A gallery of every widget, a line in each of the sixteen languages (its own name and
// an everyday sentence, right-to-left lines shaped), and a chat-like scroll list. Used
// by the --ui-showcase mode and the offscreen render test.
#include "platform/ui/Canvas.h"

namespace samples {

class UiShowcase {
 public:
  // Builds the gallery into a new screen canvas and returns it.
  static platform::ui::Canvas* Build();
};

}  // namespace samples
