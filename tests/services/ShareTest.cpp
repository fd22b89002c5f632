// The three share buttons over the desktop share facility, with temporary data and pictures
// folders, a recording clipboard and links, and a folder opener that only counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/share/DesktopShare.h"
#include "platform/storage/Storage.h"
#include "platform/ui/UiFactory.h"
#include "services/links/GameLinks.h"
#include "services/share/NativeAndroidTextShare.h"
#include "services/share/NativeScreenshotShare.h"
#include "services/share/ShareImageCanvas.h"
#include "support/HeadlessWorld.h"
#include "support/RecordingClipboard.h"
#include "support/RecordingLinks.h"
#include "support/TempFolder.h"

namespace TeamplateGame::test {
namespace {

namespace fs = std::filesystem;
using platform::test::HeadlessWorld;
using platform::test::WorldOptions;

// The directory is opened with an error code, so a missing folder gives an empty list instead of
// an exception. Subfolders are not searched, the extension must match exactly, and the order is
// whatever the file system gives.
std::vector<fs::path> Files(const fs::path& folder, const std::string& extension = ".png") {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored))
    if (entry.path().extension() == extension) files.push_back(entry.path());
  return files;
}

// Sets up what the share tests have in common: a 64 by 48 screen filled with red, one button on
// it, and raw pointers to the recorders the engine owns. Each test adds the share component it
// needs to the button, presses it, steps frames and then checks both folders, the clipboard and
// the counters.
class ShareTest : public ::testing::Test {
 protected:
  explicit ShareTest(bool renderer = true)
      : world(WorldOptions{.ui = true,
                           .renderer = renderer,
                           .screenSize = {64.0f, 48.0f},
                           .width = 64,
                           .height = 48,
                           .dataDir = data.Path().string()}) {
    // The raw pointer is taken before the move, because ownership passes to the engine here. It
    // may be used only while the engine keeps the service.
    auto clipboardOwned = std::make_unique<platform::test::RecordingClipboard>();
    clipboard = clipboardOwned.get();
    world.engine().Provide<platform::Clipboard>(std::move(clipboardOwned));
    auto linksOwned = std::make_unique<platform::test::RecordingLinks>();
    links = linksOwned.get();
    world.engine().Provide<platform::Links>(std::move(linksOwned));
    // Background work is called inline on the caller's thread, so what a test sees depends on the
    // frames it steps and not on thread timing. The folder opener reports success without opening
    // anything.
    world.engine().Provide<platform::Share>(std::make_unique<platform::DesktopShare>(
        platform::DesktopShareSettings{.picturesFolder = pictures.Path(),
                                       .showFolder =
                                           [this](const fs::path&) {
                                             ++foldersShown;
                                             return true;
                                           },
                                       .runInBackground = [](std::function<void()> work) { work(); }}));
    // This local hides the member of the same name for the rest of the constructor. The member
    // already points at the recorder by now.
    GameLinks links;
    // The two addresses differ so that a test can tell which of them went into a message: the
    // picture share is expected to carry the first, the challenge shares the second.
    links.OurGameLinkWeb = "https://tidecross.example/store";
    links.challengeLink = "https://tidecross.example/challenge";
    GameLinks::Use(links);
    // The scene's builder does nothing, so what is on screen comes from the lines below.
    platform::SceneManager::AddToBuild("Home", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Home");
    // A screen of one known colour, so the shared picture can be checked pixel by pixel.
    platform::ui::Canvas* canvas = platform::ui::UiFactory::CreateCanvas("Canvas");
    platform::ui::Image* fill = platform::ui::UiFactory::CreateObject(canvas->gameObject(), "Fill")
                                    ->AddComponent<platform::ui::Image>();
    fill->color = {1.0f, 0.0f, 0.0f, 1.0f};
    fill->gameObject().GetComponent<platform::ui::RectTransform>()->Stretch();
    button = platform::ui::UiFactory::CreateButton(canvas->gameObject(), "ShareButton", "Share");
  }

  // The folders must stay declared before the world. Members are built in this order, and the
  // world's options read the data folder's path; at the end the world goes first, while its
  // folders still exist.
  TempFolder data;
  TempFolder pictures;
  platform::LogCapture log;
  HeadlessWorld world;
  platform::test::RecordingClipboard* clipboard = nullptr;
  platform::test::RecordingLinks* links = nullptr;
  platform::ui::Button* button = nullptr;
  int foldersShown = 0;
};

// Presses 0 to 2 fall before any frame has run, presses 3 and 4 while the share is under way, so
// both kinds of repeat are covered.
TEST_F(ShareTest, FiveQuickPressesGiveOneShareWithTheButtonDisabledUntilItEnds) {
  auto* share = button->gameObject().AddComponent<ShareImageCanvas>();
  share->buttonShare = button;
  std::vector<platform::ShareResult> results;
  share->onShared.Add([&](const platform::ShareResult& result) { results.push_back(result); });
  for (int press = 0; press < 5; ++press) {
    share->ButtonShare();
    EXPECT_FALSE(button->Interactable()) << "press " << press;
    if (press == 2) {
      world.Step();  // the picture is written and handed over; the facility has not reported yet
      // Without this the last two presses might come after the share had ended, and would then
      // rightly start a second one.
      ASSERT_TRUE(share->isProcessing);
    }
  }
  ASSERT_TRUE(world.StepUntil([&] { return !share->isProcessing; }, 30));
  // The extra frames give a wrongly queued second share time to run, so that the counts below
  // would show it.
  world.Step(5);
  EXPECT_TRUE(button->Interactable());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok) << results[0].error;
  EXPECT_EQ(foldersShown, 1);
  EXPECT_EQ(Files(pictures.Path()).size(), 1u);
  EXPECT_LE(Files(data.Path()).size(), 1u) << "at most one dated picture in the data folder";
  // Comparing with a list of one checks the text and also that five presses wrote to the clipboard
  // once.
  EXPECT_EQ(clipboard->writes, std::vector<std::string>{share->shareMessage});
  EXPECT_NE(share->shareMessage.find("\nhttps://tidecross.example/store"), std::string::npos);
}

