#pragma once
#include <gtest/gtest.h>
#include "tests/support/make_component.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "sdk/sdks.h"
#include "sdk/sim_config.h"

namespace {

// An engine with the ad manager, the remote settings and the analytics component, over fresh
// simulated SDKs. Frames are 1/60 s of real time.
class AdsManagerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  AdsManagerTest() {
    ServiceLocator::ResetStatics();
    AdsManager::ResetStatics();
    AppOpenAdManager::ResetStatics();
    AdServices::Reset();
    sdk::SimConfig::ResetToDefaults();
    sdk::Sdks::Reset();
    eng::PlayerPrefs::DeleteAll();
  }
  ~AdsManagerTest() override {
    AdsManager::ResetStatics();
    AdServices::Reset();
    sdk::Sdks::Reset();
    sdk::SimConfig::ResetToDefaults();
    eng::PlayerPrefs::DeleteAll();
  }

  void SetUp() override {
    remote = Make<RemoteConfigControl>("RemoteConfig");
    Make<AnalyticsManager>("Analytics");
  }

  template <typename T, typename F = void (*)(T*)>
  T* Make(
      const std::string& name, F setup = [](T*) {}) {
    return MakeConfigured<T>(engine, name, setup);
  }

  AdsManager* MakeAds(bool debug = false) {
    ads = Make<AdsManager>("AdsManager", [debug](AdsManager* a) { a->isDebug = debug; });
    return ads;
  }

  // Starts the SDK and lets the interstitial, rewarded video, banner and rectangle load.
  void StartSdk() {
    ads->LoadAdsMediation();
    Run(2.5);
  }

  void Run(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  sdk::SimMediation& sim() { return *sdk::Sdks::Sim<sdk::SimMediation>(sdk::Sdks::mediation()); }
  size_t Calls(std::string_view name) { return sim().recorder().Count(name); }

  // Closes the full-screen ad on screen and lets its events arrive.
  void CloseAd() {
    sim().CloseShownAd();
    Frames(2);
  }

  // Placements of the analytics events of that name ("inter_ad", "reward_ad", "banner_ad").
  std::vector<std::string> AdEvents(std::string_view name) {
    std::vector<std::string> out;
    for (const auto& e : sdk::Sdks::analytics().EventsNamed(name))
      if (const auto* p = e.Find("placement")) out.push_back(p->ToString());
    return out;
  }
  bool HasAdEvent(std::string_view name, std::string_view placement) {
    for (const std::string& p : AdEvents(name))
      if (p == placement) return true;
    return false;
  }
  size_t Attribution(std::string_view name) { return sdk::Sdks::attribution().CountEvent(name); }

  eng::Engine engine;
  RemoteConfigControl* remote = nullptr;
  AdsManager* ads = nullptr;
};

}  // namespace
