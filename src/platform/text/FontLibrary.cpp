/*
 * Turns a family name or language slot into a Font: fontconfig locates the file, FontFace opens
 * it, and the configured fallback faces follow the primary one. Two maps keyed by family and
 * weight cache the opened faces, with null for a failed lookup, and the finished Fonts. Fonts hold
 * plain pointers into the face map, so its entries stay until the library is destroyed. LoadConfig
 * changes only the names that later lookups use. The maps are filled on demand without a lock, so
 * even a lookup modifies the library.
 */
#include "platform/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/core/Application.h"

namespace platform {

namespace {

// The order must match FontSlot, as must kSlotDefaults: slots are cast to indexes into both, and
// SlotFromName casts an index back.
constexpr std::array<const char*, 6> kSlotNames = {"Default", "Arabic",  "Japan",
                                                   "Chinese", "Russian", "Hindi"};

// Families every machine gets through the deps file. Arabic and Urdu share a Naskh
// family: presentation forms drawn left to right cannot make Nastaliq.
const std::vector<std::string> kSlotDefaults = {"Noto Sans",        "Noto Naskh Arabic",
                                                "Noto Sans CJK JP", "Noto Sans CJK SC",
                                                "Noto Sans",        "Noto Sans Devanagari"};
const std::vector<std::string> kFallbackDefaults = {"Noto Sans", "Noto Naskh Arabic", "Noto Sans Devanagari",
                                                    "Noto Sans CJK JP", "DejaVu Sans"};

// "Noto Sans" in bold becomes "Noto Sans#bold". The family's case is kept, so two spellings get
// separate cache entries.
std::string Key(std::string_view family, FontWeight weight) {
  return std::string(family) + (weight == FontWeight::Bold ? "#bold" : "#regular");
}

struct Match {
  std::string path;
  int index = 0;
  bool exactFamily = false;
};

// Asks fontconfig for the family; exactFamily tells whether it really is installed
// (fontconfig always answers with its closest substitute).
std::optional<Match> MatchFamily(std::string_view family, FontWeight weight) {
  FcPattern* pattern = FcPatternCreate();
  const std::string name(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  // The configuration's rules and then the defaults have to be applied to the pattern before
  // FcFontMatch, which expects a completed one.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (found == nullptr) return std::nullopt;
  Match match;
  FcChar8* file = nullptr;
  // The string belongs to found, so it is copied into match before found is destroyed.
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
    match.path = reinterpret_cast<char*>(file);
  // A collection file holds several faces, and the index picks one; it stays 0 when the pattern
  // has none.
  FcPatternGetInteger(found, FC_INDEX, 0, &match.index);
  FcChar8* foundFamily = nullptr;
  // A font may list several family names, for instance in different languages, so a match with any
  // of them counts, ignoring case.
  for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &foundFamily) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<char*>(foundFamily), name.c_str()) == 0) match.exactFamily = true;
  FcPatternDestroy(found);
  if (match.path.empty()) return std::nullopt;
  return match;
}

std::string ContentFontsFile() { return Application::ContentPath() + "/fonts.json"; }

}  // namespace

FontLibrary::FontLibrary() : slotFamilies_(kSlotDefaults), fallback_(kFallbackDefaults) {
  if (FT_Init_FreeType(&ft_) != 0) {
    ft_ = nullptr;
    Log::Error("FreeType could not start: no text will be drawn");
  }
  FcInit();
}

FontLibrary::~FontLibrary() {
  // Fonts point at faces, and faces depend on the FreeType library, so they go in that order. Left
  // to the member destructors, the faces would outlive FT_Done_FreeType, which runs in this body.
  fonts_.clear();
  faces_.clear();
  if (ft_ != nullptr) FT_Done_FreeType(ft_);
}

FontLibrary& FontLibrary::Shared() {
  static FontLibrary* library = [] {
    auto* lib = new FontLibrary();  // never destroyed: fonts outlive every widget
    lib->LoadConfig(ContentFontsFile());
    return lib;
  }();
  return *library;
}

bool FontLibrary::LoadConfig(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("Fonts file {} is missing; using the built-in font families", path);
    return false;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
  // catches.
  const nlohmann::json doc = nlohmann::json::parse(bytes.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("slots") || !doc["slots"].is_object()) {
    Log::Warning("Fonts file {} is damaged (expected {{\"slots\": {{...}}}}); using the built-in families",
                 path);
    return false;
  }
  // Starts from the built-in families, not the current ones: a slot the file leaves out returns to
  // its default even after an earlier LoadConfig.
  std::vector<std::string> slots = kSlotDefaults;
  for (const auto& [name, family] : doc["slots"].items()) {
    const std::optional<FontSlot> slot = SlotFromName(name);
    if (!slot || !family.is_string()) {
      Log::Warning("Fonts file {}: ignoring slot entry '{}'", path, name);
      continue;
    }
    slots[static_cast<size_t>(*slot)] = family.get<std::string>();
  }
  std::vector<std::string> fallback = kFallbackDefaults;
  if (doc.contains("fallback") && doc["fallback"].is_array()) {
    // An array replaces the built-in chain as a whole, so an empty one means no fallback; without
    // an array the built-in chain stays.
    fallback.clear();
    for (const auto& family : doc["fallback"])
      if (family.is_string()) fallback.push_back(family.get<std::string>());
  }
  // Assigned only once the whole file has been read, so the early returns above leave the earlier
  // configuration untouched.
  slotFamilies_ = std::move(slots);
  fallback_ = std::move(fallback);
  return true;
}

