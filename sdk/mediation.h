#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "sdk/recorder.h"
#include "sdk/sim_config.h"

namespace sdk {

// The ad mediation SDK: interstitials, rewarded videos, banners and medium rectangles, each
// addressed by its ad unit id. Events are raised on the main thread at frame boundaries (never
// inside the call that caused them); listeners connect with an owner object so that they drop
// out when it is destroyed.

// Information about a served ad, passed with most events.
struct AdInfo {
  std::string adUnitId;
  std::string format;       // "INTER", "REWARDED", "BANNER", "MREC"
  std::string networkName;  // the network that served the ad
  std::string placement;    // the placement passed to Show (may be empty)
  std::string creativeId;
  double revenue = 0;  // USD; set on revenue-paid events, 0 before
};

struct ErrorInfo {
  int code = 0;
  std::string message;
};

struct Reward {
  std::string label = "coins";
  int amount = 1;
};

enum class AdViewPosition { TopCenter, Centered, CenterLeft, BottomCenter };

// Events pass their values by reference: valid for the handler's call; a handler that keeps one
// copies it.

// Events shared by the two full-screen kinds.
struct FullScreenAdEvents {
  eng::Signal<const std::string&, const AdInfo&> onLoaded;
  eng::Signal<const std::string&, const ErrorInfo&> onLoadFailed;
  eng::Signal<const std::string&, const AdInfo&> onDisplayed;
  eng::Signal<const std::string&, const ErrorInfo&, const AdInfo&> onDisplayFailed;
  eng::Signal<const std::string&, const AdInfo&> onClicked;
  eng::Signal<const std::string&, const AdInfo&> onHidden;
  eng::Signal<const std::string&, const AdInfo&> onRevenuePaid;
};

struct RewardedAdEvents : FullScreenAdEvents {
  // Raised before onHidden when the video was watched to the end.
  eng::Signal<const std::string&, const Reward&, const AdInfo&> onReceivedReward;
};

// Banner and medium-rectangle views.
struct AdViewEvents {
  eng::Signal<const std::string&, const AdInfo&> onLoaded;
  eng::Signal<const std::string&, const ErrorInfo&> onLoadFailed;
  eng::Signal<const std::string&, const AdInfo&> onClicked;
  eng::Signal<const std::string&, const AdInfo&> onRevenuePaid;
};

class Mediation : public SdkBase {
 public:
  // Name of the platform in revenue reports ("ad_platform"): capitalise or lower the first
  // letter as the report asks.
  static constexpr const char* kPlatformName = "mediation";

  // Starts the SDK (its key comes from the settings file, never from the caller). onSdkInitialized
  // fires once it is ready.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  eng::Signal<> onSdkInitialized;

  // Interstitials.
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "") = 0;
  FullScreenAdEvents interstitial;

  // Rewarded videos.
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "") = 0;
  RewardedAdEvents rewarded;

  // Banners: created hidden (the view loads as soon as it is created).
  virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, eng::Color color) = 0;
  virtual void SetBannerWidth(const std::string& adUnitId, float pixels) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual void DestroyBanner(const std::string& adUnitId) = 0;
  virtual void UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) = 0;
  AdViewEvents banner;

  // Medium rectangles (300 x 250 density-independent units).
  virtual void CreateMRec(const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void ShowMRec(const std::string& adUnitId) = 0;
  virtual void HideMRec(const std::string& adUnitId) = 0;
  virtual void DestroyMRec(const std::string& adUnitId) = 0;
  virtual void UpdateMRecPosition(const std::string& adUnitId, AdViewPosition position) = 0;
  // A custom point in density-independent units from the top-left corner.
  virtual void UpdateMRecPosition(const std::string& adUnitId, float x, float y) = 0;
  AdViewEvents mrec;

  // Pixels per density-independent unit.
  virtual float ScreenDensity() const = 0;
};

// The simulated SDK. Loads answer after SimConfig's latency with a fill or an error; a shown
// full-screen ad puts up the simulated ad overlay (sdk/ad_overlay.h), which closes by itself after
// the kind's duration. Event order of a shown interstitial: displayed, revenue paid, (clicked),
// hidden. A rewarded video adds received-reward before hidden when watched to the end; closing
// it early (CloseShownAd) gives no reward. An ad is used once: after it is shown, the unit is not
// ready until it loads again. Views (banner, mrec) load once when created; a shown view reports
// revenue once per show. Shown views are drawn where a phone shows them (sdk/ad_views.h), and a
// tap on one reports a click.
class SimMediation : public Mediation {
 public:
  static constexpr float kScreenDensity = 2.625f;  // pixels per dp of the 1080 x 1920 screen

  SimMediation();
  ~SimMediation() override;

  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "") override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "") override;
  void CreateBanner(const std::string& adUnitId, AdViewPosition position) override;
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                               const std::string& value) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, eng::Color color) override;
  void SetBannerWidth(const std::string& adUnitId, float pixels) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void DestroyBanner(const std::string& adUnitId) override;
  void UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) override;
  void CreateMRec(const std::string& adUnitId, AdViewPosition position) override;
  void ShowMRec(const std::string& adUnitId) override;
  void HideMRec(const std::string& adUnitId) override;
  void DestroyMRec(const std::string& adUnitId) override;
  void UpdateMRecPosition(const std::string& adUnitId, AdViewPosition position) override;
  void UpdateMRecPosition(const std::string& adUnitId, float x, float y) override;
  float ScreenDensity() const override { return kScreenDensity; }

  // Test and overlay hooks.
  bool IsFullScreenAdShowing() const { return showing_ != nullptr; }
  // Closes the ad on screen now (before the end: a rewarded video then gives no reward).
  void CloseShownAd();
  // Reports a click on the ad on screen.
  void ClickShownAd();
  bool IsBannerVisible(const std::string& adUnitId) const;
  bool IsMRecVisible(const std::string& adUnitId) const;
  AdViewPosition BannerPosition(const std::string& adUnitId) const;
  AdViewPosition MRecPosition(const std::string& adUnitId) const;
  int LoadCount(const std::string& adUnitId) const;  // load requests (views: creations)

 private:
  struct State;
  std::unique_ptr<State> state_;
  struct Showing;
  std::unique_ptr<Showing> showing_;
  bool initialized_ = false;
  bool initializing_ = false;
  void ShowFullScreen(const std::string& adUnitId, const std::string& placement, bool rewarded);
  void FinishShow(bool watchedToEnd);
  // Draws the views as they now are.
  void SyncViews();
  void ClickView(bool banner);
};

}  // namespace sdk
