#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "game/ads/remote_config/remote_config_control.h"
#include "game/core/services/ads_bridge.h"

namespace sdk {
struct AdInfo;
struct ErrorInfo;
class Mediation;
}  // namespace sdk

// Capping record made at start-up; kept for scene data, nothing reads it.
struct Capping {
  int nextCount = 0;
  explicit Capping(int next) : nextCount(next) {}
};

// The one service through which game code asks for full-screen ads (interstitial gate, rewarded
// videos), and the banner and medium rectangle at the bottom of the screen. Lives on a kept-alive
// object; reached through `instance`. Once it is the instance it also serves the core's ad bridge
// (interstitial gate, rewarded videos, banner).
//
// A reward callback is paid only for the video it was passed with: each rewarded show has its
// own token, a reward event pays that show's callback 0.2 s of real time later, and a video that
// closes without a reward (or fails to display) drops its callback. No interstitial or overlay
// path ever runs a reward callback.
//
// Continuations and reward callbacks may run after the screen that passed them is gone (a reward
// that arrives after a scene change): callers that touch scene objects capture Refs and check
// them. A throwing callback is logged and play goes on.
class AdsManager : public eng::Component, public IAdGate, public IRewardedAds, public IBanner {
  ENG_COMPONENT(AdsManager, "AdsManager")
 public:
  using Action = std::function<void()>;

  static inline eng::Ref<AdsManager> instance;
  static inline Action actionRewarded;  // the callback of the show `rewardedToken` names
  static inline uint64_t rewardedToken = 0;
  static inline Action actionFullAds;
  static inline std::string forceAdsPosition;
  static inline std::string rewardAdsPosition;

  // Preferences keys.
  static constexpr const char* kDoneAdsKey = "done_ads";
  static constexpr const char* kShowRateKey = "show_rate";
  static constexpr const char* kFirstUseKey = "first_use";
  static constexpr const char* kNoAdsKey = "Noads";

  static constexpr double kWaitRewardedSeconds = 0.2;
  // Real seconds a video closed without its reward waits for a late reward event (some SDKs
  // send it after the close) before its callback is dropped.
  static constexpr double kLateRewardSeconds = 1.0;
  static constexpr int MRECX_DP = 300;
  static constexpr int MRECY_DP = 250;

  bool doneAdsInterval = true;
  bool hasWaitRewarded = false;    // the 0.2 s reward wait exists (outside debug mode)
  std::optional<Capping> capping;  // made at start-up outside debug mode
  bool isDebug = false;            // scene data: no SDK, every gate and reward passes at once
  bool isAdsShowing = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int tracking_timeLoadAds = 0;
  int timesToSkipInter = 0;
  int _timesToShowNative = 0;

  // Banners and medium rectangles.
  bool isBannerShowing = false;
  bool isMRecShowing = false;
  int bannerRetryAttempt = 0;
  int mrecsRetryAttempt = 0;
  float mrecBottomX = 0;
  float mrecBottomY = 0;
  float screenDensity = 1;

  // Unit ids from the settings file, taken when the component is created. MrecAdUnitId is
  // replaced by the remote setting when the remote configuration is applied.
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;
  std::string MrecAdUnitId;

  void Awake() override;
  void OnDestroy() override;

  // The interstitial gate: actionDone always runs (after the ad, after the native overlay that
  // replaces it, or at once).
  void ShowAdUnit(Action actionDone, const std::string& position, bool needBreakAds,
                  Action hasAd = {}, bool ignore_ads_interval = false);
  void ShowAdUnit(std::function<void()> actionDone, std::string_view position) override;
  // The home buttons' gate: a key's first press passes without an ad.
  void ShowAdCheckFirstClick(Action actionDone, const std::string& position);
  // Trades a rewarded video for the callback; no ready video: toasts and no callback.
  void ShowRewardVideo(std::function<void()> actionDone, std::string_view position) override;
  void SetDone();
  bool IsDone() const;
  void SetFirstUse();
  bool IsDoneFirstUse() const;

  // Starts the mediation SDK (once, from the consent step of the start-up chain).
  void LoadAdsMediation();
  // Clears doneAdsInterval and starts a capping wait (the native overlay closed).
  void SetAdsInterval();
  bool CanShowInter() const;
  void CheckResetAdsInterval();

  void LogAdEvent(const std::string& evName, const std::string& placement,
                  const std::string& error = "");
  void ShowMessage(const std::string& msg);
  bool CheckInternet() const;

  void LoadInterstitial();
  void LoadRewardedAd();
  void LoadFullAds();
  void TryInitAndRequestAd();
  void ReinitAdSdk();

  // Banner.
  void InitializeBannerAds();
  void DelayInitBanner();
  void ShowBanner() override;
  void ShowBannerOnly();
  void HideBanner() override;
  void ToggleBannerVisibility();
  void RemoveListen();
  void CheckBanner();

  // Medium rectangle.
  void InitializeMRecAds();
  void DelayInitMrecs();
  void ShowMRECsHandle();
  void ShowMRECsBottom();
  void ShowMRECsCenter();
  void ShowMRECsLeft();
  void ShowMRECsCustom();
  void HideMRECs();
  void HideMRECsAndShowBanner();
  bool IsMRecShowing() const { return isMRecShowing; }
  // Grows at every hide of the rectangle: who hid it for a while can tell whether someone else
  // hid it meanwhile.
  int MRecHideCount() const { return mrecHideCount_; }
  bool IsNoAds() const;
  void SetOnHideMRECCanShowAOA();
  void RemoveListenMRECS();
  void CheckMRECS();

  // Clears the class-level state (tests, a fresh run).
  static void ResetStatics();

  // A remote setting of the live RemoteConfigControl; its initial value while there is none.
  template <typename T>
  static T Remote(T RemoteConfigControl::*field) {
    if (const RemoteConfigControl* rc = RemoteConfigControl::instance.get()) return rc->*field;
    static const RemoteConfigControl* const initial = new RemoteConfigControl();
    return initial->*field;
  }

 private:
  int mrecHideCount_ = 0;
  sdk::Mediation& Sdk() const;
  static double RetryDelay(int attempt);
  void OnSdkInitialized();
  void WaitEndAdsInterval();
  void SendAttribution(const std::string& name);
  void SendRevenue(const sdk::AdInfo& info);
  void ShowNativeOverlay(Action action);
  void RunPending(Action& action, bool restartCapping);

  // Interstitial handlers.
  void OnInterstitialLoaded();
  void OnInterstitialLoadFailed();
  void OnInterstitialDisplayed();
  void OnInterstitialDisplayFailed(const sdk::ErrorInfo& error);
  void OnInterstitialHidden();
  // Rewarded handlers.
  void OnRewardedLoadFailed();
  void OnRewardedReceivedReward();
  void OnRewardedHidden();
  void OnRewardedDisplayFailed();

  // Handlers are bound to this component, so they also drop out when it is destroyed.
  eng::Connection initConnection_;
  std::vector<eng::Connection> sdkConnections_;
  std::vector<eng::Connection> bannerConnections_;
  std::vector<eng::Connection> mrecConnections_;
  uint64_t rewardShows_ = 0;  // rewarded shows so far; the last one's number is its token
};
