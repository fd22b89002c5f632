/*
 * Converts Arabic-script text from logical to display order with FriBidi. Shape decodes the UTF-8,
 * splits it at line breaks, runs ShapeLine on each piece and encodes the joined result. Input must
 * still be in logical order: shaped text also counts as having Arabic letters, so a second pass
 * would reorder it again.
 */
#include "platform/text/RtlShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "platform/text/Utf8.h"

namespace platform {

namespace {

constexpr char32_t kLineBreak = U'\n';

bool InRange(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

bool IsArabicScript(char32_t c) {
  return InRange(c, 0x0600, 0x06FF) || InRange(c, 0x0750, 0x077F) || InRange(c, 0x08A0, 0x08FF) ||
         InRange(c, 0xFB50, 0xFDFF) || InRange(c, 0xFE70, 0xFEFC);
}

// One line, in logical order, becomes presentation forms in display order.
std::u32string ShapeLine(std::u32string line, bool showVowelMarks, bool useHinduDigits) {
  // Marks are removed before the arrays below are sized, so their indexes match the stripped line.
  if (!showVowelMarks) std::erase_if(line, RtlShaper::IsVowelMark);
  if (useHinduDigits) {
    // For example, 7 becomes U+0667. This precedes the type lookup because Arabic-Indic digits
    // have a different bidirectional class from 0-9.
    for (char32_t& c : line)
      if (c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
  }
  const FriBidiStrIndex n = static_cast<FriBidiStrIndex>(line.size());
  if (n == 0) return line;
  std::vector<FriBidiChar> str(line.begin(), line.end());
  std::vector<FriBidiCharType> types(n, 0);
  std::vector<FriBidiBracketType> brackets(n, 0);
  std::vector<FriBidiLevel> levels(n, 0);
  std::vector<FriBidiArabicProp> joining(n, 0);

  fribidi_get_bidi_types(str.data(), n, types.data());
  fribidi_get_bracket_types(str.data(), n, types.data(), brackets.data());
  // The paragraph takes the direction of its first strong letter; a line with none
  // (digits and punctuation only) reads right to left, as the Arabic text around it.
  FriBidiParType base = FRIBIDI_PAR_WRTL;
  // Zero means failure; the line then stays in logical order, with its marks and digits already
  // converted.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0)
    return line;
  // Joining and shaping look at neighbouring letters in logical order, so both must come before
  // the reordering.
  fribidi_get_joining_types(str.data(), n, joining.data());
  fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  fribidi_shape(flags, levels.data(), n, joining.data(), str.data());
  if (fribidi_reorder_line(flags, types.data(), n, 0, base, levels.data(), str.data(), nullptr) == 0)
    return line;

  std::u32string out;
  out.reserve(str.size());
  // A lam-alef ligature leaves a fill character where the alef was: drop it.
  for (FriBidiChar c : str)
    if (c != FRIBIDI_CHAR_FILL) out.push_back(static_cast<char32_t>(c));
  return out;
}

}  // namespace

bool RtlShaper::IsVowelMark(char32_t c) {
  return InRange(c, 0x0610, 0x061A) || InRange(c, 0x064B, 0x065F) || c == 0x0670 ||
         InRange(c, 0x06D6, 0x06DC) || InRange(c, 0x06DF, 0x06E4) || InRange(c, 0x06E7, 0x06E8) ||
         InRange(c, 0x06EA, 0x06ED) || InRange(c, 0x08D3, 0x08E1) || InRange(c, 0x08E3, 0x08FF);
}

bool RtlShaper::HasArabicLetters(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) {
    // The range alone would also accept digits such as U+0663; requiring type AL excludes them.
    return IsArabicScript(c) && fribidi_get_bidi_type(c) == FRIBIDI_TYPE_AL;
  });
}

std::string RtlShaper::Shape(std::string_view text, bool showVowelMarks, bool useHinduDigits) {
  const std::u32string logical = Utf8::Decode(text);
  // This return also skips digit conversion, so "123" stays as it is even with useHinduDigits set.
  if (!HasArabicLetters(logical)) return std::string(text);
  std::u32string out;
  out.reserve(logical.size());
  size_t start = 0;
  while (true) {
    size_t end = logical.find(kLineBreak, start);
    const bool last = end == std::u32string::npos;
    if (last) end = logical.size();
    size_t lineEnd = end;
    // If a line holds one letter before "\r\n", end is 2 and lineEnd becomes 1, which drops the
    // carriage return.
    if (lineEnd > start && logical[lineEnd - 1] == U'\r') --lineEnd;
    out += ShapeLine(logical.substr(start, lineEnd - start), showVowelMarks, useHinduDigits);
    // After a trailing line break the loop runs once more on an empty line, so that break is kept.
    if (last) break;
    out.push_back(kLineBreak);
    start = end + 1;
  }
  return Utf8::Encode(out);
}

std::string RtlShaper::ShapeForArabic(std::string_view text) { return Shape(text, false, true); }

std::string RtlShaper::Fix(std::string_view text, bool showVowelMarks, bool useHinduDigits) {
  return Shape(text, showVowelMarks, useHinduDigits);
}

}  // namespace platform
