// tidecross --export-build / --import-build: a car customized in one data folder is rebuilt
// from its code in another; a refused code exits non-zero with its reason and writes nothing.
#include <gtest/gtest.h>

#include <regex>

#include "GameBinary.h"
#include "support/TempFolder.h"

namespace {

std::string DataDir(const TempFolder& folder) { return " --data-dir '" + folder.Path().string() + "'"; }

// The code a run printed: its one line made only of code characters.
std::string CodeIn(const std::string& output) {
  std::smatch m;
  return std::regex_search(output, m, std::regex(R"((?:^|\n)([A-Za-z0-9_-]{40,})\n)")) ? m[1].str() : "";
}

// The stored record of car `index` in a CarData text (records are objects in one array).
std::string Record(const std::string& carData, int index) {
  std::size_t at = carData.find("{\"RoomName\"");
  for (int i = 0; i < index && at != std::string::npos; ++i) at = carData.find("{\"RoomName\"", at + 1);
  if (at == std::string::npos) return "";
  return carData.substr(at, carData.find('}', carData.find("\"clutchThreshold\"", at)) - at + 1);
}

void Replace(std::string& text, std::size_t from, const std::string& what, const std::string& with) {
  const std::size_t at = text.find(what, from);
  ASSERT_NE(at, std::string::npos) << what;
  text.replace(at, what.size(), with);
}

TEST(BuildCodeToolTest, ACodeExportedInOneFolderRebuildsTheSameCarInAFreshOne) {
  TempFolder first, second;
  ASSERT_EQ(e2e::RunGame("--export-build 0" + DataDir(first)).status, 0);  // the defaults, saved
  // A customized third car, with a shaped Arabic roof text and a Latin door text.
  std::string stored = e2e::ReadFile(first / "CarData");
  const std::size_t third = stored.find(Record(stored, 2));
  Replace(stored, third, "\"roofText\":\"\"", "\"roofText\":\"ﺓﺭﺎﻴﺳ\"");
  Replace(stored, third, "\"leftDoorText\":\"\"", "\"leftDoorText\":\"Tide 7\"");
  Replace(stored, third, "\"mass\":1900", "\"mass\":2345");
  Replace(stored, third, "\"rimType\":0", "\"rimType\":12");
  {
    std::ofstream out(first / "CarData", std::ios::binary | std::ios::trunc);
    out << stored;
  }
  const e2e::RunResult exported = e2e::RunGame("--export-build 2" + DataDir(first));
  ASSERT_EQ(exported.status, 0) << exported.output;
  const std::string code = CodeIn(exported.output);
  ASSERT_FALSE(code.empty()) << exported.output;

  const e2e::RunResult imported = e2e::RunGame("--import-build '" + code + "'" + DataDir(second));
  ASSERT_EQ(imported.status, 0) << imported.output;
  EXPECT_NE(imported.output.find("Pickup: build applied to car 2"), std::string::npos) << imported.output;
  EXPECT_EQ(Record(e2e::ReadFile(second / "CarData"), 2), Record(stored, 2));
  EXPECT_EQ(CodeIn(e2e::RunGame("--export-build 2" + DataDir(second)).output), code);
}

TEST(BuildCodeToolTest, ARefusedCodeExitsWithItsReasonAndWritesNothing) {
  TempFolder fresh, kept;
  ASSERT_EQ(e2e::RunGame("--export-build 1" + DataDir(kept)).status, 0);
  const std::string before = e2e::ReadFile(kept / "CarData");
  const std::string code = CodeIn(e2e::RunGame("--export-build 1" + DataDir(kept)).output);
  ASSERT_FALSE(code.empty());
  const struct {
    std::string code;
    std::string reason;
  } cases[] = {
      {code.substr(0, code.size() / 2 / 4 * 4), "damaged or cut short"},
      {"not a code!", "does not belong in a code"},
      {"", "the build code is empty"},
  };
  for (const auto& c : cases) {
    for (const TempFolder* folder : {&fresh, &kept}) {
      const e2e::RunResult run = e2e::RunGame("--import-build '" + c.code + "'" + DataDir(*folder));
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_NE(run.output.find("tidecross --import-build: "), std::string::npos) << run.output;
      EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(fresh / "CarData"));
  EXPECT_EQ(e2e::ReadFile(kept / "CarData"), before);
  const e2e::RunResult missing = e2e::RunGame("--export-build 6" + DataDir(kept));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("there is no car 6 (the garage has cars 0 to 5)"), std::string::npos);
}

}  // namespace
