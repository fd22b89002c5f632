#pragma once
// The sixteen languages of the game, in the order the stored language setting numbers
// them, with what the rest of the game needs to know about each: its name in the
// settings' language caption, its own name for the chooser, its font slot and its direction.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/Font.h"

namespace TeamplateGame {

enum class Languages : int32_t {
  Arabic = 0,
  Chinese = 1,
  Dutch = 2,
  English = 3,
  Filipino = 4,
  French = 5,
  German = 6,
  Hindi = 7,
  Indonesian = 8,
  Italian = 9,
  Japanese = 10,
  Portuguese = 11,
  Russian = 12,
  Spanish = 13,
  Turkish = 14,
  Urdu = 15,
};

inline constexpr int32_t kLanguageCount = 16;

// The language of a stored setting value, or nullopt outside 0..15.
constexpr std::optional<Languages> LanguageFromIndex(int32_t index) {
  if (index < 0 || index >= kLanguageCount) return std::nullopt;
  return static_cast<Languages>(index);
}

// The enumeration name ("Arabic" ... "Urdu"): the settings panel's language caption.
std::string_view LanguageName(Languages language);
// The language's name in its own words and script ("العربية", "中文", ...), in reading order.
std::string_view LanguageEndonym(Languages language);

// Arabic and Urdu: meanings are shaped right to left and labels mirror their alignment.
constexpr bool IsRightToLeft(Languages language) {
  return language == Languages::Arabic || language == Languages::Urdu;
}

// The font slot that draws the language: both right-to-left languages share the Arabic slot.
constexpr platform::FontSlot FontSlotFor(Languages language) {
  switch (language) {
    case Languages::Arabic:
    case Languages::Urdu:
      return platform::FontSlot::Arabic;
    case Languages::Chinese:
      return platform::FontSlot::Chinese;
    case Languages::Hindi:
      return platform::FontSlot::Hindi;
    case Languages::Japanese:
      return platform::FontSlot::Japan;
    case Languages::Russian:
      return platform::FontSlot::Russian;
    default:
      return platform::FontSlot::Default;
  }
}

}  // namespace TeamplateGame
