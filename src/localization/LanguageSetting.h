#pragma once
// Where localization reads and changes the player's language: GameSettingManager's
// Language (stored in "SettingData") and its OnChangeLanguage. Without a registered
// settings manager (tools, localization fixtures) the value is kept in memory so the
// chooser, the labels and the tools work the same way. Changing the language raises
// OnChangeLanguage synchronously, even when the value is unchanged.
#include <cstdint>

#include "platform/core/Event.h"

namespace TeamplateGame {

class LanguageSetting {
 public:
  // The stored language number (0, Arabic, until the player chooses).
  static int32_t Current();
  // Stores index and notifies every subscriber, in subscription order.
  static void Set(int32_t index);
  static platform::Event<>& OnChangeLanguage();
  // Back to 0 with no subscribers (a new launch; tests).
  static void Reset();
};

}  // namespace TeamplateGame
