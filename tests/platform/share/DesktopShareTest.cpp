// Sharing into temporary folders, with stand-ins for the clipboard, the apps and the opener.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/share/DesktopShare.h"
#include "platform/storage/Storage.h"
#include "support/RecordingClipboard.h"
#include "support/RecordingLinks.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, since ofstream would fail without them, and replaces a file that
// is already there. Binary mode keeps the bytes as given, and the temporary stream is closed when
// the statement ends.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A file that cannot be read gives "(missing)", so a comparison fails with readable text.
std::string Read(const fs::path& file) { return Storage::ReadFile(file).ValueOr("(missing)"); }

// Runs a real DesktopShare on a temporary folder. A share goes through three stages, the call, the
// copy on a thread and the report in an engine step, and the fixture drives each by hand.
class DesktopShareTest : public ::testing::Test {
 protected:
  DesktopShareTest() {
    auto ownClipboard = std::make_unique<test::RecordingClipboard>();
    auto ownLinks = std::make_unique<test::RecordingLinks>();
    clipboard = ownClipboard.get();
    links = ownLinks.get();
    engine.Provide<Clipboard>(std::move(ownClipboard));
    engine.Provide<Links>(std::move(ownLinks));
  }

  // Shares and runs the frame that reports; the report never comes inside the call.
  ShareResult SharePicture(const PictureShare& picture) {
    share.SharePicture(picture, [this](const ShareResult& r) { results.push_back(r); });
    return Reported();
  }
  ShareResult ShareText(const TextShare& text) {
    share.ShareText(text, [this](const ShareResult& r) { results.push_back(r); });
    return Reported();
  }
  // Checks the order of a share: nothing reported when the call returns, nothing when the copy has
  // finished, then one report from the engine's steps. A text share starts no thread here, so the
  // loop has nothing to join.
  ShareResult Reported() {
    EXPECT_TRUE(results.empty()) << "reported inside the call";
    // Joining waits for the copy to finish. A std::thread destroyed unjoined ends the program, so
    // every test that starts copies has to join them.
    for (std::thread& copy : copies) copy.join();
    copies.clear();
    EXPECT_TRUE(results.empty()) << "reported off the main thread";
    engine.Step(1.0f / 60.0f);
    // The second step would bring out a report that is sent twice.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(results.size(), 1u) << "reported once";
    // EXPECT_EQ does not stop the test, so an empty list needs its own answer, as back() may not
    // be called on it.
    ShareResult last = results.empty() ? ShareResult{} : results.back();
    // Emptied so that the next share in the same test passes the first check above.
    results.clear();
    return last;
  }

  // Declared first because pictures and shot are built from it, and so also removed after the
  // members below.
  TempFolder folder;
  fs::path pictures = folder / "Pictures" / "Tidecross";
  fs::path shot = folder / "data" / "2027-01-02-161500.png";
  // The explicit length of 10 is needed: without it the string would end at the zero byte. With
  // the 5000 bytes after it the file has 5010, among them line ends and 0xff that a copy in text
  // mode could change.
  const std::string bytes = std::string("\x89PNG\r\n\x1a\n\0\xff", 10) + std::string(5000, '\x7f');
  Engine engine{EngineConfig{.clock = std::make_shared<ManualClock>()}};
  test::RecordingClipboard* clipboard = nullptr;
  test::RecordingLinks* links = nullptr;
  std::vector<fs::path> shownFolders;
  bool showWorks = true;
  // Each copy runs on a thread of its own, joined before the frame that reports it.
  std::vector<std::thread> copies;
  DesktopShare share{
      {.picturesFolder = pictures,
       .showFolder =
           [this](const fs::path& f) {
             // Recorded before the answer, so a test can see the attempt even when showWorks makes
             // it fail.
             shownFolders.push_back(f);
             return showWorks;
           },
       .runInBackground = [this](std::function<void()> work) { copies.emplace_back(std::move(work)); }}};
  std::vector<ShareResult> results;
};

TEST_F(DesktopShareTest, APictureIsCopiedItsMessageCopiedAndItsFolderShown) {
  Write(shot, bytes);
  const ShareResult result =
      SharePicture({.file = shot, .text = "Come and race!\nhttps://example.org/tidecross"});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.savedPath, pictures / "2027-01-02-161500.png");
  EXPECT_EQ(Read(result.savedPath), bytes);
  EXPECT_EQ(Read(shot), bytes) << "the source stays";
  EXPECT_EQ(clipboard->writes, (std::vector<std::string>{"Come and race!\nhttps://example.org/tidecross"}));
  EXPECT_TRUE(result.textCopied);
  EXPECT_EQ(shownFolders, (std::vector<fs::path>{pictures}));
  EXPECT_TRUE(result.shown);
  // No half-written file may be left beside the saved picture.
  EXPECT_FALSE(Storage::Exists(Storage::TempPathFor(result.savedPath)));
}

