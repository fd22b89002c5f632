// The model files the game loads: present, parseable, and reported by name when they are not.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "ContentFiles.h"

namespace content_test {
namespace {

// Builds the list from the same tables that name the cars, maps, home scene and character, so a
// new table entry is tested without a change here. Cars and maps have their own folders, while the
// character sits directly under models.
std::vector<std::filesystem::path> GameModels() {
  std::vector<std::filesystem::path> out;
  const auto models = ContentDir() / "models";
  const auto cars = LoadJson("cars.json");
  for (const auto& car : cars["cars"])
    out.push_back(models / "Cars" / (car["name"].get<std::string>() + ".glb"));
  const auto naming = LoadJson("naming.json");
  for (const char* key : {"challengeMaps", "freeMaps"})
    for (const auto& map : naming["map"][key])
      out.push_back(models / "Maps" / (map.get<std::string>() + ".glb"));
  out.push_back(models / "Maps" / (naming["home"]["scene"].get<std::string>() + ".glb"));
  out.push_back(models / (naming["character"]["template"].get<std::string>() + ".glb"));
  return out;
}

TEST(ContentFiles, EveryModelTheGameLoadsExistsAndParses) {
  for (const auto& path : GameModels()) {
    const auto glb = LoadGlb(path);
    // A non-fatal check, so one run reports every bad model and not just the first.
    EXPECT_TRUE(glb.ok) << glb.error;
  }
}

// Writes damaged copies into the test build folder, which leaves the committed models untouched.
class BrokenModel : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(TIDECROSS_TEST_BINARY_DIR) / "broken_models";
    std::filesystem::create_directories(dir_);
  }
  std::filesystem::path Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const auto path = dir_ / name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the caller loads the path. An older file of the same name is overwritten.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
  // A file that cannot be opened gives an empty vector, which the size check in the test below
  // catches.
  std::vector<unsigned char> Hatchback() {
    std::ifstream in(ContentDir() / "models" / "Cars" / "Hatchback.glb", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path dir_;
};

TEST_F(BrokenModel, MissingFileIsReportedByName) {
  const auto glb = LoadGlb(dir_ / "NoSuchCar.glb");
  EXPECT_FALSE(glb.ok);
  EXPECT_NE(glb.error.find("NoSuchCar.glb"), std::string::npos) << glb.error;
  EXPECT_NE(glb.error.find("missing"), std::string::npos) << glb.error;
}

TEST_F(BrokenModel, DamagedFilesAreReportedByName) {
  auto whole = Hatchback();
  // Also guarantees that the byte positions changed below exist.
  ASSERT_GT(whole.size(), 1000u);
  auto truncated = std::vector<unsigned char>(whole.begin(), whole.begin() + long(whole.size() / 2));
  auto badMagic = whole;
  badMagic[0] = 'x';
  auto badJson = whole;
  // In a binary glTF file a 12-byte header and an 8-byte chunk header come first, so byte 20 is
  // where the JSON text starts. The container stays well formed and only the JSON is spoiled.
  for (size_t i = 20; i < 60; ++i) badJson[i] = '#';
  const std::vector<std::pair<std::string, std::vector<unsigned char>>> cases{
      {"Truncated.glb", truncated}, {"BadMagic.glb", badMagic}, {"BadJson.glb", badJson}, {"Empty.glb", {}}};
  for (const auto& [name, bytes] : cases) {
    const auto glb = LoadGlb(Write(name, bytes));
    EXPECT_FALSE(glb.ok) << name << " loaded";
    EXPECT_NE(glb.error.find(name), std::string::npos) << glb.error;
  }
  // The control case: it shows that the failures above come from the damage and not from copying
  // the file.
  EXPECT_TRUE(LoadGlb(Write("Whole.glb", whole)).ok) << "the untouched copy must still load";
}

TEST(ContentFiles, ImageSizesAreReadFromPngAndJpegHeaders) {
  const unsigned char png[] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13,
                               'I',  'H', 'D', 'R', 0,  0,  2,  0,  0, 0, 1, 0};
  // The width bytes 0, 0, 2, 0 give 2 * 256 = 512, and the height bytes 0, 0, 1, 0 give 256.
  EXPECT_EQ(ImageSize(png, sizeof png), (std::array<int, 2>{512, 256}));
  const unsigned char jpg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4,   0, 0, 0xFF, 0xC0, 0,
                               11,   8,    0,    64,   0, 128, 3, 0, 0,    0};
  // The first segment, of length 4, must be skipped to reach the frame header at byte 8. Height 64
  // is then read from bytes 13 and 14, and width 128 from bytes 15 and 16.
  EXPECT_EQ(ImageSize(jpg, sizeof jpg), (std::array<int, 2>{128, 64}));
  const unsigned char junk[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  EXPECT_FALSE(ImageSize(junk, sizeof junk));
}

TEST(NamingTable, LayersAndTagsAgreeWithTheLayerTable) {
  const auto layers = LoadJson("layers.json")["layers"];
  std::set<int> numbers;
  for (const auto& [name, number] : layers.items()) {
    // The insert reports false when the number is already in the set, which is how two layers
    // sharing a number are found.
    EXPECT_TRUE(numbers.insert(number.get<int>()).second) << "layer number " << number << " used twice";
    EXPECT_LT(number.get<int>(), 32);
  }
  EXPECT_EQ(layers["Default"], 0);
  EXPECT_EQ(layers["Ignore Raycast"], 2);
  const auto naming = LoadJson("naming.json");
  // These sections refer to layers by name, so a name absent from layers.json would point at
  // nothing.
  for (const auto& name : {naming["car"]["layer"], naming["map"]["waterSurfaceLayer"],
                           naming["map"]["tieLayer"], naming["character"]["layer"]})
    EXPECT_TRUE(layers.contains(name.get<std::string>())) << name;
  const auto tags = naming["tags"];
  for (const char* tag : {"Water", "ColliderCar"})
    EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << tag;
}

TEST(NamingTable, CalipersComeInTheirOwnOrderAndWheelsInTheirs) {
  const auto car = LoadJson("naming.json")["car"];
  // JSON arrays compare in order, so a reordered list fails too. Wheels run front to rear and
  // calipers rear to front: index 0 is Wheel_FL in one and Caliper_RL in the other, so one index
  // must not be used for both lists.
  EXPECT_EQ(car["wheels"], nlohmann::json({"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}));
  EXPECT_EQ(car["calipers"], nlohmann::json({"Caliper_RL", "Caliper_RR", "Caliper_FL", "Caliper_FR"}));
  EXPECT_EQ(car["paintParts"],
            nlohmann::json({"Body", "Doors", "Hood", "Roof", "Trunk", "BumperFront", "BumperBack"}));
  EXPECT_EQ(car["textPlaces"].size(), 7u);
  EXPECT_EQ(car["rimStyleCount"], 21);
}

TEST(ContentFiles, TireAndBrakeTextureSetsAreComplete) {
  const auto tex = LoadJson("naming.json")["car"]["textures"];
  for (const auto& [key, countKey] :
       {std::pair<const char*, const char*>{"tires", "tireCount"}, {"brakes", "brakeCount"}}) {
    // Files are numbered from 0 to the count minus one, so raising a count in the table requires
    // adding the matching file.
    for (int i = 0; i < tex[countKey].get<int>(); ++i) {
      std::string rel = tex[key];
      // The number goes in without padding, unlike in Pattern: index 3 becomes "3", not "03".
      rel.replace(rel.find("{i}"), 3, std::to_string(i));
      const auto path = ContentDir() / rel;
      std::ifstream in(path, std::ios::binary);
      // Fatal, because the size check below needs the file's bytes.
      ASSERT_TRUE(in) << path;
      const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
      const auto wh = ImageSize(bytes.data(), bytes.size());
      ASSERT_TRUE(wh) << path;
      EXPECT_LE((*wh)[0], tex["maxSize"].get<int>());
    }
  }
}

TEST(ContentFiles, CommittedContentStaysSmall) {
  uintmax_t total = 0;
  for (const char* dir : {"models", "sprites"})
    for (const auto& f : std::filesystem::recursive_directory_iterator(ContentDir() / dir))
      if (f.is_regular_file()) total += f.file_size();
  // Both folders share one limit of 12 * 1024 * 1024 = 12,582,912 bytes, and the total must stay
  // below it.
  EXPECT_LT(total, uintmax_t(12) * 1024 * 1024)
      << "content/models + content/sprites hold " << total << " bytes";
}

}  // namespace
}  // namespace content_test
