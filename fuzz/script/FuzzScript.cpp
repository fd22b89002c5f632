// Scripts are files people write: the parser must refuse any text with a message, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const platform::script::StepRegistry registry = platform::script::StepRegistry::WithGenericSteps();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = platform::script::ParseScript("fuzz.script", text, registry);
  // A refusal always says where: "fuzz.script:LINE: reason".
  if (!parsed.Ok() && !parsed.Error().starts_with("fuzz.script:")) __builtin_trap();
  return 0;
}