TEST_F(DesktopShareTest, AMissingPictureFailsWithAMessageAndTouchesNothing) {
  // The source was never written. The pictures folder must not appear either, so a missing source
  // has to be noticed before any folder is made.
  const ShareResult result = SharePicture({.file = folder / "data" / "gone.png", .text = "hi"});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("gone.png"), std::string::npos) << result.error;
  EXPECT_TRUE(result.savedPath.empty());
  EXPECT_FALSE(Storage::Exists(pictures));
  EXPECT_TRUE(clipboard->writes.empty());
  EXPECT_TRUE(shownFolders.empty());
}

TEST_F(DesktopShareTest, ANameInUseIsNeverOverwritten) {
  Write(pictures / "2027-01-02-161500.png", "the player's own picture");
  Write(shot, bytes);
  // The plain name is taken, so this share gets "-2" before the extension. The next finds both in
  // use and gets "-3".
  const ShareResult second = SharePicture({.file = shot});
  const ShareResult third = SharePicture({.file = shot});
  ASSERT_TRUE(second.ok && third.ok);
  EXPECT_EQ(second.savedPath, pictures / "2027-01-02-161500-2.png");
  EXPECT_EQ(third.savedPath, pictures / "2027-01-02-161500-3.png");
  EXPECT_EQ(Read(pictures / "2027-01-02-161500.png"), "the player's own picture");
  EXPECT_EQ(Read(second.savedPath), bytes);
  EXPECT_EQ(Read(third.savedPath), bytes);
  EXPECT_TRUE(clipboard->writes.empty()) << "no message, nothing copied";
}

TEST_F(DesktopShareTest, SharesRunningAtOnceNeverTakeTheSameName) {
  Write(shot, bytes);
  // Calls the share directly because the helper would join each copy before the next one starts.
  // Here four threads may be looking for a free name at the same time.
  for (int i = 0; i < 4; ++i)
    share.SharePicture({.file = shot}, [this](const ShareResult& r) { results.push_back(r); });
  for (std::thread& copy : copies) copy.join();
  copies.clear();
  // One step delivers all four reports. They arrive on this thread, so results needs no lock.
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(results.size(), 4u);
  // A set drops duplicates, so four entries mean four different names.
  std::set<fs::path> saved;
  for (const ShareResult& r : results) {
    EXPECT_TRUE(r.ok) << r.error;
    saved.insert(r.savedPath);
    EXPECT_EQ(Read(r.savedPath), bytes);
  }
  EXPECT_EQ(saved.size(), 4u);
  results.clear();
}

TEST_F(DesktopShareTest, APicturesFolderThatCannotBeMadeFailsAndShowsNothing) {
  // A plain file stands where the parent folder should be, so Pictures/Tidecross cannot be
  // created.
  Write(folder / "Pictures", "a file where the folder would go");
  Write(shot, bytes);
  const ShareResult result = SharePicture({.file = shot, .text = "hi"});
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(Read(folder / "Pictures"), "a file where the folder would go");
  EXPECT_TRUE(clipboard->writes.empty());
  EXPECT_TRUE(shownFolders.empty());
}

TEST_F(DesktopShareTest, ASavedPictureIsASuccessEvenWhenClipboardOrOpenerFailAndSaysSo) {
  Write(shot, bytes);
  clipboard->refuse = true;
  showWorks = false;
  // ok speaks only for the saved picture. The clipboard and the folder window have flags of their
  // own, so a caller can tell the player what is missing.
  const ShareResult result = SharePicture({.file = shot, .text = "hi"});
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(Read(result.savedPath), bytes);
  EXPECT_FALSE(result.textCopied);
  EXPECT_FALSE(result.shown);
}

TEST_F(DesktopShareTest, ATextGoesToTheClipboardAndItsAppStartsOnlyWhenInstalled) {
  const TextShare text{.appId = "com.example.Chat", .subject = "Race me", .text = "Beat my time!"};
  // The app is not installed yet. The share has to find that out before it writes, or the player
  // would lose what was on the clipboard for nothing.
  ShareResult result = ShareText(text);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(clipboard->writes.empty());
  EXPECT_TRUE(links->launched.empty());

  links->installed.insert("com.example.Chat");
  result = ShareText(text);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.textCopied && result.shown);
  // Only the text is copied, without the subject, and the refused first try has added nothing.
  EXPECT_EQ(clipboard->writes, (std::vector<std::string>{"Beat my time!"}));
  EXPECT_EQ(links->launched, (std::vector<std::string>{"com.example.Chat"}));

  // The app is installed but does not start. Unlike a saved picture, a text share then counts as
  // failed, and the error names the app.
  links->launchWorks = false;
  result = ShareText(text);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("com.example.Chat"), std::string::npos);
}

