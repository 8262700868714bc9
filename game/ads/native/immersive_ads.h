#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/core/mono_singleton.h"
#include "sdk/mobile_ads.h"

// Aspect ratio the overlay's immersive ad is requested with.
enum class AD_DISPLAY { SIZE_1_1 = 0, SIZE_19_10 = 1 };

// A placement for an immersive ad; its object becomes the shown ad's parent.
class ImmersiveAdConfig : public eng::Component {
  ENG_COMPONENT(ImmersiveAdConfig, "ImmersiveAdConfig")
 public:
  std::string placementName;
  sdk::ImmersiveAdType adType = sdk::ImmersiveAdType::DisplayCanvas;
  sdk::AspectRatio adSize;               // written before each load
  std::shared_ptr<sdk::ImmersiveAd> ad;  // written when it loads
  bool IsPassive() const override { return true; }
};

// The immersive in-game display ad inside the full-screen native overlay. One ad loads and is
// kept for the run; a failed load is retried every five real seconds.
class ImmersiveAdsRender : public eng::Component {
  ENG_COMPONENT(ImmersiveAdsRender, "ImmersiveAdsRender")
 public:
  eng::Ref<ImmersiveAdConfig> immersiveAdConfig;
  AD_DISPLAY adDisplay = AD_DISPLAY::SIZE_19_10;
  float adScale = 1;

  // An immersive ad has loaded (false again while a new load runs).
  bool HasAdNative() const { return has_ad_; }

  // Loads (and on load shows) the ad of immersiveAdConfig.
  void ShowAd();
  void LoadAd(ImmersiveAdConfig* config);

  void HandleImmersiveInGameDisplayAdLoaded(const std::shared_ptr<sdk::ImmersiveAd>& ad);
  void HandleAdLoadFailed(const sdk::LoadAdError& error);
  void HandleAdImpression();
  void HandleAdClicked();
  void HandleAdPaidEvent(const sdk::AdValue& value);

 private:
  bool has_ad_ = false;
  std::shared_ptr<sdk::ImmersiveAdLoader> _adLoader;
  eng::Ref<ImmersiveAdConfig> loading_;  // the config of the load in flight
};

// Loads a fixed list of immersive placements (for scene data; the game does not call it).
class ImmersiveAdsLoader : public eng::Component {
  ENG_COMPONENT(ImmersiveAdsLoader, "ImmersiveAdsLoader")
 public:
  static constexpr const char* SINGLE_AD_PLACEMENT = "single_ad_placement";
  static constexpr const char* SQUARE_AD_PLACEMENT = "square_ad_placement";

  struct ImmersiveAdConfig {
    std::string adUnitID;
    std::string placementName;
    sdk::ImmersiveAdType adType = sdk::ImmersiveAdType::DisplayCanvas;
    sdk::AspectRatio adSize;
    std::shared_ptr<sdk::ImmersiveAd> ad;
  };
  // "single_ad_placement" 1:1 and "square_ad_placement" 16:5, both on the immersive unit.
  std::vector<ImmersiveAdConfig> adConfigs;

  ImmersiveAdsLoader();

  void InitialAds();
  // Loads every record in list order.
  void StartLoadAds();
  void LoadAd(const ImmersiveAdConfig& config);
  // The ad of the first record of that placement, or none (logged).
  std::shared_ptr<sdk::ImmersiveAd> GetImmersiveInGameAd(const std::string& placementName);

 private:
  std::vector<std::shared_ptr<sdk::ImmersiveAdLoader>> loaders_;
};

// A single ready-made immersive ad (for scene data): loads when immersive_ad_on_off is on and
// retries seven real seconds after a failure.
class ImmersiveAdsHolder : public eng::Component {
  ENG_COMPONENT(ImmersiveAdsHolder, "ImmersiveAdsHolder")
 public:
  std::shared_ptr<sdk::ImmersiveAd> immersiveInGameDisplayAd;
  eng::Ref<eng::GameObject> _coverObj;
  sdk::ImmersiveAdType adType = sdk::ImmersiveAdType::DisplayCanvas;
  sdk::AspectRatio adSize;

  void LoadAd();
  void OnAdFailedToLoad(const sdk::LoadAdError& error);

 private:
  std::shared_ptr<sdk::ImmersiveAdLoader> loader_;
};

// Scene marker for screens hosting immersive ads.
class ImmersiveAdsScreen : public MonoSingleton<ImmersiveAdsScreen> {
  ENG_COMPONENT(ImmersiveAdsScreen, "ImmersiveAdsScreen")
};
