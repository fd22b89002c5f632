/*
 * Converts single JSON values into strings, flags and numbers, refusing what the field cannot
 * hold. Each failure builds its message from path_, which Read and the list reader extend on the
 * way down and leave untrimmed on failure. Every refusal returns false, which stops the remaining
 * fields from being read.
 */
#include "foundation/JsonReader.h"

#include <cmath>
#include <limits>

namespace TeamplateGame {

bool JsonReader::Fail(std::string_view expected, const nlohmann::json& found) {
  // The path is empty only at the root, hence the substitute name.
  error_ = (path_.empty() ? std::string("the file") : path_) + ": expected " + std::string(expected) +
           ", found " + found.type_name();
  return false;
}

bool JsonReader::OutOfRange(std::string_view expected) {
  error_ = path_ + ": expected " + std::string(expected) + ", found a number out of range";
  return false;
}

bool JsonReader::Value(const nlohmann::json& node, std::string& text) {
  if (!node.is_string()) return Fail("a string", node);
  text = node.get_ref<const std::string&>();
  return true;
}

bool JsonReader::Value(const nlohmann::json& node, bool& flag) {
  if (!node.is_boolean()) return Fail("true or false", node);
  flag = node.get<bool>();
  return true;
}

bool JsonReader::Value(const nlohmann::json& node, int32_t& number) {
  if (!node.is_number()) return Fail("a number", node);
  // The parser stores negative whole numbers as signed, and these are compared exactly as 64-bit.
  // Non-negative ones are unsigned and take the double path below with the fractions.
  if (node.is_number_integer() && !node.is_number_unsigned()) {
    const int64_t exact = node.get<int64_t>();
    if (exact < std::numeric_limits<int32_t>::min() || exact > std::numeric_limits<int32_t>::max())
      return OutOfRange("a 32-bit integer");
    number = static_cast<int32_t>(exact);
    return true;
  }
  // 7, 7.0 and 7e0 are the same counter; a fraction is cut toward zero.
  const double value = std::trunc(node.get<double>());
  // Checked after truncation, so 2147483647.9 is accepted as 2147483647 while 2147483648 is
  // refused.
  if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()))
    return OutOfRange("a 32-bit integer");
  number = static_cast<int32_t>(value);
  return true;
}

bool JsonReader::Value(const nlohmann::json& node, float& number) {
  if (!node.is_number()) return Fail("a number", node);
  const double value = node.get<double>();
  // Anything that rounds to a finite float is that float; beyond half a step past the
  // largest float it would round to infinity.
  constexpr double kLargest = std::numeric_limits<float>::max();
  // The hex literal is the float just below the largest, so the limit is 2^128 - 2^103. That exact
  // value would round to infinity, hence the strict comparison.
  constexpr double kLimit = kLargest + (kLargest - static_cast<double>(0x1.fffffcp+127f)) / 2.0;
  if (!(std::abs(value) < kLimit)) return OutOfRange("a 32-bit float");
  number = static_cast<float>(value);
  return true;
}

}  // namespace TeamplateGame
