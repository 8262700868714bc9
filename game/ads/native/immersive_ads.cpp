/*
 * Loads immersive in-game ads in three independent ways. ImmersiveAdsRender loads an ad for a
 * given config and places it under that config's transform, and ImmersiveAdsHolder does the same
 * under its own transform; both try again after a failure. ImmersiveAdsLoader keeps a list of ads
 * by placement name for callers to fetch, and loads a replacement when one records an impression.
 * In all three a load creates a loader, connects its events and only then calls LoadAd, so that no
 * outcome is missed.
 */
#include "game/ads/native/immersive_ads.h"

#include "engine/async/delayed.h"
#include "game/ads/ads_manager.h"
#include "sdk/sdks.h"
#include "sdk/settings.h"

namespace {

// Real seconds from a failed load to the next try, here and below; neither retry has a limit on
// attempts.
constexpr float kRenderRetrySeconds = 5;
constexpr float kHolderRetrySeconds = 7;

// The overlay's unit: the remote native key, or the built-in native unit without one.
std::string FullscreenNativeKey() {
  std::string key = AdsManager::Remote(&RemoteConfigControl::fullscreen_native_key);
  return key.empty() ? sdk::Settings::Current().nativeAdUnitId : key;
}

void Place(sdk::ImmersiveAd& ad, eng::Transform* parent, float scale) {
  ad.KeepAlive();
  // Parent first: the position and rotation that follow are relative to it, so zeros put the ad on
  // the parent's origin. Show comes last, once the ad is in place.
  ad.SetParent(parent);
  ad.SetLocalPosition({0, 0, 0});
  ad.SetLocalRotation({0, 0, 0});
  ad.SetScale(scale);
  ad.Show();
}

}  // namespace

// ---- ImmersiveAdsRender ----

void ImmersiveAdsRender::ShowAd() { LoadAd(immersiveAdConfig.get()); }

void ImmersiveAdsRender::LoadAd(ImmersiveAdConfig* config) {
  // A retry arrives here with null when its config was destroyed during the wait; returning ends
  // the chain of retries.
  if (!config) {
    eng::Log::Error("ImmersiveAdsRender: no ad placement to load into");
    return;
  }
  const std::string unit = FullscreenNativeKey();
  has_ad_ = false;
  loading_ = config;
  config->adSize =
      adDisplay == AD_DISPLAY::SIZE_19_10 ? sdk::AspectRatio{19, 10} : sdk::AspectRatio{1, 1};
  _adLoader =
      sdk::Sdks::mobileAds().CreateImmersiveAdLoader(unit, config->adType, config->adSize, true);
  _adLoader->onAdLoaded.Connect(this, [this](std::shared_ptr<sdk::ImmersiveAd> ad) {
    HandleImmersiveInGameDisplayAdLoaded(ad);
  });
  _adLoader->onAdFailedToLoad.Connect(this, [this](sdk::LoadAdError e) { HandleAdLoadFailed(e); });
  _adLoader->onAdPaid.Connect(this, [this](sdk::AdValue v) { HandleAdPaidEvent(v); });
  _adLoader->onAdClicked.Connect(this, [this] { HandleAdClicked(); });
  _adLoader->onAdImpression.Connect(this, [this] { HandleAdImpression(); });
  _adLoader->LoadAd(sdk::AdRequest{});
}

void ImmersiveAdsRender::HandleImmersiveInGameDisplayAdLoaded(
    const std::shared_ptr<sdk::ImmersiveAd>& ad) {
  if (!ad) return;
  has_ad_ = true;
  ImmersiveAdConfig* config = loading_.get();
  if (!config) return;
  config->ad = ad;
  Place(*ad, config->transform(), adScale);
}

void ImmersiveAdsRender::HandleAdLoadFailed(const sdk::LoadAdError& error) {
  eng::Log::Error("======Immersive in-game display ad failed to load: {}", error.message);
  // A LoadAd for another config within the 5 s moves loading_; the copy keeps this retry on the
  // one that failed.
  eng::Ref<ImmersiveAdConfig> config = loading_;
  eng::Delayed::CallRealtime(this, kRenderRetrySeconds, [this, config] { LoadAd(config.get()); });
}

void ImmersiveAdsRender::HandleAdImpression() {
  const ImmersiveAdConfig* config = loading_.get();
  eng::Log::Error("======Immersive in-game ad impression fired for ad type : {}",
                  config ? config->placementName : std::string());
}

void ImmersiveAdsRender::HandleAdClicked() {
  eng::Log::Error("=====Immersive in-game ad clicked.");
}

void ImmersiveAdsRender::HandleAdPaidEvent(const sdk::AdValue& value) {
  // Micros are millionths: a logged 2500 is 0.0025 of the currency unit.
  eng::Log::Error("=====Immersive in-game ad paid {0} {1}.", value.valueMicros, value.currencyCode);
}

