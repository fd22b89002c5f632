// Links and installed apps on the desktop, against temporary XDG data folders and a stand-in
// for the programs that would be started.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/links/DesktopLinks.h"
#include "platform/links/Spawn.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// The flag is both the expected return value and whether the opener may be called at all.
struct LinkCase {
  const char* url;
  bool opens;
};

class OpenLinkTest : public ::testing::TestWithParam<LinkCase> {
 protected:
  // The opener is set through a static call and holds this, so it stays in place beyond the call
  // and must not outlive the fixture. It reports success each time, which means a false from
  // OpenLink is a refusal and not a failed start.
  OpenLinkTest() {
    Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // Replaces the opener with an empty one; otherwise the stored lambda would point at a destroyed
  // fixture.
  ~OpenLinkTest() override { Application::SetUrlOpener({}); }

  DesktopLinks links{{}};
  std::vector<std::string> opened;
};

TEST_P(OpenLinkTest, OpensWebAndMailAddressesOnlyAndNeverStartsTheOpenerForOthers) {
  const LinkCase& c = GetParam();
  EXPECT_EQ(links.OpenLink(c.url), c.opens) << c.url;
  EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
}

// The scheme decides first, whatever its case, but an accepted scheme is not enough: a space or a
// line break later in the address still refuses it. An address without a scheme is refused too,
// and so is text with a leading dash, which a command-line opener could take for an option.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenLinkTest,
    ::testing::Values(LinkCase{"https://example.org/tidecross", true}, LinkCase{"http://example.org/", true},
                      LinkCase{"HTTPS://EXAMPLE.ORG/", true}, LinkCase{"mailto:team@example.org", true},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"-x", false}, LinkCase{"--help", false},
                      LinkCase{"https://example.org/a b", false},
                      LinkCase{"https://example.org/\n--x", false}, LinkCase{"example.org", false},
                      LinkCase{"", false}));

// Two data folders as XDG_DATA_HOME and one of XDG_DATA_DIRS would give them.
class InstalledAppsTest : public ::testing::Test {
 protected:
  // The members, links among them, are initialised before this body runs, so the entries are
  // written after DesktopLinks was built. The tests therefore depend on entries being looked up
  // later than construction.
  InstalledAppsTest() {
    Entry(home, "com.example.Chat", "[Desktop Entry]\nType=Application\nExec=chat --new-window %U\n");
    Entry(system, "org.example.Maps", "[Desktop Entry]\nType=Application\nExec=/opt/maps/bin/maps\n");
    Entry(system, "org.example.Broken", "[Desktop Entry]\nType=Application\nExec=maps; reboot\n");
    Entry(system, "org.example.Hidden", "[Desktop Entry]\nType=Application\nHidden=true\nExec=hidden\n");
    // A folder with an entry's file name, so finding the path is not enough to count as installed.
    fs::create_directories(system / "applications" / "org.example.Folder.desktop");
    // A file a path-changing id would reach from the applications folder.
    std::ofstream(home / "evil.desktop") << "[Desktop Entry]\nType=Application\nExec=evil\n";
  }

  // Writes the entry where its id leads: the id plus .desktop, in the applications folder. The
  // stream is a temporary, closed at the end of the statement, so the text is in the file before
  // the next step.
  static void Entry(const fs::path& dataFolder, const std::string& id, const std::string& text) {
    fs::create_directories(dataFolder / "applications");
    std::ofstream(dataFolder / "applications" / (id + ".desktop")) << text;
  }

  // The declaration order matters: home and system are built from folder, and links is built from
  // both.
  TempFolder folder;
  fs::path home = folder / "home-data";
  fs::path system = folder / "system-data";
  std::vector<Args> started;
  bool spawnWorks = true;
  // The third data folder is never created, so each lookup that gets that far has to cope with a
  // missing folder.
  DesktopLinks links{{.ownAppId = "com.tidecross.game",
                      .dataFolders = {home, system, folder / "missing"},
                      .spawner = [this](const Args& argv) {
                        // Nothing is really started. The arguments are recorded, and spawnWorks is
                        // read at the moment of the call, so a test can switch to failing starts
                        // halfway through.
                        started.push_back(argv);
                        return spawnWorks;
                      }}};
};

TEST_F(InstalledAppsTest, AnAppIsInstalledWhenItsEntryIsInADataFolderOrItIsThisGame) {
  // No entry file exists for this id; it counts as installed because it equals ownAppId.
  EXPECT_TRUE(links.IsAppInstalled("com.tidecross.game"));
  EXPECT_TRUE(links.IsAppInstalled("com.example.Chat"));
  EXPECT_TRUE(links.IsAppInstalled("org.example.Maps"));
  EXPECT_FALSE(links.IsAppInstalled("com.example.chat"));  // ids are case-sensitive
  EXPECT_FALSE(links.IsAppInstalled("com.example.Missing"));
  EXPECT_FALSE(links.IsAppInstalled("org.example.Folder"));  // a folder is no entry
  // The id is not a file name: with the suffix already on it, the lookup is for
  // com.example.Chat.desktop.desktop.
  EXPECT_FALSE(links.IsAppInstalled("com.example.Chat.desktop"));
}

