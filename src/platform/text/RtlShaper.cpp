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

// One line, in logical order, becomes presentation forms
// in display order, appended to out together with where each logical code point went.
// Returns whether the line reads right to left.
bool ShapeLine(std::u32string_view line, bool showVowelMarks, bool useHinduDigits, RtlDisplayText& out) {
  const uint32_t base = static_cast<uint32_t>(out.display.size());
  std::vector<uint32_t> kept;  // line indices of the code points that are shaped
  kept.reserve(line.size());
  for (uint32_t i = 0; i < line.size(); ++i)
    if (showVowelMarks || !RtlShaper::IsVowelMark(line[i])) kept.push_back(i);
  const FriBidiStrIndex n = static_cast<FriBidiStrIndex>(kept.size());
  std::vector<FriBidiChar> str(kept.size());
  for (size_t k = 0; k < kept.size(); ++k) {
    char32_t c = line[kept[k]];
    if (useHinduDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
    str[k] = c;
  }
  std::vector<FriBidiCharType> types(kept.size(), 0);
  std::vector<FriBidiBracketType> brackets(kept.size(), 0);
  std::vector<FriBidiLevel> levels(kept.size(), 0);
  std::vector<FriBidiArabicProp> joining(kept.size(), 0);
  std::vector<FriBidiStrIndex> order(kept.size());  // display position -> kept index
  for (FriBidiStrIndex k = 0; k < n; ++k) order[static_cast<size_t>(k)] = k;
  // The paragraph takes the direction of its first strong letter; a line with none
  // (digits and punctuation only) reads right to left, as the Arabic text around it.
  FriBidiParType direction = FRIBIDI_PAR_WRTL;
  bool reordered = false;
  if (n > 0) {
    fribidi_get_bidi_types(str.data(), n, types.data());
    fribidi_get_bracket_types(str.data(), n, types.data(), brackets.data());
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) !=
        0) {
      fribidi_get_joining_types(str.data(), n, joining.data());
      fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
      const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
      fribidi_shape(flags, levels.data(), n, joining.data(), str.data());
      const std::vector<FriBidiLevel> resolved = levels;  // reordering touches trailing spaces' levels
      reordered = fribidi_reorder_line(flags, types.data(), n, 0, direction, levels.data(), str.data(),
                                       order.data()) != 0;
      levels = resolved;
    }
  }
  if (!reordered) {  // shaping failed: the line stands as given
    for (FriBidiStrIndex k = 0; k < n; ++k) order[static_cast<size_t>(k)] = k;
    str.assign(kept.size(), 0);
    for (size_t k = 0; k < kept.size(); ++k) str[k] = line[kept[k]];
    std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
  }

  // A lam-alef ligature leaves a fill character in the pair's first place: drop it, and
  // let that letter share the ligature drawn for the pair.
  constexpr uint32_t kNone = UINT32_MAX;
  std::vector<uint32_t> displayOfKept(kept.size(), kNone);
  for (size_t v = 0; v < str.size(); ++v) {
    if (str[v] == FRIBIDI_CHAR_FILL) continue;
    displayOfKept[static_cast<size_t>(order[v])] = static_cast<uint32_t>(out.display.size());
    out.display.push_back(static_cast<char32_t>(str[v]));
  }
  for (size_t k = kept.size(); k-- > 0;)
    if (displayOfKept[k] == kNone) displayOfKept[k] = k + 1 < kept.size() ? displayOfKept[k + 1] : kNone;
  for (size_t k = 0; k < kept.size(); ++k)
    if (displayOfKept[k] == kNone) displayOfKept[k] = k > 0 ? displayOfKept[k - 1] : base;

  // Removed vowel marks share their letter's place; a line of nothing else, the line's end.
  const bool lineRtl = FRIBIDI_IS_RTL(direction);
  size_t k = 0;
  for (uint32_t i = 0; i < line.size(); ++i) {
    if (k < kept.size() && kept[k] == i) {
      out.displayIndex.push_back(displayOfKept[k]);
      out.rightToLeft.push_back((levels[k] & 1) != 0);
      ++k;
    } else {
      out.displayIndex.push_back(k > 0             ? displayOfKept[k - 1]
                                 : k < kept.size() ? displayOfKept[k]
                                                   : static_cast<uint32_t>(out.display.size()));
      out.rightToLeft.push_back(lineRtl);
    }
  }
  return lineRtl;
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

RtlDisplayText RtlShaper::ShapeMapped(std::u32string_view logical, bool showVowelMarks, bool useHinduDigits) {
  RtlDisplayText out;
  out.displayIndex.reserve(logical.size());
  out.rightToLeft.reserve(logical.size());
  if (!HasArabicLetters(logical)) {
    out.display = logical;
    for (uint32_t i = 0; i < logical.size(); ++i) out.displayIndex.push_back(i);
    out.rightToLeft.assign(logical.size(), false);
    return out;
  }
  out.display.reserve(logical.size());
  size_t start = 0;
  while (true) {
    size_t end = logical.find(kLineBreak, start);
    const bool last = end == std::u32string::npos;
    if (last) end = logical.size();
    size_t lineEnd = end;
    if (lineEnd > start && logical[lineEnd - 1] == U'\r') --lineEnd;
    const bool rtl = ShapeLine(logical.substr(start, lineEnd - start), showVowelMarks, useHinduDigits, out);
    // The line break (and a '\r' before it) keeps its place between the lines; a '\r' that
    // ends the text is not drawn and maps to the end.
    for (size_t i = lineEnd; i < (last ? end : end + 1); ++i) {
      out.displayIndex.push_back(static_cast<uint32_t>(out.display.size()));
      out.rightToLeft.push_back(rtl);
    }
    if (last) break;
    out.display.push_back(kLineBreak);
    start = end + 1;
  }
  return out;
}

std::string RtlShaper::Shape(std::string_view text, bool showVowelMarks, bool useHinduDigits) {
  const std::u32string logical = Utf8::Decode(text);
  if (!HasArabicLetters(logical)) return std::string(text);
  return Utf8::Encode(ShapeMapped(logical, showVowelMarks, useHinduDigits).display);
}

std::string RtlShaper::ShapeForArabic(std::string_view text) { return Shape(text, false, true); }

std::string RtlShaper::Fix(std::string_view text, bool showVowelMarks, bool useHinduDigits) {
  return Shape(text, showVowelMarks, useHinduDigits);
}

}  // namespace platform
