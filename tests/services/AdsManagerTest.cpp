/*
 * Drives AdsManager against a scripted ad network and checks when it requests ads, shows them,
 * ends rewarded requests and tries again after a failure. The fixture gives the network to the
 * engine before it creates the manager, and the first world step makes the manager request its
 * ads. From then on a test plays the network's part by calling Loaded, Failed, Earn or Close on
 * the current ad, and reads the outcome from the network's records, the manager's count or the
 * captured log. Waits run on engine time, so no test really sleeps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScriptedAdNetwork.h"
#include "platform/base/LogCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "services/ads/AdsManager.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame::test {
namespace {

class AdsManagerTest : public ::testing::Test {
 protected:
  // Passing false leaves the network pointer null, so tests built that way must not touch it.
  explicit AdsManagerTest(bool withNetwork = true) {
    if (withNetwork) {
      auto owned = std::make_unique<ScriptedAdNetwork>();
      // The address is taken before ownership moves to the engine; moving the unique_ptr does not
      // move the object, so the pointer stays good while the engine keeps it.
      network = owned.get();
      world.engine().Provide<ads::AdNetwork>(std::move(owned));
    }
    platform::SceneManager::AddToBuild("Home", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Home");
    manager = platform::GameObject::Create("GameManagers")->AddComponent<AdsManager>();
  }

  // One step is the manager's first frame. Before it there are no ads, so a test that uses
  // network->banner, interstitial or rewarded has to call this first.
  void Start() { world.Step(); }
  // Steps whole seconds of engine time in tenths.
  void Seconds(double seconds) { world.Step(static_cast<int>(seconds * 10.0 + 0.5), 0.1f); }

  // Declared ahead of the world and so destroyed after it, which lets the capture also receive
  // what is logged while the world shuts down.
  platform::LogCapture log;
  platform::test::HeadlessWorld world;
  ScriptedAdNetwork* network = nullptr;
  AdsManager* manager = nullptr;
};

TEST_F(AdsManagerTest, FirstFrameInitialisesTheNetworkAndRequestsEachAdOnce) {
  EXPECT_TRUE(network->initializedWith.empty()) << "nothing before the first frame";
  Start();
  EXPECT_EQ(network->initializedWith, std::vector<std::string>{manager->appIdAdNet});
  ASSERT_EQ(network->banners.size(), 1u);
  EXPECT_EQ(network->banners[0]->unitId, manager->adUnitBannerIdAdNet);
  EXPECT_EQ(network->bannerPosition, ads::AdPosition::Top);
  EXPECT_EQ(network->bannerSize.width, 320);
  EXPECT_EQ(network->bannerSize.height, 50);
  EXPECT_EQ(network->banners[0]->loads, 1);
  EXPECT_FALSE(network->banners[0]->showing) << "the banner starts hidden";
  ASSERT_EQ(network->interstitials.size(), 1u);
  EXPECT_EQ(network->interstitials[0]->unitId, manager->adUnitInterstitialIdAdNet);
  EXPECT_EQ(network->interstitials[0]->loads, 1);
  ASSERT_EQ(network->rewardeds.size(), 1u);
  EXPECT_EQ(network->rewardeds[0]->unitId, manager->adRewardedAdIdAdNet);
  EXPECT_EQ(network->rewardeds[0]->loads, 1);
  EXPECT_TRUE(network->pauseDuringFullScreen);
  // The network reports nothing about the banner in this test, and half a minute of silence must
  // not lead to a second request.
  Seconds(30.0);
  EXPECT_EQ(network->banners.size(), 1u) << "the banner is requested once per run";
}

// One row of the table: the two switches and the chosen network, with the requests expected to
// show an ad under them.
struct InterstitialCase {
  bool showAds;
  bool showInterstitialAds;
  PriorityAds priority;
  std::vector<int> shownOn;  // request numbers (1-based) that show an ad
};

class InterstitialCounter : public AdsManagerTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialCounter, EverySecondRequestShowsWhenEverythingAllowsIt) {
  const InterstitialCase& c = GetParam();
  // The switches are set before the first frame, so they are already in force when the manager
  // starts.
  manager->ShowAds = c.showAds;
  manager->showInterstitialAds = c.showInterstitialAds;
  manager->priorityAds = c.priority;
  Start();
  // The ad is reported loaded once and not closed, so the same ad can show on requests 2, 4 and 6
  // without a replacement.
  network->interstitial->Loaded();
  std::vector<int> shownOn;
  for (int request = 1; request <= 6; ++request) {
    // A request showed an ad if the show count grew across the call; comparing before and after
    // pins each show to its request number.
    const int before = network->interstitial->record->shows;
    manager->ShowInterstitial();
    if (network->interstitial->record->shows > before) shownOn.push_back(request);
    EXPECT_EQ(manager->Count(), request) << "every request is counted, shown or not";
  }
  EXPECT_EQ(shownOn, c.shownOn);
}

// The first row has everything on and shows on even counts. Each other row changes one condition,
// so an empty list points to that condition alone.
INSTANTIATE_TEST_SUITE_P(Switches, InterstitialCounter,
                         ::testing::Values(InterstitialCase{true, true, PriorityAds::AdNet, {2, 4, 6}},
                                           InterstitialCase{false, true, PriorityAds::AdNet, {}},
                                           InterstitialCase{true, false, PriorityAds::AdNet, {}},
                                           InterstitialCase{true, true, PriorityAds::engineAds, {}}));

// A missed turn is not made up when the ad arrives. Request 2 has an even count but nothing to
// show, request 3 is odd, and the ad first appears on request 4.
TEST_F(AdsManagerTest, ARequestOnAnEvenCountWithNothingLoadedIsLost) {
  Start();
  manager->ShowInterstitial();
  manager->ShowInterstitial();  // even, nothing loaded yet
  EXPECT_EQ(network->interstitial->record->shows, 0);
  network->interstitial->Loaded();
  manager->ShowInterstitial();  // odd
  EXPECT_EQ(network->interstitial->record->shows, 0);
  manager->ShowInterstitial();
  EXPECT_EQ(network->interstitial->record->shows, 1);
}

TEST_F(AdsManagerTest, CountsAcrossCallersAndNeverResets) {
  Start();
  network->interstitial->Loaded();
  manager->ShowInterstitial();
  Seconds(5.0);
  // Instance() has to return the fixture's manager: the first call makes the count 1 and this one
  // makes it 2, which is even and shows the ad. A count kept per caller would stay at 1 and show
  // nothing.
  AdsManager::Instance()->ShowInterstitial();  // another caller, frames later
  EXPECT_EQ(manager->Count(), 2);
  EXPECT_EQ(network->interstitial->record->shows, 1);
}

// One row of the banner table: the two switches, the chosen network and whether the banner ends up
// showing on the scripted one.
struct BannerCase {
  bool showAds;
  bool showbannerAds;
  PriorityAds priority;
  bool shows;
};

class BannerSwitches : public AdsManagerTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerSwitches, ShowBanerShowsOnlyWithBothSwitchesOnTheFirstNetwork) {
  const BannerCase& c = GetParam();
  manager->ShowAds = c.showAds;
  manager->showbannerAds = c.showbannerAds;
  manager->priorityAds = c.priority;
  Start();
  manager->ShowBaner();
  Seconds(1.0);  // past the engine network's half-second wait
  EXPECT_EQ(network->banner->IsShowing(), c.shows);
  // In the rows where the banner did not show, this also checks that hiding a hidden banner leaves
  // it hidden.
  manager->HideBanner();
  EXPECT_FALSE(network->banner->IsShowing());
}

INSTANTIATE_TEST_SUITE_P(Switches, BannerSwitches,
                         ::testing::Values(BannerCase{true, true, PriorityAds::AdNet, true},
                                           BannerCase{false, true, PriorityAds::AdNet, false},
                                           BannerCase{true, false, PriorityAds::AdNet, false},
                                           BannerCase{true, true, PriorityAds::engineAds, false}));

TEST_F(AdsManagerTest, HideBannerHidesWhateverTheSwitches) {
  Start();
  manager->ShowBaner();
  ASSERT_TRUE(network->banner->IsShowing());
  // Ads are switched off while the banner is up. If hiding obeyed the same switch as showing, the
  // banner would be stuck on the screen.
  manager->ShowAds = false;
  manager->HideBanner();
  EXPECT_FALSE(network->banner->IsShowing());
}

// What a rewarded request ended with.
struct Outcome {
  int completed = 0;
  int skipped = 0;
};

// The reward comes first and the close after it, as for an ad watched to the end. The close must
// not add a skip, so the counts end at 1 and 0.
TEST_F(AdsManagerTest, RewardedWatchedCallsOnlyCompletion) {
  Start();
  network->rewarded->Loaded();
  Outcome outcome;
  manager->ShowRewarded([&] { ++outcome.completed; }, [&] { ++outcome.skipped; });
  EXPECT_EQ(network->rewarded->record->shows, 1);
  network->rewarded->Earn(10.0, "coins");
  network->rewarded->Close();
  EXPECT_EQ(outcome.completed, 1);
  EXPECT_EQ(outcome.skipped, 0);
}

TEST_F(AdsManagerTest, RewardedClosedEarlyCallsOnlySkip) {
  Start();
  network->rewarded->Loaded();
  Outcome outcome;
  manager->ShowRewarded([&] { ++outcome.completed; }, [&] { ++outcome.skipped; });
  network->rewarded->Close();
  network->rewarded->Close();  // a second report finds the callbacks gone
  EXPECT_EQ(outcome.completed, 0);
  EXPECT_EQ(outcome.skipped, 1);
}

// No frame passes between request and check, so the skip callback has to run inside ShowRewarded.
// The first request finds nothing loaded; the second has a loaded ad but the switch is off, which
// takes the skip count from 1 to 2.
TEST_F(AdsManagerTest, RewardedUnavailableSkipsAtOnce) {
  Start();  // loaded never reported
  Outcome outcome;
  manager->ShowRewarded([&] { ++outcome.completed; }, [&] { ++outcome.skipped; });
  EXPECT_EQ(outcome.skipped, 1);
  EXPECT_EQ(network->rewarded->record->shows, 0);
  network->rewarded->Loaded();
  manager->showRewardedAds = false;
  manager->ShowRewarded([&] { ++outcome.completed; }, [&] { ++outcome.skipped; });
  EXPECT_EQ(outcome.skipped, 2) << "switched off: nothing can show";
  EXPECT_EQ(outcome.completed, 0);
}

// Here the ad was loaded and the show was asked for, and only then did it fail. Without the skip
// callback the caller would wait for an answer that does not come.
TEST_F(AdsManagerTest, FailedToShowEndsTheRequestAsSkipped) {
  Start();
  network->rewarded->Loaded();
  Outcome outcome;
  manager->ShowRewarded([&] { ++outcome.completed; }, [&] { ++outcome.skipped; });
  network->rewarded->OnAdFailedToShow.Invoke("broken creative");
  EXPECT_EQ(outcome.skipped, 1);
  EXPECT_EQ(outcome.completed, 0);
}

TEST_F(AdsManagerTest, AClosedRewardedAdIsReplacedAfterTheFirstWaitAndTheOldOneDestroyed) {
  Start();
  network->rewarded->Loaded();
  // Empty callbacks are allowed: the close that follows has nobody to tell but must still start
  // the reload.
  manager->ShowRewarded(nullptr, nullptr);
  network->rewarded->Close();
  // With a first wait of 2 s this runs 1.5 s, or 15 steps, and must find one ad. The next second
  // brings the total to 2.5 s, past the wait, and the second ad exists.
  Seconds(AdsManager::kFirstReloadDelay - 0.5);
  EXPECT_EQ(network->rewardeds.size(), 1u) << "no reload before the wait";
  Seconds(1.0);
  ASSERT_EQ(network->rewardeds.size(), 2u);
  // The records outlive the ads they describe, so the old ad's record can still be read after the
  // ad itself is deleted.
  EXPECT_TRUE(network->rewardeds[0]->destroyed);
  EXPECT_TRUE(network->rewardeds[0]->deleted);
  EXPECT_EQ(network->rewardeds[1]->loads, 1);
  // The old ad's reports no longer reach the manager: only the new ad can end a request.
  Outcome outcome;
  // The network's current rewarded ad is now the replacement, and it needs its own loaded report
  // before it can show.
  network->rewarded->Loaded();
  manager->ShowRewarded([&] { ++outcome.completed; }, [&] { ++outcome.skipped; });
  network->rewarded->Earn(1.0, "coins");
  EXPECT_EQ(outcome.completed, 1);
}

TEST_F(AdsManagerTest, AClosedInterstitialIsReplaced) {
  Start();
  network->interstitial->Loaded();
  manager->ShowInterstitial();
  // The second request is needed because the first has an odd count and shows nothing.
  manager->ShowInterstitial();
  network->interstitial->Close();
  Seconds(AdsManager::kFirstReloadDelay + 0.5);
  ASSERT_EQ(network->interstitials.size(), 2u);
  EXPECT_TRUE(network->interstitials[0]->deleted);
}

// The loads a network that fails every load gets in `seconds`: the first, then one after each
// wait, the waits doubling from the first up to the longest.
int ExpectedLoads(double seconds) {
  // For 59.8 s and waits of 2, 4, 8, 16 and 32 s, loads fall at 0, 2, 6, 14 and 30 s. The next
  // would come at 62 s, so the result is 5.
  int loads = 1;
  double at = 0.0;
  for (double wait = AdsManager::kFirstReloadDelay; at + wait <= seconds;
       wait = std::min(wait * 2.0, AdsManager::kMaxReloadDelay)) {
    at += wait;
    ++loads;
  }
  return loads;
}

TEST_F(AdsManagerTest, AnAlwaysFailingNetworkIsAskedABoundedNumberOfTimesWithoutRecursion) {
  // The failure arrives while the load call is still running. A manager that loaded again straight
  // from its failure handler would call itself without end, so the retry has to wait for a later
  // frame.
  network->failEveryLoad = true;  // fails inside each load call
  Start();
  Seconds(60.0);
  const int expected = ExpectedLoads(60.0 - 0.2);  // the first frame and rounding of the steps
  // One load fewer is accepted because the summed float steps may reach a wait's end slightly
  // late; with 5 expected, 4 or 5 pass.
  EXPECT_GE(static_cast<int>(network->interstitials.size()), expected - 1);
  EXPECT_LE(static_cast<int>(network->interstitials.size()), expected);
  EXPECT_LE(static_cast<int>(network->interstitials.size()), 6) << "waits of 2, 4, 8, 16, 32 s";
  // Interstitial and rewarded ads fail at the same moments and so keep the same schedule, each
  // with its own retries.
  EXPECT_EQ(network->interstitials.size(), network->rewardeds.size());
  // One message per ad created: a failed ad is replaced, not loaded a second time.
  EXPECT_EQ(log.Count("HandleInterstitialFailedToLoad event received with message: no fill"),
            static_cast<int>(network->interstitials.size()));
}

TEST_F(AdsManagerTest, ASuccessfulLoadBringsTheWaitBack) {
  Start();
  for (int failure = 0; failure < 3; ++failure) {  // waits of 2, 4, 8 s
    network->interstitial->Failed("no fill");
    // The shift doubles the wait each round, 2, 4 and then 8 s, and the extra 0.2 s covers
    // rounding of the steps. By the next round the current interstitial is the new ad, so three
    // failures leave 4 ads in all.
    Seconds(AdsManager::kFirstReloadDelay * (1 << failure) + 0.2);
  }
  ASSERT_EQ(network->interstitials.size(), 4u);
  network->interstitial->Loaded();
  network->interstitial->Close();
  // After the loaded report the wait is 2 s again, so 2.2 s is enough for the fifth ad. Had the
  // doubling gone on, the wait would be 16 s and the count would still be 4.
  Seconds(AdsManager::kFirstReloadDelay + 0.2);
  EXPECT_EQ(network->interstitials.size(), 5u);
}

// The report takes the network as an argument because the table is built before any fixture, and
// so any network, exists.
struct LogCase {
  const char* name;
  std::function<void(ScriptedAdNetwork&)> report;
  const char* text;
};

class HandlerLogs : public AdsManagerTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(HandlerLogs, EachReportLogsItsText) {
  Start();
  // Drops what the first frame logged, so only the report itself can satisfy the check.
  log.Clear();
  GetParam().report(*network);
  EXPECT_TRUE(log.Contains(GetParam().text)) << GetParam().text;
}

// The failure rows each use a different text, x1 to x4, which shows that the network's own message
// is passed on and not a fixed one. The two reward rows pin the number format: 25.0 is written as
// 25, and 2.5 keeps its fraction.
INSTANTIATE_TEST_SUITE_P(
    Reports, HandlerLogs,
    ::testing::Values(
        LogCase{"banner loaded", [](ScriptedAdNetwork& n) { n.banner->Loaded(); },
                "HandleAdLoaded event received"},
        LogCase{"banner failed", [](ScriptedAdNetwork& n) { n.banner->Failed("x1"); },
                "HandleFailedToReceiveAd event received with message: x1"},
        LogCase{"banner opened", [](ScriptedAdNetwork& n) { n.banner->OnAdOpening.Invoke(); },
                "HandleAdOpened event received"},
        LogCase{"banner closed", [](ScriptedAdNetwork& n) { n.banner->OnAdClosed.Invoke(); },
                "HandleAdClosed event received"},
        LogCase{"banner left", [](ScriptedAdNetwork& n) { n.banner->OnAdLeavingApplication.Invoke(); },
                "HandleAdLeftApplication event received"},
        LogCase{"interstitial loaded", [](ScriptedAdNetwork& n) { n.interstitial->Loaded(); },
                "HandleInterstitialLoaded event received"},
        LogCase{"interstitial failed", [](ScriptedAdNetwork& n) { n.interstitial->Failed("x2"); },
                "HandleInterstitialFailedToLoad event received with message: x2"},
        LogCase{"interstitial opened", [](ScriptedAdNetwork& n) { n.interstitial->OnAdOpening.Invoke(); },
                "HandleInterstitialOpened event received"},
        LogCase{"interstitial closed", [](ScriptedAdNetwork& n) { n.interstitial->Close(); },
                "HandleInterstitialClosed event received"},
        LogCase{"interstitial left",
                [](ScriptedAdNetwork& n) { n.interstitial->OnAdLeavingApplication.Invoke(); },
                "HandleInterstitialLeftApplication event received"},
        LogCase{"rewarded loaded", [](ScriptedAdNetwork& n) { n.rewarded->Loaded(); },
                "HandleRewardedAdLoaded event received"},
        LogCase{"rewarded failed", [](ScriptedAdNetwork& n) { n.rewarded->Failed("x3"); },
                "HandleRewardedAdFailedToLoad event received with message: x3"},
        LogCase{"rewarded opening", [](ScriptedAdNetwork& n) { n.rewarded->OnAdOpening.Invoke(); },
                "HandleRewardedAdOpening event received"},
        LogCase{"rewarded show failed",
                [](ScriptedAdNetwork& n) { n.rewarded->OnAdFailedToShow.Invoke("x4"); },
                "HandleRewardedAdFailedToShow event received with message: x4"},
        LogCase{"rewarded closed", [](ScriptedAdNetwork& n) { n.rewarded->Close(); },
                "HandleRewardedAdClosed event received"},
        LogCase{"reward earned", [](ScriptedAdNetwork& n) { n.rewarded->Earn(25.0, "coins"); },
                "HandleRewardedAdRewarded event received for 25 coins"},
        LogCase{"fractional reward", [](ScriptedAdNetwork& n) { n.rewarded->Earn(2.5, "gems"); },
                "HandleRewardedAdRewarded event received for 2.5 gems"}));

// Runs the same setup with no ad network provided, as on a machine that has none.
class AdsManagerWithoutNetwork : public AdsManagerTest {
 protected:
  AdsManagerWithoutNetwork() : AdsManagerTest(false) {}
};

TEST_F(AdsManagerWithoutNetwork, EveryOperationDoesNothingAndRewardedSkipsAtOnce) {
  for (int frame = 0; frame < 2; ++frame) {  // before and after the first frame
    manager->ShowBaner();
    manager->HideBanner();
    manager->ShowInterstitial();
    manager->ShowInterstitial();
    // A fresh outcome for each pass, so each rewarded request must bring exactly one skip of its
    // own.
    Outcome outcome;
    manager->ShowRewarded([&] { ++outcome.completed; }, [&] { ++outcome.skipped; });
    EXPECT_EQ(outcome.skipped, 1);
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_EQ(manager->BannerViewAd(), nullptr);
    EXPECT_EQ(manager->Interstitial(), nullptr);
    Start();
  }
  // Two passes with two interstitial requests each make 4: requests are counted even when there is
  // no network to show anything.
  EXPECT_EQ(manager->Count(), 4);
}

TEST_F(AdsManagerTest, OperationsBeforeTheFirstFrameDoNothing) {
  manager->ShowBaner();
  manager->ShowInterstitial();
  manager->ShowInterstitial();
  EXPECT_TRUE(network->banners.empty());
  EXPECT_TRUE(network->interstitials.empty());
  // These early requests still move the count, so the next one, number 3, would be odd and show
  // nothing.
  EXPECT_EQ(manager->Count(), 2);
}

}  // namespace
}  // namespace TeamplateGame::test