const std::string& FontLibrary::SlotFamily(FontSlot slot) const {
  return slotFamilies_[static_cast<size_t>(slot)];
}

// Fonts are cached by family, so slots naming the same one share a Font: by default, Default and
// Russian both give "Noto Sans".
const Font& FontLibrary::Slot(FontSlot slot, FontWeight weight) { return Family(SlotFamily(slot), weight); }

const FontFace* FontLibrary::OpenFamily(std::string_view family, FontWeight weight) {
  const std::string key = Key(family, weight);
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second.get();
  std::unique_ptr<FontFace> face;
  if (ft_ != nullptr) {
    const std::optional<Match> match = MatchFamily(family, weight);
    // A substitute is refused here. Accepting it would make a missing family look installed, and
    // FindFace could no longer report null so that Family turns to the default.
    if (match && match->exactFamily)
      face = FontFace::Open(ft_, match->path, match->index, std::string(family));
  }
  // A null face is stored as well, so a missing family is searched for only once per weight.
  return faces_.emplace(key, std::move(face)).first->second.get();
}

const FontFace* FontLibrary::FindFace(std::string_view family, FontWeight weight) {
  const FontFace* face = OpenFamily(family, weight);
  // Regular of the same family is preferred to bold of another, so this is tried before callers
  // see null.
  if (face == nullptr && weight == FontWeight::Bold) face = OpenFamily(family, FontWeight::Regular);
  return face;
}

const FontFace* FontLibrary::DefaultFace(FontWeight weight) {
  if (const FontFace* face = FindFace(SlotFamily(FontSlot::Default), weight)) return face;
  // Not even the default family: take fontconfig's best substitute so text still shows.
  const std::string key = Key("#substitute", weight);
  // The substitute has a key of its own, so looking up the default family by name still reports it
  // as missing.
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second.get();
  std::unique_ptr<FontFace> face;
  if (ft_ != nullptr) {
    if (const std::optional<Match> match = MatchFamily(SlotFamily(FontSlot::Default), weight)) {
      // Unlike OpenFamily, this accepts whatever family fontconfig found. The result is cached,
      // even when null, so the messages here appear once per weight.
      face = FontFace::Open(ft_, match->path, match->index, "substitute");
      Log::Warning("Default font family '{}' is not installed; drawing with {}",
                   SlotFamily(FontSlot::Default), match->path);
    }
  }
  if (!face) Log::Error("No font could be opened: texts will not be drawn");
  return faces_.emplace(key, std::move(face)).first->second.get();
}

const Font& FontLibrary::Family(std::string_view family, FontWeight weight) {
  const std::string key = Key(family, weight);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return *it->second;
  std::vector<const FontFace*> faces;
  const FontFace* primary = FindFace(family, weight);
  if (primary == nullptr) {
    primary = DefaultFace(weight);
    // warned_ holds the family without its weight; otherwise asking for regular and then bold
    // would warn twice.
    if (warned_.insert(std::string(family)).second)
      Log::Warning("Font family '{}' is not installed; using '{}' instead", family,
                   primary != nullptr ? primary->Family() : std::string("nothing"));
  }
  if (primary != nullptr) faces.push_back(primary);
  for (const std::string& name : fallback_) {
    const FontFace* face = FindFace(name, weight);
    // Comparing pointers is enough because the cache returns the same object for the same key. For
    // "Noto Sans" with the built-in chain, the chain's first entry is already the primary face and
    // is skipped.
    if (face != nullptr && std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
  }
  // The entry is made even when no face was found, leaving a Font whose Primary() is null. Entries
  // are not replaced or removed before the destructor, so returned references stay valid.
  return *fonts_.emplace(key, std::make_unique<Font>(std::string(family), std::move(faces))).first->second;
}

std::optional<FontSlot> FontLibrary::SlotFromName(std::string_view name) {
  // The comparison is exact, including case: "Japan" gives index 2, which is FontSlot::Japan,
  // while "japan" gives nothing.
  for (size_t i = 0; i < kSlotNames.size(); ++i)
    if (name == kSlotNames[i]) return static_cast<FontSlot>(i);
  return std::nullopt;
}

const char* FontLibrary::SlotName(FontSlot slot) { return kSlotNames[static_cast<size_t>(slot)]; }

}  // namespace platform
