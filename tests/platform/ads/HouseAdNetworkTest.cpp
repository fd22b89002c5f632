/*
 * Runs interstitial, rewarded and banner ads from a house ad network in a headless world and
 * checks what they report, then checks the parsing of creative lists. A typical test builds the
 * network from creatives, creates an ad for a unit, attaches listeners, calls LoadAd, steps the
 * world and calls Show. The step matters, because a load reports its result on a later frame.
 * Full-screen ads hold the time scale and the back key until they close. The network reaches back
 * into the fixture through callbacks, which decide whether a text exists and record the actions
 * run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseAdView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/HeadlessWorld.h"

namespace platform::ads {
namespace {

// Pictures are read from the source tree's content folder, so renaming or removing a shipped
// picture used here makes these tests fail.
const std::filesystem::path kContent = std::filesystem::path(TIDECROSS_SOURCE_DIR) / "content";

// The panel and the reward are filled in for every kind, so a test needs to name just what it
// varies. The struct is built directly and does not pass through ParseHouseCreatives.
HouseCreative Creative(std::string id, AdKind kind, std::string unit,
                       std::string picture = "sprites/Maps/Level1.jpg") {
  HouseCreative creative;
  creative.id = std::move(id);
  creative.kind = kind;
  creative.unit = std::move(unit);
  creative.picture = std::move(picture);
  creative.titleKey = "Title_Text";
  creative.bodyKey = "Body_Message";
  creative.panel = "GaragePanel";
  creative.rewardAmount = 50.0;
  creative.rewardType = "coins";
  return creative;
}

// Everything one ad reported, in order.
struct Reports {
  std::vector<std::string> events;
  // Works with any ad type that has these four events. The handlers capture this, so a Reports
  // object must stay in place for as long as the ad can still report.
  template <class Ad>
  void Listen(Ad& ad) {
    ad.OnAdLoaded.Add([this] { events.push_back("loaded"); });
    ad.OnAdFailedToLoad.Add([this](const std::string& m) { events.push_back("failed: " + m); });
    ad.OnAdOpening.Add([this] { events.push_back("opening"); });
    ad.OnAdClosed.Add([this] { events.push_back("closed"); });
  }
};

class HouseAdNetworkTest : public ::testing::Test {
 protected:
  // The 1280 by 720 screen fixes the numbers in the banner test, such as the centre at x = 640.
  // The Home scene is built by an empty function, so it adds no objects of its own.
  HouseAdNetworkTest() : world(platform::test::WorldOptions{.ui = true, .screenSize = {1280.0f, 720.0f}}) {
    SceneManager::AddToBuild("Home", [](Scene&) {});
    SceneManager::LoadScene("Home");
  }

  // The fixture owns the network, and another call replaces it. Both callbacks look at the
  // fixture's members when they run, so missingKey takes effect without rebuilding the settings.
  // Pausing is switched on here because the time scale tests depend on it.
  HouseAdNetwork& Network(std::vector<HouseCreative> creatives) {
    HouseAdSettings settings;
    settings.creatives = std::move(creatives);
    settings.contentFolder = kContent;
    settings.hasText = [this](const std::string& key) { return key != missingKey; };
    settings.onAction = [this](const HouseCreative& creative) { actions.push_back(creative.id); };
    network = std::make_unique<HouseAdNetwork>(std::move(settings));
    network->SetPauseAppDuringFullScreenAds(true);
    return *network;
  }
  // Time advances in steps of 0.1 s. Adding 0.5 before the cast rounds to the nearest step, so 2.5
  // s gives 25 steps even if the product lands slightly below a whole number.
  void Seconds(float seconds) { world.Step(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }
  // The key enters through the UI events, the same place where the game's onBack listeners are
  // attached, so a test can see whether the ad or the game received it.
  void Back() { Service<ui::UiSystem>().Events().KeyDown(ui::UiKey::Back); }

  // Members are destroyed in reverse order, so the network goes before the world whose services it
  // uses.
  platform::test::HeadlessWorld world;
  std::unique_ptr<HouseAdNetwork> network;
  // No creative made by Creative uses this key, so by default its title and body texts are found.
  std::string missingKey = "Missing_Text";
  std::vector<std::string> actions;
};

TEST_F(HouseAdNetworkTest, ALoadReportsOnALaterFrameNeverInsideTheCall) {
  auto ad = Network({Creative("maps", AdKind::Interstitial, "house/interstitial")})
                .CreateInterstitial("house/interstitial");
  Reports reports;
  reports.Listen(*ad);
  ad->LoadAd({});
  // Checked before the step: LoadAd has to return before a handler runs, so callers need not
  // expect events in the middle of their own call.
  EXPECT_TRUE(reports.events.empty());
  EXPECT_FALSE(ad->IsLoaded());
  world.Step();
  EXPECT_EQ(reports.events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ad->IsLoaded());
}

// The unit is the one requested. The creative itself stays under "house/interstitial", so asking
// for another unit leaves nothing to pick.
struct DamageCase {
  const char* name;
  std::string picture;
  std::string missingKey;
  std::string unit;
  std::string message;
};

class DamagedCreative : public HouseAdNetworkTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedCreative, FailsToLoadWithItsMessage) {
  const DamageCase& c = GetParam();
  // Set before the network exists, so the text check sees it whenever it runs.
  missingKey = c.missingKey;
  auto ad = Network({Creative("broken", AdKind::Interstitial, "house/interstitial", c.picture)})
                .CreateInterstitial(c.unit);
  Reports reports;
  reports.Listen(*ad);
  ad->LoadAd({});
  world.Step();
  EXPECT_EQ(reports.events, std::vector<std::string>{"failed: " + c.message});
  EXPECT_FALSE(ad->IsLoaded());
  ad->Show();
  EXPECT_EQ(reports.events.size(), 1u) << "nothing shows after a failed load";
}

// The first two cases separate a file that cannot be read from one that reads but is no picture.
// The unit case names no creative in its message, since none was chosen.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCreative,
    ::testing::Values(DamageCase{"picture", "sprites/Nope.png", "", "house/interstitial",
                                 "house ad \"broken\": cannot read sprites/Nope.png"},
                      DamageCase{"not a picture", "links.json", "", "house/interstitial",
                                 "house ad \"broken\": links.json is not a picture"},
                      DamageCase{"title", "sprites/Maps/Level1.jpg", "Title_Text", "house/interstitial",
                                 "house ad \"broken\": no text for \"Title_Text\""},
                      DamageCase{"body", "sprites/Maps/Level1.jpg", "Body_Message", "house/interstitial",
                                 "house ad \"broken\": no text for \"Body_Message\""},
                      DamageCase{"unit", "sprites/Maps/Level1.jpg", "", "house/other",
                                 "no house ad for unit \"house/other\""}));

TEST_F(HouseAdNetworkTest, AUnitRotatesThroughItsCreativesAndSkipsPastADamagedOne) {
  auto ad =
      Network({Creative("a", AdKind::Interstitial, "u"), Creative("b", AdKind::Interstitial, "u", "nope.png"),
               Creative("c", AdKind::Banner, "u")})
          .CreateInterstitial("u");
  Reports reports;
  reports.Listen(*ad);
  // The loads take turns. The damaged "b" uses up the second turn and reports its failure instead
  // of being replaced on the spot, and the third load moves on and succeeds. "c" shares the unit
  // but is a banner.
  for (int load = 0; load < 3; ++load) {
    ad->LoadAd({});
    world.Step();
  }
  EXPECT_EQ(reports.events,
            (std::vector<std::string>{"loaded", "failed: house ad \"b\": cannot read nope.png", "loaded"}));
}

TEST_F(HouseAdNetworkTest, InterstitialClosesAfterItsDelayAndHoldsTheTimeScale) {
  auto ad = Network({Creative("maps", AdKind::Interstitial, "i")}).CreateInterstitial("i");
  Reports reports;
  reports.Listen(*ad);
  int backsSeen = 0;
  GameObject* listener = GameObject::Create("Listener");
  Service<ui::UiSystem>().Events().onBack.Add(*listener, [&] { ++backsSeen; });
  ad->LoadAd({});
  world.Step();
  // A value other than 1 shows that closing brings back the earlier scale and does not just reset
  // it to normal speed.
  Time::TimeScale(0.7f);
  ad->Show();
  EXPECT_EQ(reports.events.back(), "opening");
  EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is spent";
  // The ad's delay must run on while the time scale is 0. Back is refused at 2.5 s and accepted at
  // 3.5 s, so the delay ends between the two.
  Seconds(2.5f);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  Back();
  EXPECT_EQ(reports.events.back(), "opening") << "not closable yet";
  EXPECT_EQ(backsSeen, 0) << "the game beneath never sees the back key";
  Seconds(1.0f);
  Back();
  EXPECT_EQ(reports.events.back(), "closed");
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
  world.Step();
  Back();
  // Back was pressed three times. The first was refused, the second closed the ad, and neither
  // reached the game, so the count is 1 and not 2.
  EXPECT_EQ(backsSeen, 1) << "after the ad the back key reaches the game again";
}

TEST_F(HouseAdNetworkTest, AGamePausedBeforeTheAdStaysPaused) {
  auto ad = Network({Creative("maps", AdKind::Interstitial, "i")}).CreateInterstitial("i");
  ad->LoadAd({});
  world.Step();
  // The ad sets the same value, 0, so closing has to restore the saved scale and must not assume
  // that the game was running.
  Time::TimeScale(0.0f);
  ad->Show();
  Seconds(4.0f);
  Back();
  EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(HouseAdNetworkTest, RewardedEarnsAfterItsDurationAndNotWhenClosedEarly) {
  auto& net = Network({Creative("coins", AdKind::Rewarded, "r")});
  // Both rounds use one network with a single creative, so the second round also shows that the
  // creative can be loaded again.
  for (const bool watch : {true, false}) {
    auto ad = net.CreateRewarded("r");
    std::vector<Reward> rewards;
    bool closed = false;
    ad->OnUserEarnedReward.Add([&](const Reward& reward) { rewards.push_back(reward); });
    ad->OnAdClosed.Add([&] { closed = true; });
    ad->LoadAd({});
    world.Step();
    ad->Show();
    // No reward may arrive by 9.5 s, and one must be there after 10.5 s. At 4 s the ad can already
    // be closed, so the early round really ends without a reward.
    Seconds(watch ? 9.5f : 4.0f);
    EXPECT_TRUE(rewards.empty());
    if (watch) Seconds(1.0f);
    Back();
    EXPECT_TRUE(closed);
    // Must be an ASSERT, since the lines below read rewards[0].
    ASSERT_EQ(rewards.size(), watch ? 1u : 0u);
    if (watch) {
      EXPECT_EQ(rewards[0].amount, 50.0);
      EXPECT_EQ(rewards[0].type, "coins");
    }
  }
}

TEST_F(HouseAdNetworkTest, RewardedWithNothingLoadedFailsToShow) {
  auto ad = Network({Creative("coins", AdKind::Rewarded, "r")}).CreateRewarded("r");
  std::vector<std::string> failures;
  ad->OnAdFailedToShow.Add([&](const std::string& message) { failures.push_back(message); });
  // Nothing was loaded, and the failure is expected within the call, with no step after it.
  ad->Show();
  EXPECT_EQ(failures, std::vector<std::string>{"no ad is loaded"});
}

TEST_F(HouseAdNetworkTest, TheBannerSitsAtTheTopOfTheSafeAreaAndItsTapRunsTheAction) {
  // The second inset is the top one. With 60 there, the banner's upper edge is expected at y = 60,
  // counted down from the top of the screen.
  Service<ui::UiSystem>().SafeAreaInsets({0.0f, 60.0f, 0.0f, 0.0f});
  auto banner =
      Network({Creative("strip", AdKind::Banner, "b")}).CreateBanner("b", AdSize::Banner(), AdPosition::Top);
  bool opened = false;
  banner->OnAdOpening.Add([&] { opened = true; });
  banner->LoadAd({});
  // Hidden while the load is still pending: the load that completes in the next step must not
  // bring the banner up by itself.
  banner->Hide();
  world.Step();
  EXPECT_FALSE(banner->IsShowing());
  banner->Show();
  world.Step(2);
  ASSERT_TRUE(banner->IsShowing());
  GameObject* strip = nullptr;
  // The banner lives in the keep-alive scene, not in Home, so its object is searched for by name
  // under the roots there.
  for (GameObject* root : SceneManager::KeepAliveScene().RootObjects())
    if (Transform* found = root->transform().FindDeep("Banner")) strip = &found->gameObject();
  ASSERT_NE(strip, nullptr);
  const ui::Rect rect = strip->GetComponent<ui::RectTransform>()->ScreenRect();
  EXPECT_NEAR(rect.min.y, 60.0f, 1.0f) << "just under the notch";
  EXPECT_NEAR(rect.Center().x, 640.0f, 1.0f);
  // Just the ratio, 320 / 50 = 6.4, is compared, because the size on screen may be scaled.
  EXPECT_NEAR(rect.size.x / rect.size.y, 320.0f / 50.0f, 0.05f) << "standard banner proportions";
  // Down and up at the same point make a tap. It has to raise the opening event and also pass the
  // creative to onAction.
  Service<ui::UiSystem>().Events().PointerDown(0, rect.Center());
  Service<ui::UiSystem>().Events().PointerUp(0, rect.Center());
  EXPECT_TRUE(opened);
  EXPECT_EQ(actions, std::vector<std::string>{"strip"});
  banner->Destroy();
}

TEST(HouseCreativesTest, DamagedEntriesAreRefusedWithTheirField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Creatives are counted from 0 in these messages. The "popup" entry lacks other fields too, so
  // the kind has to be checked before them. A negative reward amount is refused with the same
  // message as a missing reward.
  const Case cases[] = {
      {"[]", "not a JSON object with a \"creatives\" list"},
      {R"({"creatives":[{"id":"a","kind":"popup"}]})", "creative 0 (\"a\"): kind must be"},
      {R"({"creatives":[{"id":"a","kind":"banner","unit":"u","title":"T","body":"B","panel":"P"}]})",
       "\"picture\" is missing"},
      {R"({"creatives":[{"id":"a","kind":"banner","unit":"u","picture":"p","title":"T","body":"B"}]})",
       "exactly one of \"link\" and \"panel\""},
      {R"({"creatives":[{"id":"a","kind":"rewarded","unit":"u","picture":"p","title":"T","body":"B","panel":"P"}]})",
       "needs a reward"},
      {R"({"creatives":[{"id":"a","kind":"rewarded","unit":"u","picture":"p","title":"T","body":"B","panel":"P",
           "reward":{"amount":-1,"type":"coins"}}]})",
       "needs a reward"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseHouseCreatives(c.text);
    ASSERT_FALSE(parsed) << c.text;
    EXPECT_NE(parsed.Error().find(c.error), std::string::npos) << parsed.Error();
  }
}

TEST(HouseCreativesTest, TheShippedCreativesParseAndCoverEveryKind) {
  const std::vector<HouseCreative> creatives =
      HouseAdNetwork::LoadCreatives(kContent / "ads" / "house_ads.json");
  bool kinds[3] = {false, false, false};
  for (const HouseCreative& creative : creatives) {
    // The kind is used as an index, so its values must stay within 0 to 2. A further kind needs a
    // larger array and another term in the final check.
    kinds[static_cast<int>(creative.kind)] = true;
    EXPECT_TRUE(std::filesystem::exists(kContent / creative.picture)) << creative.picture;
  }
  EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2]);
}

}  // namespace
}  // namespace platform::ads
