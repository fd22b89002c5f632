// Keys by the names scripts and settings files use (SDL's key names).
#include <gtest/gtest.h>

#include "platform/input/Key.h"

namespace platform {
namespace {

struct NamedKey {
  const char* name;
  std::optional<Key> key;
};

// The pairs "Escape"/"escape" and "A"/"a" show that case is ignored, while "Esc" shows that a name
// must match in full and not just by its start. An empty name gives no key instead of a default
// one.
TEST(KeyNamesTest, SdlNamesMapToKeysAndUnknownNamesToNothing) {
  const NamedKey cases[] = {
      {"Escape", Key::Escape},
      {"escape", Key::Escape},
      {"Return", Key::Return},
      {"Space", Key::Space},
      {"Left", Key::LeftArrow},
      {"Up", Key::UpArrow},
      {"A", Key::A},
      {"a", Key::A},
      {"7", Key::Alpha7},
      {"F5", Key::F5},
      {"Left Shift", Key::LeftShift},
      {"Keypad Enter", Key::KeypadEnter},
      {"", std::nullopt},
      {"Esc", std::nullopt},
      {"NoSuchKey", std::nullopt},
  };
  for (const NamedKey& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyFromName(c.name), c.key);
  }
}

TEST(KeyNamesTest, NamesRoundTrip) {
  for (Key key : {Key::Escape, Key::Return, Key::LeftArrow, Key::A, Key::F12, Key::Backspace}) {
    SCOPED_TRACE(KeyName(key));
    // Fails if KeyName gives a name that KeyFromName does not know or maps to another key.
    EXPECT_EQ(KeyFromName(KeyName(key)), key);
  }
}

}  // namespace
}  // namespace platform
