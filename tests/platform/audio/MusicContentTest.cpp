// The shipped scores are exactly what the composing script writes, and both playlists name real files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// Checks the music content in the source tree against the script that generates it and the
// playlists that refer to it. One test runs the script into a scratch directory and compares
// bytes; the other parses the playlist JSON and looks up each file. Both find their inputs through
// this root.
const std::filesystem::path kSource = TIDECROSS_SOURCE_DIR;

// Binary mode keeps the bytes untouched for comparison. A file that cannot be opened yields an
// empty string, not an error.
std::string Read(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(MusicContentTest, ComposeScriptReproducesTheCommittedScores) {
  const std::filesystem::path out = std::filesystem::path(TIDECROSS_TEST_BINARY_DIR) / "composed";
  // Clears earlier output, so a score the script no longer writes cannot pass by means of a stale
  // copy.
  std::filesystem::remove_all(out);
  const std::string command = "python3 '" + (kSource / "content/src/music/compose.py").string() +
                              "' --out '" + out.string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int scores = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "content/music")) {
    if (entry.path().extension() != ".mid") continue;
    ++scores;
    EXPECT_EQ(Read(out / entry.path().filename()), Read(entry.path()))
        << entry.path().filename() << " differs from a fresh run of compose.py: run it and commit the result";
  }
  // Without a minimum, a directory holding no scores would pass with nothing compared.
  EXPECT_GE(scores, 5);
}

TEST(MusicContentTest, PlaylistsNameScoresThatExist) {
  const auto playlists = nlohmann::json::parse(Read(kSource / "content/music/playlists.json"));
  for (const char* list : {"allMusic", "homeMusic"}) {
    ASSERT_TRUE(playlists.contains(list)) << list;
    EXPECT_FALSE(playlists[list].empty()) << list;
    for (const auto& track : playlists[list]) {
      EXPECT_FALSE(track.at("name").get<std::string>().empty());
      EXPECT_TRUE(std::filesystem::is_regular_file(kSource / "content" / track.at("file").get<std::string>()))
          << track.at("file");
    }
  }
  EXPECT_EQ(playlists["allMusic"].size(), 5u);
}

}  // namespace
