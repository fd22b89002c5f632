/*
 * Converts between UTF-8 and UTF-32, putting U+FFFD in place of whatever is not valid. Decode and
 * Length both walk the input with DecodeOne, so a count always matches the decoded size, and
 * Encode is a loop over Append.
 */
#include "platform/text/Utf8.h"

namespace platform::Utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence that starts with lead byte b, 0 if b cannot start one.
int SequenceLength(unsigned char b) {
  if (b < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF.
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// Decodes one code point at pos, advancing pos past what was consumed.
char32_t DecodeOne(std::string_view s, size_t& pos) {
  const unsigned char lead = static_cast<unsigned char>(s[pos]);
  const int length = SequenceLength(lead);
  if (length == 0) {
    ++pos;
    return kReplacement;
  }
  if (length == 1) {
    ++pos;
    return lead;
  }
  // The mask keeps the lead's payload bits. E2 82 AC starts as 2, grows to 0x82, then to 0x20AC.
  char32_t cp = lead & (0x7F >> length);
  size_t i = pos + 1;
  for (int k = 1; k < length; ++k, ++i) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // The offending byte is not consumed, so E2 82 41 gives U+FFFD and then "A". pos still moves
      // past the lead, which keeps the callers' loops finite.
      pos = i;
      return kReplacement;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  }
  pos = i;
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

}  // namespace

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  // Each code point uses at least one byte, so this reserve is enough.
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) out.push_back(DecodeOne(utf8, pos));
  return out;
}

void Append(std::string& out, char32_t cp) {
  // Replaced before the size is chosen, so the replacement takes the three-byte branch.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9: the top bits 3 go in the lead, the low six bits 0x29 in the second
    // byte.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char32_t cp : text) Append(out, cp);
  return out;
}

size_t Length(std::string_view utf8) {
  size_t count = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    DecodeOne(utf8, pos);
    ++count;
  }
  return count;
}

}  // namespace platform::Utf8