TEST(ShowFolderTest, OnlyAnExistingFolderIsOpenedAndByItsRealAbsolutePath) {
  TempFolder folder;
  // A name that begins with a dash could be read as an option by the program started. An absolute
  // path begins with a slash and cannot.
  fs::create_directories(folder / "-x" / "pics");
  fs::create_symlink(folder / "-x" / "pics", folder / "link");
  Write(folder / "picture.png", "png");
  // The temporary folder may itself lie behind a symbolic link, so the expected paths are resolved
  // as well.
  const fs::path real = fs::canonical(folder.Path());
  std::vector<std::vector<std::string>> started;
  // Records the arguments and starts nothing. The path is one argument of its own, with no shell
  // in between.
  const Spawner spawn = [&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  };
  EXPECT_TRUE(ShowFolder(folder / "-x" / "pics", spawn));
  EXPECT_TRUE(ShowFolder(folder / "link", spawn));
  // The detour through ".." has to be gone from the path that is passed on, which is plain "-x"
  // below the real folder.
  EXPECT_TRUE(ShowFolder(folder / "-x" / ".." / "-x", spawn));
  EXPECT_FALSE(ShowFolder(folder / "picture.png", spawn));
  EXPECT_FALSE(ShowFolder(folder / "missing", spawn));
  EXPECT_FALSE(ShowFolder("", spawn));
  const std::string pics = (real / "-x" / "pics").string();
  // Three entries for six calls: the file, the missing folder and the empty path never reach the
  // spawner.
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{
                         {"xdg-open", pics}, {"xdg-open", pics}, {"xdg-open", (real / "-x").string()}}));
}

struct PicturesCase {
  // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores.
  const char* name;
  std::optional<std::string> userDirs;  // the user-dirs.dirs file, if any
  const char* expected;                 // below the temporary home, or absolute
};

class PicturesFolderTest : public ::testing::TestWithParam<PicturesCase> {};

TEST_P(PicturesFolderTest, ComesFromTheUserDirsFileElseThePicturesFolderOfHome) {
  const PicturesCase& c = GetParam();
  TempFolder folder;
  const fs::path home = folder / "home";
  if (c.userDirs) Write(home / ".config" / "user-dirs.dirs", *c.userDirs);
  // Joining home with an absolute path gives that path alone, so "/srv/pics/Tidecross" is compared
  // as it stands, while the others land below home.
  EXPECT_EQ(DesktopShare::PicturesFolder({}, home / ".config", home, "Tidecross"), home / c.expected)
      << c.name;
}

// A value counts only if it is quoted, closed and either absolute or below $HOME. $HOME/ by itself
// means turned off, and such cases fall back to Pictures. In the escaped_quote case the file holds
// \" and the folder's name a plain quote. The longer XDG_PICTURES_DIRS must not pass for the
// variable itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, PicturesFolderTest,
    ::testing::Values(PicturesCase{"no_file", std::nullopt, "Pictures/Tidecross"},
                      PicturesCase{"below_home",
                                   "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                   "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                                   "Bilder/Tidecross"},
                      PicturesCase{"absolute", "XDG_PICTURES_DIR=\"/srv/pics\"\n", "/srv/pics/Tidecross"},
                      PicturesCase{"escaped_quote", "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n",
                                   "My \"Pics\"/Tidecross"},
                      PicturesCase{"turned_off", "XDG_PICTURES_DIR=\"$HOME/\"\n", "Pictures/Tidecross"},
                      PicturesCase{"commented", "# XDG_PICTURES_DIR=\"$HOME/Old\"\n", "Pictures/Tidecross"},
                      PicturesCase{"unterminated", "XDG_PICTURES_DIR=\"$HOME/Open\n", "Pictures/Tidecross"},
                      PicturesCase{"relative", "XDG_PICTURES_DIR=\"Pics\"\n", "Pictures/Tidecross"},
                      PicturesCase{"other_variable", "XDG_PICTURES_DIRS=\"$HOME/Wrong\"\n",
                                   "Pictures/Tidecross"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PicturesFolderOverrideTest, TheAppsOverrideWinsAsItIs) {
  // The override gets no "Tidecross" added, unlike the folder found without one.
  EXPECT_EQ(DesktopShare::PicturesFolder("/tmp/shots", "/nonexistent", "/home/p", "Tidecross"), "/tmp/shots");
  EXPECT_EQ(DesktopShare::PicturesFolder({}, "/nonexistent", "/home/p", "Tidecross"),
            "/home/p/Pictures/Tidecross");
}

}  // namespace
}  // namespace platform
