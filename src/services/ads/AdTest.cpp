/*
 * Forwards each test operation to the AdsManager, and does nothing while there is none.
 */
#include "services/ads/AdTest.h"

#include "services/ads/AdsManager.h"

namespace TeamplateGame {

void AdTest::ShowBanner() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBaner();
}

void AdTest::Hidener() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void AdTest::ShowInters() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void AdTest::ShowRewarded() {
  // Both outcomes get empty callbacks, so the panel itself shows no result.
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewarded([] {}, [] {});
}

}  // namespace TeamplateGame
