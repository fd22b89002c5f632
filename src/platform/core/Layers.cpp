/*
 * Keeps 32 layer names in a table held as an engine service and turns names into numbers and bit
 * masks. Register and LoadTable write through Names(), while lookups go through NamesToRead(),
 * which falls back to the built-in names when there is no table. GetMask combines NameToLayer and
 * Bit.
 */
#include "platform/core/Layers.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

std::array<std::string, Layers::kCount> BuiltIn() {
  std::array<std::string, Layers::kCount> names;
  names[Layers::kDefault] = "Default";
  names[Layers::kIgnoreRaycast] = "Ignore Raycast";
  return names;
}

// One table per engine: two engines in a row (tests, a restarted game) never share names.
struct LayerTable {
  std::array<std::string, Layers::kCount> names = BuiltIn();
};

// Names are registered into the current engine's table.
std::array<std::string, Layers::kCount>& Names() { return Service<LayerTable>().names; }

// Lookups before anything was registered (or with no engine, as in static test tables) see
// the built-in names only.
const std::array<std::string, Layers::kCount>& NamesToRead() {
  // Static, so the fallback can be returned by reference.
  static const std::array<std::string, Layers::kCount> builtIn = BuiltIn();
  const LayerTable* table = FindService<LayerTable>();
  return table ? table->names : builtIn;
}

}  // namespace

bool Layers::Register(std::string name, int number) {
  if (number < 0 || number >= kCount) {
    Log::Error("layer \"{}\": number {} is outside 0..31", name, number);
    return false;
  }
  Names()[number] = std::move(name);
  return true;
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them, layer 1 in the built-in table.
  if (name.empty()) return -1;
  const auto& names = NamesToRead();
  for (int i = 0; i < kCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int number) {
  if (number < 0 || number >= kCount) return {};
  return NamesToRead()[number];
}

bool Layers::LoadTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("layer table {} cannot be read", path);
    return false;
  }
  // Collected first and applied only once the whole file has passed, so a bad entry leaves the
  // table untouched.
  std::vector<std::pair<std::string, int>> entries;
  try {
    const nlohmann::json json = nlohmann::json::parse(in);
    // at() throws when "layers" is missing and get<int>() when a number is given as a string; both
    // end in the catch below.
    for (const auto& [name, number] : json.at("layers").items()) {
      const int n = number.get<int>();
      if (n < 0 || n >= kCount) {
        Log::Error("layer table {}: \"{}\" has number {} outside 0..31", path, name, n);
        return false;
      }
      entries.emplace_back(name, n);
    }
  } catch (const nlohmann::json::exception& e) {
    Log::Error("layer table {} is malformed: {}", path, e.what());
    return false;
  }
  // Merges into the table: numbers the file does not mention keep their names.
  for (auto& [name, number] : entries) Names()[number] = std::move(name);
  return true;
}

void Layers::Reset() {
  if (LayerTable* table = FindService<LayerTable>()) table->names = BuiltIn();
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = Layers::NameToLayer(name);
    if (layer < 0) {
      Log::Warning("LayerMask::GetMask: unknown layer \"{}\"", name);
      continue;
    }
    // With the built-in names, "Default" and "Ignore Raycast" give 1 | 4 = 5.
    mask |= Bit(layer);
  }
  return mask;
}

uint32_t LayerMask::Bit(int layer) {
  if (layer < 0 || layer >= Layers::kCount) return 0;
  // Shifting an unsigned 1 lets layer 31 give 0x80000000 without touching a sign bit.
  return 1u << static_cast<unsigned>(layer);
}

}  // namespace platform
