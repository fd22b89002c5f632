#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

namespace platform {
namespace {

TEST(Utf8, RoundTripsEveryPlane) {
  const std::u32string text = U"a\u00E9\u0628\u4E2D\U0001F600";
  EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
  EXPECT_EQ(Utf8::Length(Utf8::Encode(text)), text.size());
}

TEST(Utf8, MalformedSequencesBecomeOneReplacementEach) {
  struct Case {
    std::string bytes;
    std::u32string decoded;
  };
  const Case cases[] = {
      {"\x80", U"\uFFFD"},  // lone continuation byte
      {"\xC3", U"\uFFFD"},  // truncated at the end
      {"\xC3"
       "A",
       U"\uFFFDA"},                     // truncated before an ASCII byte, which survives
      {"\xC0\xAF", U"\uFFFD\uFFFD"},    // overlong lead bytes are never valid
      {"\xE0\x80\xAF", U"\uFFFD"},      // overlong three-byte form
      {"\xED\xA0\x80", U"\uFFFD"},      // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD"},  // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.decoded) << testing::PrintToString(c.bytes);
}

TEST(Utf8, EncodeReplacesValuesThatAreNotCodePoints) {
  EXPECT_EQ(Utf8::Encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace platform