// No button is given to the component here, so the share must also work with buttonShare left
// unset.
TEST_F(ShareTest, TheSharedPictureIsTheFrameAtItsSize) {
  auto* share = button->gameObject().AddComponent<ShareImageCanvas>();
  world.Step();
  share->ButtonShare();
  ASSERT_TRUE(world.StepUntil([&] { return !share->isProcessing; }, 30));
  const std::vector<fs::path> saved = Files(pictures.Path());
  ASSERT_EQ(saved.size(), 1u);
  const auto bytes = platform::Storage::ReadFile(saved[0]);
  ASSERT_TRUE(bytes);
  platform::FrameImage picture;
  ASSERT_TRUE(platform::FrameImage::DecodePNG(std::vector<uint8_t>(bytes->begin(), bytes->end()), picture));
  EXPECT_EQ(picture.width, 64);
  EXPECT_EQ(picture.height, 48);
  // The points lie near opposite corners of the 64 by 48 picture, where columns end at 63 and rows
  // at 47. Both should be red, so the check holds whichever row is stored first. The limits of 240
  // and 15 leave room for small colour differences.
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{60, 44}}) {  // corners clear of the button
    const uint8_t* rgb = picture.Pixel(x, y);
    EXPECT_GT(rgb[0], 240) << x << "," << y;
    EXPECT_LT(rgb[1], 15) << x << "," << y;
  }
  EXPECT_TRUE(Files(data.Path()).empty()) << "the dated picture goes once its share has ended";
}

