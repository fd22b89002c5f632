#pragma once
// One line of a script split into tokens: blank-separated words, or double-quoted strings
// with JSON escapes (needed for blanks, '#' and non-ASCII text). '#' outside quotes starts
// a comment. Only a token that starts with a quote is a quoted one: {"a":1} is a word.
#include <string>
#include <string_view>
#include <vector>

namespace platform::script {

struct ScriptToken {
  std::string text;     // the word, or the quoted string with its escapes decoded
  bool quoted = false;  // written in double quotes
};

// The tokens of one line; false with the reason when the line cannot be split.
bool Tokenize(std::string_view line, std::vector<ScriptToken>& tokens, std::string& error);

}  // namespace platform::script
