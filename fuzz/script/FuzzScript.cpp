// Scripts are files people write: the parser must refuse any text with a message, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const platform::script::StepRegistry registry = platform::script::StepRegistry::WithGenericSteps();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::script::ParseResult parsed = platform::script::ParseScript("fuzz.script", text, registry);
  if (!parsed.script && parsed.error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
