#pragma once
// Text checks that input panels may use (none of the game's own inputs do yet).
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/KeepFirst.h"

namespace TeamplateGame {

class ValidationInputHelper : public KeepFirst<ValidationInputHelper> {
 public:
  TIDECROSS_CLONEABLE(ValidationInputHelper)
  ValidationInputHelper() = default;
  ValidationInputHelper(const ValidationInputHelper& other) : KeepFirst(other) {}

  std::regex rx;  // the expression of the last expression check

  // Not empty.
  static bool ValidateText(std::string_view valueToValid);
  // Differs from value.
  static bool ValidateTextWith(std::string_view valueToValid, std::string_view value);
  // Equal to none of values (exact, case-sensitive).
  static bool ValidateTextWith(std::string_view valueToValid, const std::vector<std::string>& values);
  // The expression matches somewhere in the text. An expression that does not compile is
  // logged and matches nothing.
  bool ValidateTextWithExpression(const std::string& valueToValid, const std::string& rexExpresssion);
};

}  // namespace TeamplateGame
