#include "foundation/JsonHelper.h"

namespace TeamplateGame {

nlohmann::json JsonHelper::Parse(std::string_view text, std::string* error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    if (error) *error = e.what();
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
}

}  // namespace TeamplateGame
