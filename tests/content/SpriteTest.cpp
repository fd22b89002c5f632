// The UI sprites the naming table lists: present, readable and of the sizes the UI expects.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ContentFiles.h"

namespace content_test {
namespace {

// Returns no value when the file can't be opened. Otherwise the whole file is read as binary and
// ImageSize judges the bytes, so callers must test the result before using it.
std::optional<std::array<int, 2>> SizeOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  return ImageSize(bytes.data(), bytes.size());
}

// Only the first occurrence of key is replaced, and the pattern must contain it: with no match,
// replace throws std::out_of_range. The pattern is taken by value, so the caller's string stays
// unchanged.
std::string Fill(std::string pattern, const std::string& key, const std::string& value) {
  pattern.replace(pattern.find(key), key.size(), value);
  return pattern;
}

TEST(Sprites, EveryListedIconExists) {
  const auto sprites = LoadJson("naming.json")["sprites"];
  // Without this floor an empty list would pass, since the loop below would check nothing.
  ASSERT_GE(sprites["icons"].size(), 40u);
  for (const auto& name : sprites["icons"]) {
    const auto path = ContentDir() / Fill(sprites["icon"], "{name}", name);
    const auto wh = SizeOf(path);
    ASSERT_TRUE(wh) << "missing or unreadable icon " << path;
    // The longer side is capped and the shorter one has a floor: 256x32 passes, 300x100 does not.
    EXPECT_LE(std::max((*wh)[0], (*wh)[1]), 256) << path;
    EXPECT_GE(std::min((*wh)[0], (*wh)[1]), 32) << path;
  }
  const auto app = SizeOf(ContentDir() / sprites["appIcon"].get<std::string>());
  ASSERT_TRUE(app);
  EXPECT_EQ((*app)[0], (*app)[1]) << "the app icon must be square";
}

TEST(Sprites, EveryCarLiveryAndMapHasAThumbnail) {
  const auto sprites = LoadJson("naming.json")["sprites"];
  const auto cars = LoadJson("cars.json");
  for (const auto& car : cars["cars"]) {
    for (int i = 0; i < 16; ++i) {
      const bool livery = i == 0 || std::filesystem::exists(
                                        ContentDir() / "models" / "liveries" /
                                        (car["name"].get<std::string>() + "_" + std::to_string(i) + ".jpg"));
      // Livery 0 needs no file, and the first missing number ends the car: with files 1, 2 and 4,
      // thumbnails 0, 1 and 2 are checked.
      if (!livery) break;
      const auto thumb =
          ContentDir() / Fill(Fill(sprites["carThumb"], "{car}", car["name"]), "{i}", std::to_string(i));
      EXPECT_TRUE(SizeOf(thumb)) << "no thumbnail " << thumb;
    }
  }
  const auto map = LoadJson("naming.json")["map"];
  for (const char* key : {"challengeMaps", "freeMaps"})
    for (const auto& scene : map[key])
      EXPECT_TRUE(SizeOf(ContentDir() / Fill(sprites["mapThumb"], "{scene}", scene)))
          << scene << " has no map thumbnail";
}

}  // namespace
}  // namespace content_test
