// A pasted build code is outside input: decoding must never crash or read past its caps,
// and whatever decodes must encode to a code that decodes to the very same build.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cars/BuildCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using TeamplateGame::BuildCode;
  static const std::vector<std::string> catalogue{"Hatchback", "Saloon", "Pickup",
                                                  "OffRoader", "Coupe",  "Van"};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto build = BuildCode::Decode(text, catalogue);
  if (!build) {
    if (build.Error().empty()) std::abort();  // every refusal names its reason
    return 0;
  }
  const std::string code = BuildCode::Encode(build->carName, build->record);
  const auto again = BuildCode::Decode(code, catalogue);
  if (!again || again->carIndex != build->carIndex || !(again->record == build->record)) std::abort();
  if (BuildCode::Encode(again->carName, again->record) != code) std::abort();
  return 0;
}
