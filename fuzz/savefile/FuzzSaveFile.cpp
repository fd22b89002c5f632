// Save-file text from a damaged or hostile disk: reading must never crash, and whatever
// reads as a record must write back to text that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/GameData.h"
#include "foundation/JsonHelper.h"

namespace {

using TeamplateGame::GameData;
using TeamplateGame::JsonHelper;

template <class Record>
void RoundTrip(std::string_view text) {
  const auto record = JsonHelper::FromJson<Record>(text);
  if (!record) return;
  const std::string written = JsonHelper::ToJson(*record);
  const auto again = JsonHelper::FromJson<Record>(written);
  if (!again || JsonHelper::ToJson(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip<GameData::PlayerData>(text);
  RoundTrip<GameData::SettingData>(text);
  RoundTrip<GameData::TutorialData>(text);
  RoundTrip<JsonHelper::JSONArrayWrapper<GameData::CarData>>(text);
  RoundTrip<JsonHelper::JSONArrayWrapper<GameData::LevelsData>>(text);
  return 0;
}
