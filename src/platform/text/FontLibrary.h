#pragma once
// Finds font families with fontconfig, opens them once, and hands out Fonts: a family
// (or one of the six language slots of the fonts file) with the shared fallback chain.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Font.h"

struct FT_LibraryRec_;

namespace platform {

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The process-wide library (fonts are read-only), configured from content/fonts.json.
  static FontLibrary& Shared();

  // Reads the slot families and the fallback chain from a fonts file. A missing or
  // damaged file keeps the built-in families and returns false, with the reason logged.
  // Fonts handed out before stay valid with the chain they were built with.
  bool LoadConfig(const std::string& path);

  // The font of a language slot.
  const Font& Slot(FontSlot slot, FontWeight weight = FontWeight::Regular);
  // A font by family name. A family that is not installed falls back to the default
  // slot's family, with one logged warning per family.
  const Font& Family(std::string_view family, FontWeight weight = FontWeight::Regular);
  // The installed face of exactly this family, or null.
  const FontFace* FindFace(std::string_view family, FontWeight weight = FontWeight::Regular);

  const std::string& SlotFamily(FontSlot slot) const;
  const std::vector<std::string>& FallbackFamilies() const { return fallback_; }

  static std::optional<FontSlot> SlotFromName(std::string_view name);
  static const char* SlotName(FontSlot slot);

 private:
  const FontFace* OpenFamily(std::string_view family, FontWeight weight);
  const FontFace* DefaultFace(FontWeight weight);

  FT_LibraryRec_* ft_ = nullptr;
  std::vector<std::string> slotFamilies_;
  std::vector<std::string> fallback_;
  std::map<std::string, std::unique_ptr<FontFace>> faces_;  // by family + weight; null when missing
  std::map<std::string, std::unique_ptr<Font>> fonts_;      // by family + weight
  std::set<std::string> warned_;                            // missing families already logged
};

}  // namespace platform
