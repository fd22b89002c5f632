// Layer names and numbers. The platform works with numbers 0..31; the game registers names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;

  // Names layer `number` (0..31); false (and an error logged) when out of range.
  static bool Register(std::string name, int number);
  // The number of a named layer, or -1 if unknown.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" if it has none.
  static std::string LayerToName(int number);
  // Reads {"layers": {"Default": 0, ...}}; false (nothing changed) if the file is missing or malformed.
  static bool LoadTable(const std::string& path);
  // Forgets every name but the built-in "Default" and "Ignore Raycast".
  static void Reset();
};

class LayerMask {
 public:
  // The bits of the named layers; unknown names are logged and ignored.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  // The bit of one layer number (0 if out of range).
  static uint32_t Bit(int layer);
};

}  // namespace platform