// ---- ImmersiveAdsLoader ----

ImmersiveAdsLoader::ImmersiveAdsLoader() {
  const std::string unit = sdk::Settings::Current().immersiveAdUnitId;
  // Both placements share one unit id, so placementName is what tells their records apart.
  adConfigs = {{unit, SINGLE_AD_PLACEMENT, sdk::ImmersiveAdType::DisplayCanvas, {1, 1}, nullptr},
               {unit, SQUARE_AD_PLACEMENT, sdk::ImmersiveAdType::DisplayCanvas, {16, 5}, nullptr}};
}

void ImmersiveAdsLoader::InitialAds() {
  sdk::Sdks::mobileAds().InitializeImmersiveAds([] {});
}

void ImmersiveAdsLoader::StartLoadAds() {
  // Loops over a copy because the load handlers add and erase records in adConfigs, which would
  // invalidate the loop if one ran during LoadAd.
  const std::vector<ImmersiveAdConfig> configs = adConfigs;
  for (const ImmersiveAdConfig& c : configs) LoadAd(c);
}

void ImmersiveAdsLoader::LoadAd(const ImmersiveAdConfig& config) {
  auto loader = sdk::Sdks::mobileAds().CreateImmersiveAdLoader(config.adUnitID, config.adType,
                                                               config.adSize, true);
  loaders_.push_back(loader);
  // config is captured by value: the caller's object, such as fresh below, can be gone when the
  // event arrives.
  loader->onAdLoaded.Connect(this, [this, config](std::shared_ptr<sdk::ImmersiveAd> ad) {
    if (!ad) return;
    ad->KeepAlive();
    for (ImmersiveAdConfig& c : adConfigs)
      if (c.placementName == config.placementName) {
        c.ad = ad;
        return;
      }
    // Reached when an impression has erased the record. The replacement goes to the end, so once
    // the first placement has been shown and reloaded the list holds the second, then the first.
    ImmersiveAdConfig added = config;
    added.ad = ad;
    adConfigs.push_back(added);
  });
  loader->onAdFailedToLoad.Connect(this, [](sdk::LoadAdError e) {
    eng::Log::Error("=====Immersive in-game display ad failed to load: {}", e.message);
  });
  loader->onAdImpression.Connect(this, [this, config] {
    eng::Log::Error("=====Immersive in-game ad impression fired for ad type : {}",
                    config.placementName);
    // A shown ad is spent: its record makes way for a fresh load of the same placement.
    std::erase_if(adConfigs, [&](const ImmersiveAdConfig& c) {
      return c.placementName == config.placementName;
    });
    // This load connects an impression handler of its own, which keeps the cycle going.
    ImmersiveAdConfig fresh = config;
    fresh.ad = nullptr;
    LoadAd(fresh);
  });
  loader->LoadAd(sdk::AdRequest{});
}

// Returns null, with a log line, both while a record still waits for its ad and when there is no
// record, as between an impression and its replacement; callers must check.
std::shared_ptr<sdk::ImmersiveAd> ImmersiveAdsLoader::GetImmersiveInGameAd(
    const std::string& placementName) {
  for (const ImmersiveAdConfig& c : adConfigs) {
    if (c.placementName != placementName) continue;
    if (!c.ad) eng::Log::Error("Ad not loaded yet for placement: {}", placementName);
    return c.ad;
  }
  eng::Log::Error("No ad config found for placement: {}", placementName);
  return nullptr;
}

// ---- ImmersiveAdsHolder ----

void ImmersiveAdsHolder::LoadAd() {
  // Asked again at each retry, so switching the ads off also ends the retries.
  if (!AdsManager::Remote(&RemoteConfigControl::immersive_ad_on_off)) return;
  loader_ =
      sdk::Sdks::mobileAds().CreateImmersiveAdLoader(FullscreenNativeKey(), adType, adSize, true);
  loader_->onAdLoaded.Connect(this, [this](std::shared_ptr<sdk::ImmersiveAd> ad) {
    immersiveInGameDisplayAd = ad;
    if (ad) Place(*ad, transform(), 1);
  });
  loader_->onAdFailedToLoad.Connect(this, [this](sdk::LoadAdError e) { OnAdFailedToLoad(e); });
  loader_->LoadAd(sdk::AdRequest{});
}

void ImmersiveAdsHolder::OnAdFailedToLoad(const sdk::LoadAdError& error) {
  eng::Log::Error("==== Immersive in-game display ad failed to load: {}", error.message);
  eng::Delayed::CallRealtime(this, kHolderRetrySeconds, [this] {
    eng::Log::Error("==== Try fecth Ads ");
    LoadAd();
  });
}