TEST_F(InstalledAppsTest, AHostileIdIsNeverInstalledAndNeverReadsOutsideTheApplicationsFolders) {
  // Several of these would lead to real files. From home-data/applications, ../evil reaches
  // evil.desktop and the second id reaches the Maps entry, so only the check of the id itself
  // keeps them out. The list holds std::string so that the embedded NUL survives: com.example.Chat
  // is 16 characters, and the NUL and the x make 18. As a C string it would end at the valid id.
  for (const std::string& id : std::vector<std::string>{
           "../evil", "../../system-data/applications/org.example.Maps", "com.example/../../evil", "..", ".",
           ".evil", "evil.", "com..evil", "-evil", "com.example.Chat\n", "com.example.Chat/", "com example",
           "com.exämple.Chat", "", std::string(256, 'a'), std::string("com.example.Chat\0x", 18)}) {
    EXPECT_FALSE(DesktopLinks::IsWellFormedAppId(id)) << id;
    EXPECT_FALSE(links.IsAppInstalled(id)) << id;
    EXPECT_FALSE(links.LaunchApp(id)) << id;
  }
  EXPECT_TRUE(started.empty());
  // 255 characters is the longest id accepted; the loop above covers 256. Underscores, digits and
  // dashes are fine inside an id.
  EXPECT_TRUE(DesktopLinks::IsWellFormedAppId(std::string(255, 'a')));
  EXPECT_TRUE(DesktopLinks::IsWellFormedAppId("org.example.My_App-2"));
}

TEST_F(InstalledAppsTest, LaunchStartsTheEntrysCommandWithoutFieldCodes) {
  EXPECT_TRUE(links.LaunchApp("com.example.Chat"));
  EXPECT_TRUE(links.LaunchApp("org.example.Maps"));
  // The Chat entry comes from the first data folder and the Maps entry from the second. %U is gone
  // instead of being passed on as an argument.
  EXPECT_EQ(started, (std::vector<Args>{{"chat", "--new-window"}, {"/opt/maps/bin/maps"}}));
}

TEST_F(InstalledAppsTest, LaunchRefusesWhatItCannotStartSafelyAndReportsAFailedStart) {
  // Each id fails at another point: no entry file, an Exec that SplitExec's rules refuse for its
  // semicolon, and an entry marked Hidden. In none of these cases may the spawner be reached.
  EXPECT_FALSE(links.LaunchApp("com.example.Missing"));
  EXPECT_FALSE(links.LaunchApp("org.example.Broken"));
  EXPECT_FALSE(links.LaunchApp("org.example.Hidden"));
  EXPECT_FALSE(links.LaunchApp("com.tidecross.game"));  // this game has no entry to start here
  EXPECT_TRUE(started.empty());
  spawnWorks = false;
  EXPECT_FALSE(links.LaunchApp("com.example.Chat"));
  // The spawner was asked once, and its false became LaunchApp's result. A failed start is not
  // tried again.
  EXPECT_EQ(started.size(), 1u);
}

TEST(XdgDataFoldersTest, FollowTheVariablesThenTheirDefaults) {
  using Folders = std::vector<fs::path>;
  EXPECT_EQ(DesktopLinks::DataFolders("", "", "/home/p"),
            (Folders{"/home/p/.local/share", "/usr/local/share", "/usr/share"}));
  EXPECT_EQ(DesktopLinks::DataFolders("/x/data", "/a:/b", "/home/p"), (Folders{"/x/data", "/a", "/b"}));
  // Relative entries are ignored, as if they were not there.
  EXPECT_EQ(DesktopLinks::DataFolders("data", "rel::/b:", "/home/p"),
            (Folders{"/home/p/.local/share", "/b"}));
  // The lone colon yields only empty entries, so the list counts as unset and the system defaults
  // apply. With no home folder either, there is nothing to build a user folder from, and it is
  // left out.
  EXPECT_EQ(DesktopLinks::DataFolders("", ":", ""), (Folders{"/usr/local/share", "/usr/share"}));
}

TEST(SpawnTest, NothingToStartOrAMissingProgramIsAFailedStart) {
  EXPECT_FALSE(SpawnDetached({}));
  EXPECT_FALSE(SpawnDetached({""}));
  // A program that cannot be run has to show in the return value, since that is all the caller has
  // to tell a failed start from a good one.
  EXPECT_FALSE(SpawnDetached({"/nonexistent/tidecross-test-program", "--x"}));
}

}  // namespace
}  // namespace platform
