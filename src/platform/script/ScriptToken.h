#pragma once
// One line of a script split into tokens: blank-separated words, or double-quoted strings
// with JSON escapes (needed for blanks, '#' and non-ASCII text). '#' outside quotes starts
// a comment. Only a token that starts with a quote is a quoted one: {"a":1} is a word.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"

namespace platform::script {

struct ScriptToken {
  std::string text;     // the word, or the quoted string with its escapes decoded
  bool quoted = false;  // written in double quotes
};

// The tokens of one line, or the reason it cannot be split.
Result<std::vector<ScriptToken>> Tokenize(std::string_view line);

}  // namespace platform::script
