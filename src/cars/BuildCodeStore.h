#pragma once
// Build codes against the stored garage: the code of a stored car, and a pasted code applied
// to its car's record. Used by the "Share build" page and by `tidecross --export-build` and
// `--import-build`.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace TeamplateGame {

class CarDataManager;

class BuildCodeStore {
 public:
  // The code of stored car `index`; refused for an index outside the catalogue.
  static platform::Result<std::string> Export(const CarDataManager& cars, int index);

  // Applies `code` to its car's record (identity kept; wheel geometry brought into that car's
  // slider limits, logged) and saves "CarData". Returns the car's index. A refused code, or a
  // save that fails, leaves every record and the file as they were.
  static platform::Result<int32_t> Import(CarDataManager& cars, std::string_view code);
};

}  // namespace TeamplateGame
