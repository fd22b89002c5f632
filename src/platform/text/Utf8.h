#pragma once
// UTF-8 <-> UTF-32 conversion for the text engine. Malformed bytes decode to U+FFFD,
// so text from the wire or a save file can never stop a widget from drawing.
#include <string>
#include <string_view>

namespace platform {

namespace Utf8 {

// Decodes UTF-8; each malformed or truncated sequence becomes one U+FFFD.
std::u32string Decode(std::string_view utf8);

// Encodes code points; surrogates and values past U+10FFFF become U+FFFD.
std::string Encode(std::u32string_view text);

// Appends one code point to utf8.
void Append(std::string& utf8, char32_t codePoint);

// Number of code points in utf8 (malformed sequences count as one each).
size_t Length(std::string_view utf8);

}  // namespace Utf8

}  // namespace platform
