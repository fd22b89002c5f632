#include "foundation/JsonHelper.h"

namespace TeamplateGame {

platform::Result<nlohmann::json> JsonHelper::Parse(std::string_view text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // parse_error, or out_of_range for 1e400
    return platform::Fail(e.what());
  }
}

}  // namespace TeamplateGame
