#pragma once
// The right-to-left shaper: turns Arabic-script text (Arabic, Persian, Urdu) into the
// form a left-to-right renderer can draw as it stands: letters replaced by their joined
// presentation forms (lam-alef ligatures included) and each line put in display order.
// Texts shaped here are stored and sent in that form (car texts, room names, chat lines),
// so the text widgets draw them without a second bidirectional pass.
#include <string>
#include <string_view>

namespace platform {

class RtlShaper {
 public:
  // Shapes text line by line and joins the lines with the platform's line break ("\n";
  // a "\r\n" break comes back as "\n"). showVowelMarks false removes the harakat;
  // useHinduDigits turns 0-9 into Arabic-Indic digits. A text without Arabic-script
  // letters comes back unchanged, in reading order.
  static std::string Shape(std::string_view text, bool showVowelMarks, bool useHinduDigits);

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
