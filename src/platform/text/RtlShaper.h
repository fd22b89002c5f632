#pragma once
// The right-to-left shaper: turns Arabic-script text (Arabic, Persian, Urdu) into the
// form a left-to-right renderer can draw as it stands: letters replaced by their joined
// presentation forms (lam-alef ligatures included) and each line put in display order.
// Texts shaped here are stored and sent in that form (car texts, room names, chat lines),
// so the text widgets draw them without a second bidirectional pass.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A text in display form together with where each of its logical code points went, so
// an editor can draw the shaped text and still place a caret by logical position.
struct RtlDisplayText {
  std::u32string display;  // what a left-to-right renderer draws
  // Per logical code point: the display code point that draws it. Code points that have
  // no display form of their own (one letter of a lam-alef ligature, a removed vowel mark,
  // the '\r' of a "\r\n") share the display code point of their neighbour, or point at
  // the end (display.size()) when nothing is drawn after them.
  std::vector<uint32_t> displayIndex;
  // Per logical code point: it reads right to left (an odd bidi level).
  std::vector<bool> rightToLeft;
};

class RtlShaper {
 public:
  // Shapes text line by line and joins the lines with the platform's line break ("\n";
  // a "\r\n" break comes back as "\n"). showVowelMarks false removes the harakat;
  // useHinduDigits turns 0-9 into Arabic-Indic digits. A text without Arabic-script
  // letters comes back unchanged, in reading order.
  static std::string Shape(std::string_view text, bool showVowelMarks, bool useHinduDigits);

  // Shape, in code points, with the logical-to-display map. display equals Shape()'s
  // result; a text without Arabic-script letters maps to itself, left to right.
  static RtlDisplayText ShapeMapped(std::u32string_view logical, bool showVowelMarks, bool useHinduDigits);

  // Shape with vowel marks removed and Hindu digits on (the chat's form).
  static std::string ShapeForArabic(std::string_view text);

  // The same shaping service under the name the car texts and the chat input use.
  static std::string Fix(std::string_view text, bool showVowelMarks, bool useHinduDigits);

  // True when text holds at least one Arabic-script letter (base or presentation form).
  static bool HasArabicLetters(std::u32string_view text);

  // True for the Arabic vowel marks (harakat and Quranic annotation marks) that
  // showVowelMarks = false removes.
  static bool IsVowelMark(char32_t c);
};

}  // namespace platform
