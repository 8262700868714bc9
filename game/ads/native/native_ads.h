#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "sdk/mobile_ads.h"

// The view of a native ad: icon, ad-choices logo, main image (tall or wide), texts and a loading
// placeholder.
class ItemNativeAds : public eng::Component {
  ENG_COMPONENT(ItemNativeAds, "ItemNativeAds")
 public:
  eng::Ref<eng::RawImage> bigIcon;
  eng::Ref<eng::RawImage> smallIconChoice;
  eng::Ref<eng::RawImage> _verticalBigImage;
  eng::Ref<eng::RawImage> _horizontalBigImage;
  eng::Ref<eng::Text> headline;
  eng::Ref<eng::Text> advertiser;
  eng::Ref<eng::Text> cta;
  bool isShowing = false;
  eng::Ref<eng::GameObject> load;
  bool hasAd = false;

  // Shows or hides the view; showing marks it as holding an ad and hides the placeholder.
  void SetActive(bool isActive);
  void CheckActive();
  // Keeps a picture of the ad alive while the view shows it.
  void Hold(std::shared_ptr<const eng::Sprite> texture);

 private:
  std::vector<std::shared_ptr<const eng::Sprite>> textures_;
};

// Fills its ItemNativeAds with one native ad once the host panel is fully visible (opacity
// exactly 1). One ad per panel, no reload.
class NativeAdsLoadOnce : public eng::Component {
  ENG_COMPONENT(NativeAdsLoadOnce, "NativeAdsLoadOnce")
 public:
  static constexpr int kTallImageHeight = 512;  // main images this high use the tall frame

  eng::Ref<ItemNativeAds> itemNativeAds;
  eng::Ref<eng::CanvasGroup> canvasGroup;  // the host panel
  std::shared_ptr<sdk::NativeAd> adNative;
  bool nativeLoaded = false;  // an ad arrived and is not shown yet
  std::string idNative;
  eng::Ref<eng::GameObject> _verticalMask;
  eng::Ref<eng::GameObject> _horizontalMask;
  std::shared_ptr<sdk::NativeAdLoader> adLoader;

  // Builds a native-ad panel (view and loader) under `parent`, filled once `hostGroup` is fully
  // visible. For screens and popups that carry one (their `_nativeAds`).
  static NativeAdsLoadOnce* Create(eng::Transform* parent, eng::CanvasGroup* hostGroup);

  bool HasAdNative() const { return hasAdNative_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void RequestNativeAd();
  sdk::AdRequest AdRequestBuild() const { return {}; }
  void HandleNativeAdLoaded(std::shared_ptr<sdk::NativeAd> ad);
  void HandleNativeAdClicked();
  void HandleNativeAdClosed();

 private:
  void Fill();
  bool hasAdNative_ = false;
  eng::Connection loaded_, clicked_, closed_;
};
