#include <nlohmann/json.hpp>

#include "platform/script/ScriptToken.h"

namespace platform::script {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The end of the quoted string starting at line[start] (the opening quote), or npos.
size_t ClosingQuote(std::string_view line, size_t start) {
  for (size_t i = start + 1; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;
    } else if (line[i] == '"') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool Tokenize(std::string_view line, std::vector<ScriptToken>& tokens, std::string& error) {
  tokens.clear();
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
        error = "unterminated quoted text";
        return false;
      }
      // JSON's own reader decodes the escapes (\" \\ \n \t \uXXXX and surrogate pairs).
      const nlohmann::json decoded = nlohmann::json::parse(line.substr(i, end - i + 1), nullptr, false);
      if (decoded.is_discarded()) {
        error = "bad quoted text (JSON escapes only): " + std::string(line.substr(i, end - i + 1));
        return false;
      }
      tokens.push_back({decoded.get<std::string>(), true});
      i = end + 1;
      if (i < line.size() && !Blank(line[i]) && line[i] != '#') {
        error = "a blank must follow the closing quote";
        return false;
      }
      continue;
    }
    const size_t start = i;
    while (i < line.size() && !Blank(line[i]) && line[i] != '#') {
      const auto c = static_cast<unsigned char>(line[i]);
      if (c >= 0x80) {
        error = "non-ASCII text must be quoted";
        return false;
      }
      if (c < 0x20) {
        error = "control character in the line";
        return false;
      }
      ++i;
    }
    tokens.push_back({std::string(line.substr(start, i - start)), false});
  }
  return true;
}

}  // namespace platform::script