// The test subscribes nothing to onClick, so the component has to do it. As shareButton is set
// only after AddComponent returns, the frame stepped before the first press is its chance.
TEST_F(ShareTest, TheChallengeScreenshotKeepsItsNameAndTexts) {
  auto* share = button->gameObject().AddComponent<NativeScreenshotShare>();
  share->shareButton = button;
  world.Step();
  button->onClick.Invoke();
  button->onClick.Invoke();  // a second press while the first runs adds nothing
  ASSERT_TRUE(world.StepUntil([&] { return !share->isProcessing; }, 30));
  // Unlike the dated picture, this one must still be in the data folder after its share has ended.
  EXPECT_TRUE(fs::exists(data.Path() / "tumblestack_highscore.png"));
  EXPECT_EQ(
      share->shareMessage,
      "I challenge you to beat my high score in Tumblestack. . Get the Tumblestack app from the link below. "
      "\nCheers\n\nhttps://tidecross.example/challenge");
  EXPECT_EQ(share->shareSubject, "I challenge you to beat my high score in Tumblestack");
  EXPECT_EQ(foldersShown, 1);
  EXPECT_EQ(clipboard->writes, std::vector<std::string>{share->shareMessage});
}

TEST_F(ShareTest, TheTextShareNeedsItsAppInstalled) {
  auto* share = button->gameObject().AddComponent<NativeAndroidTextShare>();
  share->shareButton = button;
  world.Step();
  button->onClick.Invoke();
  // A few frames pass so that a launch delayed past the press would be caught too.
  world.Step(3);
  EXPECT_FALSE(share->isProcessing);
  EXPECT_TRUE(links->launched.empty()) << "not installed: nothing happens";
  EXPECT_TRUE(clipboard->writes.empty());

  // The same component is pressed again, so it must look for the app on each press and not
  // remember the first answer.
  links->installed = {"com.whatsapp"};
  button->onClick.Invoke();
  EXPECT_TRUE(share->isProcessing);
  ASSERT_TRUE(world.StepUntil([&] { return !share->isProcessing; }, 30));
  EXPECT_EQ(links->launched, std::vector<std::string>{"com.whatsapp"});
  // A single entry also proves that the earlier press, without the app, wrote nothing.
  EXPECT_EQ(clipboard->writes,
            std::vector<std::string>{
                "I challenge you to beat my high score in Tumblestack. Get the Tumblestack app "
                "from the link below. \nCheers\n\nhttps://tidecross.example/challenge"});
}

TEST_F(ShareTest, AFailedWriteSharesNothing) {
  auto* share = button->gameObject().AddComponent<ShareImageCanvas>();
  share->buttonShare = button;
  std::vector<platform::ShareResult> results;
  share->onShared.Add([&](const platform::ShareResult& result) { results.push_back(result); });
  world.Step();
  // The folder goes after the setup and just before the press, so the write is the step that
  // fails.
  fs::remove_all(data.Path());  // the data folder is gone: the picture cannot be written
  share->ButtonShare();
  ASSERT_TRUE(world.StepUntil([&] { return !share->isProcessing; }, 30));
  // A failure is reported through onShared too, exactly once, and must still end the processing
  // and give the button back.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].ok);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "nothing shared: could not write"));
  EXPECT_EQ(foldersShown, 0);
  EXPECT_TRUE(Files(pictures.Path()).empty());
  EXPECT_TRUE(button->Interactable());
}

// TEST_F builds its fixture without arguments, so turning the renderer off takes a class of its
// own.
class ShareWithoutRenderer : public ShareTest {
 protected:
  ShareWithoutRenderer() : ShareTest(false) {}
};

TEST_F(ShareWithoutRenderer, NothingIsSharedAndTheButtonComesBack) {
  auto* share = button->gameObject().AddComponent<ShareImageCanvas>();
  share->buttonShare = button;
  std::vector<platform::ShareResult> results;
  share->onShared.Add([&](const platform::ShareResult& result) { results.push_back(result); });
  share->ButtonShare();
  // A fixed number of frames is enough, as there is no picture to wait for; the share must have
  // given up by then.
  world.Step(3);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].ok);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "nothing shared: no renderer"));
  EXPECT_TRUE(button->Interactable());
  EXPECT_FALSE(share->isProcessing);
  EXPECT_EQ(foldersShown, 0);
  EXPECT_TRUE(Files(pictures.Path()).empty());
  EXPECT_TRUE(Files(data.Path()).empty());
}

}  // namespace
}  // namespace TeamplateGame::test
