/*
 * Splits one script line into words and quoted texts, remembering which were quoted, since later
 * parsing treats them differently. A # outside quotes ends the line. Failures carry only the
 * reason; the caller adds file and line.
 */
#include <nlohmann/json.hpp>

#include "platform/script/ScriptToken.h"

namespace platform::script {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The end of the quoted string starting at line[start] (the opening quote), or npos.
size_t ClosingQuote(std::string_view line, size_t start) {
  for (size_t i = start + 1; i < line.size(); ++i) {
    if (line[i] == '\\') {
      // Skips the escaped character, so \" does not end the text.
      ++i;
    } else if (line[i] == '"') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

Result<std::vector<ScriptToken>> Tokenize(std::string_view line) {
  std::vector<ScriptToken> tokens;
  size_t i = 0;
  while (i < line.size()) {
    if (Blank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    if (line[i] == '"') {
      const size_t end = ClosingQuote(line, i);
      if (end == std::string_view::npos) {
        return Fail("unterminated quoted text");
      }
      // JSON's own reader decodes the escapes (\" \\ \n \t \uXXXX and surrogate pairs).
      const nlohmann::json decoded = nlohmann::json::parse(line.substr(i, end - i + 1), nullptr, false);
      if (decoded.is_discarded()) {
        return Fail("bad quoted text (JSON escapes only): " + std::string(line.substr(i, end - i + 1)));
      }
      tokens.push_back({decoded.get<std::string>(), true});
      i = end + 1;
      // Refuses "a"b, while a comment may follow the quote directly.
      if (i < line.size() && !Blank(line[i]) && line[i] != '#') {
        return Fail("a blank must follow the closing quote");
      }
      continue;
    }
    const size_t start = i;
    // A quote inside a word is an ordinary character, so {"a":[1,2]} stays one unquoted token.
    while (i < line.size() && !Blank(line[i]) && line[i] != '#') {
      // Plain char may be signed, which would make bytes from 0x80 up negative.
      const auto c = static_cast<unsigned char>(line[i]);
      if (c >= 0x80) {
        return Fail("non-ASCII text must be quoted");
      }
      if (c < 0x20) {
        return Fail("control character in the line");
      }
      ++i;
    }
    tokens.push_back({std::string(line.substr(start, i - start)), false});
  }
  return tokens;
}

}  // namespace platform::script
