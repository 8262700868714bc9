/*
 * Brings the mobile ads SDK up on creation, passes later loading on to the app-open manager, and
 * marks the gap between ads with a flag that a routine sets again.
 */
#include "game/ads/native/mobile_ads_manager.h"

#include "game/ads/ads_manager.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "sdk/sdks.h"

void MobileAdsManager::Awake() {
  if (instance && instance.get() != this) {
    eng::Object::Destroy(gameObject());
    return;
  }
  instance = this;
  eng::Engine::Current().DontDestroyOnLoad(gameObject());
  sdk::MobileAds& ads = sdk::Sdks::mobileAds();
  // Set before Initialize, so that ad events already arrive on the main thread when the first one
  // is raised.
  ads.SetRaiseAdEventsOnMainThread(true);
  ads.Initialize({});
}

void MobileAdsManager::LoadMobileAds() {
  if (isDebug) return;
  sdk::Sdks::mobileAds().Initialize([](const sdk::InitializationStatus&) {});
  InitialAds();
}

void MobileAdsManager::InitialAds() {
  if (AppOpenAdManager* aoa = AppOpenAdManager::instance.get()) aoa->LoadAd();
}

void MobileAdsManager::SetAdsInterval() {
  doneAdsInterval = false;
  eng::StartRoutine(this, WaitEndAdsInterval());
}

eng::Routine MobileAdsManager::WaitEndAdsInterval() {
  // Waits in real time, so a paused game does not stretch the gap.
  co_await eng::WaitForSecondsRealtime(
      AdsManager::Remote(&RemoteConfigControl::inter_ad_capping_time));
  doneAdsInterval = true;
}
