/*
 * Turns the parser's exceptions into a discarded value, which FromJson tests before it reads any
 * field.
 */
#include "foundation/JsonHelper.h"

namespace TeamplateGame {

nlohmann::json JsonHelper::Parse(std::string_view text, std::string* error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // parse_error, or out_of_range for 1e400
    // A null error means the caller wants no reason.
    if (error) *error = e.what();
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
}

}  // namespace TeamplateGame
