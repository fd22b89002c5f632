#include "foundation/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace TeamplateGame {

void JsonWriter::Value(const std::string& text) {
  // Bytes that are not UTF-8 become U+FFFD: a file that no parser can read would be lost.
  out_ += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonWriter::Value(bool flag) { out_ += flag ? "true" : "false"; }

void JsonWriter::Value(int32_t number) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  out_.append(buffer, result.ptr);
}

void JsonWriter::Value(float number) {
  // JSON has no NaN or infinity; zero is what a reader would make of a missing value.
  if (!std::isfinite(number)) number = 0.0f;
  // "-0" would come back as the integer 0; "-0.0" keeps the sign.
  if (number == 0.0f && std::signbit(number)) {
    out_ += "-0.0";
    return;
  }
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);  // shortest round trip
  out_.append(buffer, result.ptr);
}

}  // namespace TeamplateGame
