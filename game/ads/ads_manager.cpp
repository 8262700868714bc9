/*
 * Loads and shows interstitial, rewarded, banner and medium-rectangle ads, and hands control back
 * to the game around them. LoadAdsMediation starts the SDK, whose initialized signal leads to
 * OnSdkInitialized; that connects the event handlers and schedules the first loads. From there SDK
 * events drive the cycle: failed loads retry after a growing delay, and a closed full-screen ad
 * brings the next load. A caller's continuation waits in a slot until the ad reports back. The
 * interstitial gate also needs doneAdsInterval, which drops when an interstitial is shown and
 * returns through a realtime timer.
 */
#include "game/ads/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/async/delayed.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "game/ads/app_open/break_ads_popup.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/ads/native/native_full_screen.h"
#include "game/core/ui/ui_manager.h"
#include "sdk/sdks.h"
#include "sdk/settings.h"

using eng::Log;
using eng::PlayerPrefs;

namespace {

const char* BoolText(bool b) { return b ? "True" : "False"; }

void Run(const AdsManager::Action& action, std::string_view what) {
  if (action) eng::Guarded(what, action);
}

// A plain decimal rendering ("0.0015", never an exponent).
std::string DecimalText(double v) {
  std::string s = fmt::format("{:.12f}", v);
  // 0.0015 is first "0.001500000000" and loses its trailing zeros; 2 becomes "2." and then loses
  // the point as well. Amounts that round to nothing at twelve decimals come out as "0".
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

UIManager* SceneUIManager() { return eng::Engine::Current().FindObjectOfType<UIManager>(); }

void HideBreakAdsPopup() {
  if (UIManager* ui = SceneUIManager()) ui->HidePopup<BreakAdsPopup>();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start

void AdsManager::Awake() {
  // A second manager removes its own object and leaves before it registers itself anywhere, so the
  // first one keeps serving. DontDestroyOnLoad below is what lets the first outlive its scene.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  eng::Engine::Current().DontDestroyOnLoad(gameObject());
  if (!isDebug) {
    capping.emplace(0);
    hasWaitRewarded = true;
  }
  const sdk::Settings& ids = sdk::Settings::Current();
  InterstitialAdUnitId = ids.interstitialAdUnitId;
  RewardedAdUnitId = ids.rewardedAdUnitId;
  BannerAdUnitId = ids.bannerAdUnitId;
  if (MrecAdUnitId.empty()) MrecAdUnitId = ids.mrecAdUnitId;
  AdServices::SetGate(this);
  AdServices::SetRewarded(this);
  AdServices::SetBanner(this);
}

void AdsManager::OnDestroy() {
  // A discarded duplicate is destroyed too and must not clear the reference to the manager still
  // in use.
  if (instance.get() == this) instance = nullptr;
}

// Clears state that is shared by the class and would outlive a manager, so a callback left from
// one run is not paid in the next.
void AdsManager::ResetStatics() {
  instance = nullptr;
  actionRewarded = nullptr;
  rewardedToken = 0;
  actionFullAds = nullptr;
  forceAdsPosition.clear();
  rewardAdsPosition.clear();
}

sdk::Mediation& AdsManager::Sdk() const { return sdk::Sdks::mediation(); }

// Seconds to wait before a retry, doubling and then capped: attempt 1 gives 2, attempt 3 gives 8,
// and 6 or more gives 64.
double AdsManager::RetryDelay(int attempt) { return std::pow(2.0, std::min(6, attempt)); }

void AdsManager::LoadAdsMediation() {
  if (isDebug) return;
  // Connected before Initialize so that a report raised during the call is not missed, and
  // connected once however often loading is requested.
  if (!initConnection_.connected())
    initConnection_ = Sdk().onSdkInitialized.Connect(this, [this] { OnSdkInitialized(); });
  Sdk().Initialize();
  if (PlayerPrefs::HasKey(kShowRateKey)) SetDone();
}

void AdsManager::OnSdkInitialized() {
  Log::Error("=====Mediation SDK is ready");
  sdk::Mediation& m = Sdk();
  // A restarted SDK reports again: keep one set of handlers.
  for (auto& c : sdkConnections_) c.Disconnect();
  sdkConnections_.clear();
  // The stored connections let the next report disconnect this set; without that, each event would
  // be handled twice after a restart.
  auto keep = [this](eng::Connection c) { sdkConnections_.push_back(c); };

  auto& inter = m.interstitial;
  keep(inter.onLoaded.Connect(
      this, [this](const std::string&, const sdk::AdInfo&) { OnInterstitialLoaded(); }));
  keep(inter.onLoadFailed.Connect(
      this, [this](const std::string&, const sdk::ErrorInfo&) { OnInterstitialLoadFailed(); }));
  keep(inter.onDisplayed.Connect(
      this, [this](const std::string&, const sdk::AdInfo&) { OnInterstitialDisplayed(); }));
  keep(inter.onDisplayFailed.Connect(
      this, [this](const std::string&, const sdk::ErrorInfo& e, const sdk::AdInfo&) {
        OnInterstitialDisplayFailed(e);
      }));
  keep(inter.onClicked.Connect(this, [this](const std::string&, const sdk::AdInfo&) {
    LogAdEvent("inter_ad", "InterstitialAdClickEvent");
    LogAdEvent("inter_ad", "InterstitialAdClickEvent_" + forceAdsPosition);
  }));
  keep(inter.onHidden.Connect(
      this, [this](const std::string&, const sdk::AdInfo&) { OnInterstitialHidden(); }));
  keep(inter.onRevenuePaid.Connect(
      this, [this](const std::string&, const sdk::AdInfo& info) { SendRevenue(info); }));
  LoadInterstitial();

  auto& rew = m.rewarded;
  keep(rew.onLoaded.Connect(this, [this](const std::string&, const sdk::AdInfo&) {
    rewardedRetryAttempt = 0;
    LogAdEvent("reward_ad", "RewardedVideoAdLoadSuccessEvent");
  }));
  keep(rew.onLoadFailed.Connect(
      this, [this](const std::string&, const sdk::ErrorInfo&) { OnRewardedLoadFailed(); }));
  keep(rew.onDisplayed.Connect(this, [this](const std::string&, const sdk::AdInfo&) {
    SendAttribution("af_rewarded_displayed");
    // Asks for the next video soon after this one appears. OnRewardedHidden asks again, which does
    // nothing if one is ready by then.
    eng::Delayed::Call(this, 0.5f, [this] { LoadRewardedAd(); });
    LogAdEvent("reward_ad", "RewardedVideoAdDisplayedEvent");
  }));
  keep(
      rew.onDisplayFailed.Connect(this, [this](const std::string&, const sdk::ErrorInfo&,
                                               const sdk::AdInfo&) { OnRewardedDisplayFailed(); }));
  keep(rew.onClicked.Connect(
      this, [](const std::string&, const sdk::AdInfo&) { Log::Error("Rewarded ad clicked"); }));
  keep(rew.onHidden.Connect(
      this, [this](const std::string&, const sdk::AdInfo&) { OnRewardedHidden(); }));
  keep(rew.onRevenuePaid.Connect(
      this, [this](const std::string&, const sdk::AdInfo& info) { SendRevenue(info); }));
  keep(rew.onReceivedReward.Connect(
      this, [this](const std::string&, const sdk::Reward&, const sdk::AdInfo&) {
        OnRewardedReceivedReward();
      }));
  // The first requests are spread out instead of going to the SDK together: interstitial now,
  // medium rectangle after 0.25 s, rewarded after 0.3 s and banner after 0.5 s.
  eng::Delayed::Call(this, 0.3f, [this] { LoadRewardedAd(); });

  eng::Delayed::Call(this, 0.5f, [this] { InitializeBannerAds(); });
  InitializeMRecAds();
}

// ---------------------------------------------------------------------------------------------
// Loading

void AdsManager::LoadInterstitial() {
  Log::Error("Load Full Ads");
  // An SDK that is not ready counts as a failed attempt: the call schedules itself again after 2,
  // 4, 8 seconds and so on, using the same counter as real load failures until a load succeeds.
  if (!Sdk().IsInitialized()) {
    int n = ++interstitialRetryAttempt;
    Log::Error("Load Full Ads - SDK not ready");
    eng::Delayed::Call(this, static_cast<float>(RetryDelay(n)), [this] { LoadInterstitial(); });
    return;
  }
  if (Sdk().IsInterstitialReady(InterstitialAdUnitId)) {
    Log::Error("Load Full Ads - AdsIsReady - Not Load");
    return;
  }
  Sdk().LoadInterstitial(InterstitialAdUnitId);
  // Start of the load in whole seconds, subtracted in OnInterstitialLoaded: a load begun at 12.7
  // and done at 15.2 is logged as 15 - 12 = 3.
  tracking_timeLoadAds = static_cast<int>(eng::Engine::Current().time().time);
}

// Unlike the interstitial, this schedules no retry of its own when the SDK is not ready; the
// request is simply dropped, and OnSdkInitialized makes a new one.
void AdsManager::LoadRewardedAd() {
  if (Sdk().IsInitialized() && !Sdk().IsRewardedAdReady(RewardedAdUnitId))
    Sdk().LoadRewardedAd(RewardedAdUnitId);
}

void AdsManager::LoadFullAds() { LoadInterstitial(); }

void AdsManager::TryInitAndRequestAd() {
  ReinitAdSdk();
  LoadRewardedAd();
  LoadInterstitial();
}

void AdsManager::ReinitAdSdk() {
  if (CheckInternet() && !Sdk().IsInitialized()) Sdk().Initialize();
}

void AdsManager::OnInterstitialLoaded() {
  interstitialRetryAttempt = 0;
  int waited = static_cast<int>(eng::Engine::Current().time().time) - tracking_timeLoadAds;
  LogAdEvent("inter_ad", "InterstitialAdLoadedEvent");
  LogAdEvent("inter_ad", fmt::format("InterstitialAdLoadedEvent_TimeLoad_{0}", waited));
}

void AdsManager::OnInterstitialLoadFailed() {
  SendAttribution("af_inters_load_fail");
  int n = ++interstitialRetryAttempt;
  eng::Delayed::Call(this, static_cast<float>(RetryDelay(n)), [this] { LoadInterstitial(); });
  LogAdEvent("inter_ad", "InterstitialAdLoadFailedEvent");
}

void AdsManager::OnRewardedLoadFailed() {
  SendAttribution("af_rewarded_load_fail");
  int n = ++rewardedRetryAttempt;
  eng::Delayed::Call(this, static_cast<float>(RetryDelay(n)), [this] { LoadRewardedAd(); });
  LogAdEvent("reward_ad", "RewardedVideoAdLoadFailedEvent");
}

// ---------------------------------------------------------------------------------------------
// The interstitial gate

void AdsManager::ShowAdUnit(std::function<void()> actionDone, std::string_view position) {
  ShowAdUnit(std::move(actionDone), std::string(position), false, {}, false);
}

// Each refusal runs actionDone at once so that the game goes on; otherwise the continuation is
// moved to the overlay or to actionFullAds and runs later. hasAd runs just when an interstitial is
// about to open.
void AdsManager::ShowAdUnit(Action actionDone, const std::string& position, bool needBreakAds,
                            Action hasAd, bool ignore_ads_interval) {
  Log::Error("===Show Full Ads: {0}", position);
  forceAdsPosition = position;
  if (isDebug || !IsDone()) return Run(actionDone, "ad gate continuation");
  Log::Error("===Show Full Ads ISDONE PASS");
  if (!Remote(&RemoteConfigControl::inter_ad_on_off))
    return Run(actionDone, "ad gate continuation");
  Log::Error("===Show Full Ads TURN ON");
  // The overlay's own requests ("immersive") never go back to it, so the two cannot loop.
  if (timesToSkipInter == Remote(&RemoteConfigControl::times_toskip_inter) && doneAdsInterval &&
      position != "immersive") {
    // After a reset the counter grows by one per interstitial shown, so with times_toskip_inter at
    // 3, three interstitials are followed by one overlay. At 0 each eligible request goes to the
    // overlay.
    timesToSkipInter = 0;
    ShowNativeOverlay(std::move(actionDone));
    Log::Error("===Show Full Ads SKIP");
    return;
  }
  SendAttribution("af_inters_call_show");
  Log::Error("doneinterval: {}", BoolText(doneAdsInterval));
  if (!doneAdsInterval && !ignore_ads_interval) {
    Log::Error("miss time");
    return Run(actionDone, "ad gate continuation");
  }
  Log::Error("===Show Full Ads SHOW INTER");
  AudioAdManager::RemoveAdIconIfAny();
  SendAttribution("af_inters_passed_capping_time");
  if (!Sdk().IsInterstitialReady(InterstitialAdUnitId)) {
    // The overlay sends its requests back here as "immersive" when it has no ad of its own.
    if (position == "immersive") return Run(actionDone, "ad gate continuation");
    ShowNativeOverlay(std::move(actionDone));
    return;
  }
  // The popup stays up until the displayed or display-failed handler hides it again.
  if (needBreakAds)
    if (UIManager* ui = SceneUIManager()) ui->ShowPopup<BreakAdsPopup>();
  AppOpenAdManager::ResumeFromAds = true;
  Log::Error("ad ready, show ad");
  SendAttribution("af_inters_available");
  // The state is complete before ShowInterstitial, since the SDK's events read the slot. Dropping
  // the flag here makes ordinary requests fail the interval test until a timer raises it again.
  doneAdsInterval = false;
  actionFullAds = std::move(actionDone);
  isAdsShowing = true;
  Run(hasAd, "ad gate before-show callback");
  ++timesToSkipInter;
  Sdk().ShowInterstitial(InterstitialAdUnitId, "");
}

// The first request for a position stores a key named after it and continues without an ad; later
// ones go to the gate once IsDone holds. The stored value is irrelevant, as its presence is what
// counts.
void AdsManager::ShowAdCheckFirstClick(Action actionDone, const std::string& position) {
  if (PlayerPrefs::HasKey(position) && IsDone()) {
    ShowAdUnit(std::move(actionDone), position, false, {}, false);
    return;
  }
  PlayerPrefs::SetInt(position, 0);
  Run(actionDone, "ad gate continuation");
}

void AdsManager::ShowNativeOverlay(Action action) {
  UINativeCanvasManager::OnShowNativeFullScreen(std::move(action));
}

void AdsManager::RunPending(Action& action, bool restartCapping) {
  if (!action) return;
  // The slot is emptied before the call, so an action that starts another ad can fill it without
  // losing the new callback, and a second event for the same ad finds nothing to run.
  Action run = std::exchange(action, nullptr);
  Run(run, "ad callback");
  if (restartCapping) WaitEndAdsInterval();
}

void AdsManager::OnInterstitialHidden() {
  AppOpenAdManager::ResumeFromAds = false;
  ++_timesToShowNative;
  // The count is raised first, so at a setting of 2 the first close runs the continuation directly
  // and the second goes to the overlay and restarts the count. At 0 the test does not match.
  if (_timesToShowNative == Remote(&RemoteConfigControl::times_inter_toshow_native)) {
    _timesToShowNative = 0;
    // The overlay now owns the continuation and runs it when it closes.
    ShowNativeOverlay(std::exchange(actionFullAds, nullptr));
    eng::Delayed::Call(this, 0.5f, [this] { LoadInterstitial(); });
    // RunPending restarts the interval on the ordinary path; this branch bypasses it and must do
    // so itself.
    WaitEndAdsInterval();
    return;
  }
  RunPending(actionFullAds, true);
  eng::Delayed::Call(this, 0.5f, [this] { LoadInterstitial(); });
  LogAdEvent("inter_ad", "InterstitialAdClosedEvent");
  LogAdEvent("inter_ad", "InterstitialAdClosedEvent_" + forceAdsPosition);
}

void AdsManager::OnInterstitialDisplayed() {
  SendAttribution("af_inters_displayed");
  HideBreakAdsPopup();
}

void AdsManager::OnInterstitialDisplayFailed(const sdk::ErrorInfo& error) {
  HideBreakAdsPopup();
  Log::Error("Interstitial failed to display with error code: {}", error.message);
  // No ad was seen, but the continuation still runs, or the caller would be left waiting. The
  // interval starts over as it does after a shown ad.
  RunPending(actionFullAds, true);
  eng::Delayed::Call(this, 0.5f, [this] { LoadInterstitial(); });
  LogAdEvent("inter_ad", "InterstitialAdShowFailedEvent");
}

// ---------------------------------------------------------------------------------------------
// Capping

void AdsManager::WaitEndAdsInterval() {
  doneAdsInterval = false;
  // Earlier waits keep running: the flag comes back when the first of them ends.
  float seconds = static_cast<float>(Remote(&RemoteConfigControl::inter_ad_capping_time));
  // Realtime, so a paused game does not hold the interval open. With 30 seconds configured and
  // waits begun at 0 and 10, the flag is up at 30, not 40.
  eng::Delayed::CallRealtime(this, seconds, [this] { doneAdsInterval = true; });
}

void AdsManager::SetAdsInterval() { WaitEndAdsInterval(); }

bool AdsManager::CanShowInter() const {
  return doneAdsInterval && Sdk().IsInterstitialReady(InterstitialAdUnitId);
}

// isAdsShowing is raised by both interstitial and rewarded shows. Lowering it here makes repeated
// calls do nothing: just the first one after a show restarts the interval.
void AdsManager::CheckResetAdsInterval() {
  if (!isAdsShowing) return;
  isAdsShowing = false;
  WaitEndAdsInterval();
}

// ---------------------------------------------------------------------------------------------
// Rewarded videos

void AdsManager::ShowRewardVideo(std::function<void()> actionDone, std::string_view position) {
  if (isDebug) return Run(actionDone, "reward callback");
  rewardAdsPosition = std::string(position);
  SendAttribution("af_rewarded_call_show");
  if (Sdk().IsRewardedAdReady(RewardedAdUnitId)) {
    AudioAdManager::RemoveAdIconIfAny();
    AppOpenAdManager::ResumeFromAds = true;
    SendAttribution("af_rewarded_available");
    // A newer show takes the slot: an earlier callback still waiting for its reward is dropped.
    actionRewarded = std::move(actionDone);
    // The token names this show, so the timer in OnRewardedHidden can tell whether the slot still
    // belongs to the ad it was started for.
    rewardedToken = ++rewardShows_;
    isAdsShowing = true;
    Sdk().ShowRewardedAd(RewardedAdUnitId, "");
    return;
  }
  // actionDone is not run on this path: without a video there is no reward, and the player gets a
  // message instead.
  ShowMessage("Ads not ready yet!");
  if (CheckInternet()) {
    LogAdEvent("reward_ad", "RewardedVideoAdNotReady_InternetReady");
  } else {
    ShowMessage("No internet connection!");
    LogAdEvent("reward_ad", "RewardedVideoAdNotReady_InternetNotReady");
  }
}

void AdsManager::OnRewardedReceivedReward() {
  SendAttribution("af_rewarded_completed");
  if (actionRewarded) {
    // The reward lands a moment after the video, in real time (the game may be paused). It is
    // taken out of the slot now, so a show started during the wait keeps its own callback.
    Action reward = std::exchange(actionRewarded, nullptr);
    // With the token cleared, a drop timer already started by OnRewardedHidden no longer matches
    // and does nothing.
    rewardedToken = 0;
    eng::Delayed::CallRealtime(this, static_cast<float>(kWaitRewardedSeconds),
                               [reward] { Run(reward, "reward callback"); });
  }
  // Runs even with an empty slot, so a finished video holds back interstitials either way.
  WaitEndAdsInterval();
  LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent");
  LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent_" + rewardAdsPosition);
}

void AdsManager::OnRewardedHidden() {
  eng::Delayed::Call(this, 0.5f, [this] { LoadRewardedAd(); });
  AppOpenAdManager::ResumeFromAds = false;
  LogAdEvent("reward_ad", "RewardedVideoAdDismissedEvent");
  if (!actionRewarded) return;
  // Closed before its reward: a late reward event may still pay it, then it is dropped.
  const uint64_t token = rewardedToken;
  eng::Delayed::CallRealtime(this, static_cast<float>(kLateRewardSeconds), [token] {
    // If show 7 closes unpaid and show 8 begins within the wait, the token is 8 and the timer for
    // 7 leaves the new callback in place.
    if (rewardedToken != token) return;
    actionRewarded = nullptr;
    rewardedToken = 0;
  });
}

void AdsManager::OnRewardedDisplayFailed() {
  eng::Delayed::Call(this, 0.5f, [this] { LoadRewardedAd(); });
  LogAdEvent("reward_ad", "RewardedVideoAdShowFailedEvent");
  // The video never played: nothing can pay its callback.
  actionRewarded = nullptr;
  rewardedToken = 0;
}

// ---------------------------------------------------------------------------------------------
// Gates and helpers

void AdsManager::SetDone() {
  Log::Error("=====set done");
  // IsDone tests that the key exists, so one write is enough, and the early return avoids saving
  // again. Until then ShowAdUnit lets requests through without an ad.
  if (PlayerPrefs::HasKey(kDoneAdsKey)) return;
  PlayerPrefs::SetInt(kDoneAdsKey, 1);
  PlayerPrefs::Save();
}

bool AdsManager::IsDone() const { return PlayerPrefs::HasKey(kDoneAdsKey); }

void AdsManager::SetFirstUse() {
  if (PlayerPrefs::HasKey(kFirstUseKey)) return;
  PlayerPrefs::SetInt(kFirstUseKey, 1);
  PlayerPrefs::Save();
}

bool AdsManager::IsDoneFirstUse() const { return PlayerPrefs::HasKey(kFirstUseKey); }

void AdsManager::LogAdEvent(const std::string& evName, const std::string& placement,
                            const std::string& error) {
  if (AnalyticsManager* a = AnalyticsManager::instance.get())
    a->LogAdsEvent(evName, placement, error);
}

void AdsManager::SendAttribution(const std::string& name) {
  sdk::Sdks::attribution().SendEvent(name, {});
}

void AdsManager::ShowMessage(const std::string& msg) {
  sdk::Sdks::platform().ShowToast(msg, sdk::ToastLength::Short);
}

bool AdsManager::CheckInternet() const {
  return eng::Engine::Current().app().internetReachability !=
         eng::NetworkReachability::NotReachable;
}

// ---------------------------------------------------------------------------------------------
// Banner

void AdsManager::InitializeBannerAds() {
  if (isDebug) return;
  // CheckBanner runs this again, and leftover handlers would count each failure twice and schedule
  // two retries.
  RemoveListen();
  sdk::AdViewEvents& ev = Sdk().banner;
  bannerConnections_.push_back(
      ev.onLoaded.Connect(this, [this](const std::string& unit, const sdk::AdInfo&) {
        bannerRetryAttempt = 0;
        Log::Error("Banner Loaded:{}", unit);
        LogAdEvent("banner_ad", "banner_loaded");
      }));
  bannerConnections_.push_back(
      ev.onLoadFailed.Connect(this, [this](const std::string&, const sdk::ErrorInfo& e) {
        int n = ++bannerRetryAttempt;
        eng::Delayed::Call(this, static_cast<float>(RetryDelay(n)), [this] { DelayInitBanner(); });
        LogAdEvent("banner_ad", "banner_load_fail", e.message);
      }));
  bannerConnections_.push_back(ev.onRevenuePaid.Connect(
      this, [this](const std::string&, const sdk::AdInfo& info) { SendRevenue(info); }));
  DelayInitBanner();
}

void AdsManager::DelayInitBanner() {
  sdk::Mediation& m = Sdk();
  m.CreateBanner(BannerAdUnitId, sdk::AdViewPosition::BottomCenter);
  m.SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "false");
  m.SetBannerBackgroundColor(BannerAdUnitId, eng::Color{0, 0, 0, 1});
  m.SetBannerWidth(BannerAdUnitId, eng::Input::Get().screenWidth);
  // The banner starts hidden and appears when one of the show functions asks for it.
  m.HideBanner(BannerAdUnitId);
}

void AdsManager::ShowBanner() {
  if (!Remote(&RemoteConfigControl::banner_ad_on_off)) return;
  Sdk().ShowBanner(BannerAdUnitId);
  Sdk().UpdateBannerPosition(BannerAdUnitId, sdk::AdViewPosition::BottomCenter);
}

void AdsManager::ShowBannerOnly() {
  // Tested before the medium rectangle is hidden, so with banners switched off the rectangle stays
  // as it is.
  if (!Remote(&RemoteConfigControl::banner_ad_on_off)) return;
  HideMRECs();
  Sdk().ShowBanner(BannerAdUnitId);
  Sdk().UpdateBannerPosition(BannerAdUnitId, sdk::AdViewPosition::BottomCenter);
}

void AdsManager::HideBanner() { Sdk().HideBanner(BannerAdUnitId); }

void AdsManager::ToggleBannerVisibility() {
  if (isBannerShowing)
    Sdk().HideBanner(BannerAdUnitId);
  else
    Sdk().ShowBanner(BannerAdUnitId);
  isBannerShowing = !isBannerShowing;
}

void AdsManager::RemoveListen() {
  for (auto& c : bannerConnections_) c.Disconnect();
  bannerConnections_.clear();
}

void AdsManager::CheckBanner() {
  RemoveListen();
  InitializeBannerAds();
}

// ---------------------------------------------------------------------------------------------
// Medium rectangle

void AdsManager::InitializeMRecAds() {
  if (!Remote(&RemoteConfigControl::mrec_ad_on_off)) return;
  float d = Sdk().ScreenDensity();
  screenDensity = d;
  const eng::Input& screen = eng::Input::Get();
  // Converts pixels to density-independent units by dividing by d. At width 1080 and density 3, x
  // is 180 less half of MRECX_DP, which centres the rectangle; at height 2400, y is 688 less
  // MRECY_DP, the line at 86 percent of the height less the rectangle's own height.
  mrecBottomX = (screen.screenWidth * 0.5f - d * MRECX_DP * 0.5f) / d;
  mrecBottomY = (screen.screenHeight * 0.86f - d * MRECY_DP) / d;
  RemoveListenMRECS();
  sdk::AdViewEvents& ev = Sdk().mrec;
  mrecConnections_.push_back(ev.onLoaded.Connect(
      this, [this](const std::string&, const sdk::AdInfo&) { mrecsRetryAttempt = 0; }));
  mrecConnections_.push_back(
      ev.onLoadFailed.Connect(this, [this](const std::string&, const sdk::ErrorInfo&) {
        int n = ++mrecsRetryAttempt;
        eng::Delayed::Call(this, static_cast<float>(RetryDelay(n)), [this] { DelayInitMrecs(); });
      }));
  mrecConnections_.push_back(
      ev.onClicked.Connect(this, [](const std::string&, const sdk::AdInfo&) {}));
  mrecConnections_.push_back(ev.onRevenuePaid.Connect(
      this, [this](const std::string&, const sdk::AdInfo& info) { SendRevenue(info); }));
  eng::Delayed::Call(this, 0.25f, [this] { DelayInitMrecs(); });
}

void AdsManager::DelayInitMrecs() {
  Sdk().CreateMRec(MrecAdUnitId, sdk::AdViewPosition::BottomCenter);
}

void AdsManager::ShowMRECsHandle() {
  bool on = Remote(&RemoteConfigControl::mrec_ad_on_off);
  Log::Error("== mrec{}", BoolText(on));
  // The remote switch, debug mode and the stored no-ads flag each stop the rectangle.
  // isMRecShowing is set past this test, so it stays unchanged on a refused request.
  if (!on || isDebug || IsNoAds()) return;
  HideBanner();
  isMRecShowing = true;
  Sdk().ShowMRec(MrecAdUnitId);
}

void AdsManager::ShowMRECsBottom() {
  HideBanner();
  Sdk().UpdateMRecPosition(MrecAdUnitId, sdk::AdViewPosition::BottomCenter);
  ShowMRECsHandle();
}

void AdsManager::ShowMRECsCenter() {
  Sdk().UpdateMRecPosition(MrecAdUnitId, sdk::AdViewPosition::Centered);
  ShowMRECsHandle();
}

void AdsManager::ShowMRECsLeft() {
  ShowMRECsHandle();
  Sdk().UpdateMRecPosition(MrecAdUnitId, sdk::AdViewPosition::CenterLeft);
}

// Moves the rectangle without showing it, and relies on InitializeMRecAds having worked out
// mrecBottomX and mrecBottomY.
void AdsManager::ShowMRECsCustom() {
  ShowBanner();
  Sdk().UpdateMRecPosition(MrecAdUnitId, mrecBottomX, mrecBottomY);
}

void AdsManager::HideMRECs() {
  Sdk().HideMRec(MrecAdUnitId);
  isMRecShowing = false;
  ++mrecHideCount_;
}

void AdsManager::HideMRECsAndShowBanner() {
  HideMRECs();
  ShowBannerOnly();
}

bool AdsManager::IsNoAds() const { return PlayerPrefs::GetInt(kNoAdsKey, 0) != 0; }

void AdsManager::SetOnHideMRECCanShowAOA() { AppOpenAdManager::ResumeFromAds = false; }

void AdsManager::RemoveListenMRECS() {
  for (auto& c : mrecConnections_) c.Disconnect();
  mrecConnections_.clear();
}

void AdsManager::CheckMRECS() {
  RemoveListenMRECS();
  InitializeMRecAds();
}

// ---------------------------------------------------------------------------------------------
// Revenue

void AdsManager::SendRevenue(const sdk::AdInfo& info) {
  // Reporting runs inside an SDK event, so a standard exception is logged here instead of passing
  // into the SDK. One thrown by the analytics call also skips the attribution report.
  try {
    std::string platform = sdk::Mediation::kPlatformName;
    std::string upper = platform, lower = platform;
    if (!platform.empty()) {
      // The two reports differ in the case of the first letter. The cast to unsigned char is
      // needed because std::toupper is undefined for negative values other than EOF.
      upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(platform[0])));
      lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(platform[0])));
    }
    sdk::Sdks::analytics().LogEvent("ad_impression", {{"ad_platform", upper},
                                                      {"ad_source", info.networkName},
                                                      {"ad_unit_name", info.adUnitId},
                                                      {"ad_format", info.format},
                                                      {"value", info.revenue},
                                                      {"currency", "USD"}});
    sdk::AdRevenueRecord record;
    record.monetizationNetwork = info.networkName;
    record.mediationNetwork = sdk::MediationNetwork::Mediation;
    record.revenue = info.revenue;
    record.currency = "USD";
    // The value goes as text here, and DecimalText keeps a tiny revenue such as 0.000015 from
    // being written as 1.5e-05.
    record.additionalParameters = {{"ad_platform", lower},
                                   {"ad_source", info.networkName},
                                   {"ad_unit_name", info.adUnitId},
                                   {"ad_format", info.format},
                                   {"placement", info.placement},
                                   {"value", DecimalText(info.revenue)},
                                   {"currency", "USD"}};
    sdk::Sdks::attribution().LogAdRevenue(record);
  } catch (const std::exception& e) {
    Log::Error("Ad revenue report failed: {}", e.what());
  }
}
