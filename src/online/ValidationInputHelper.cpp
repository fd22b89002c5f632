/*
 * Checks on input text: the first three only compare their arguments, while the expression check
 * compiles its pattern into the member rx on each call and then searches the text with it.
 */
#include "online/ValidationInputHelper.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace TeamplateGame {

bool ValidationInputHelper::ValidateText(std::string_view valueToValid) { return !valueToValid.empty(); }

bool ValidationInputHelper::ValidateTextWith(std::string_view valueToValid, std::string_view value) {
  return valueToValid != value;
}

bool ValidationInputHelper::ValidateTextWith(std::string_view valueToValid,
                                             const std::vector<std::string>& values) {
  // An empty list makes this true, so the text passes.
  return std::none_of(values.begin(), values.end(), [&](const std::string& v) { return v == valueToValid; });
}

bool ValidationInputHelper::ValidateTextWithExpression(const std::string& valueToValid,
                                                       const std::string& rexExpresssion) {
  try {
    // When the constructor throws, the assignment never happens and rx keeps the previous
    // expression.
    rx = std::regex(rexExpresssion);
  } catch (const std::regex_error& e) {
    platform::Log::Warning("ValidationInputHelper: \"{}\" is not an expression: {}", rexExpresssion,
                           e.what());
    return false;
  }
  return std::regex_search(valueToValid, rx);
}

}  // namespace TeamplateGame
