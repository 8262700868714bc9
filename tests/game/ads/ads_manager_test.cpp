#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/ads/native/native_full_screen.h"
#include "tests/game/ads/ads_manager_fixture.h"

using eng::PlayerPrefs;

namespace {

class InterstitialGateTest : public AdsManagerTest {
 protected:
  void SetUp() override {
    AdsManagerTest::SetUp();
    MakeAds();
  }
  std::function<void()> Count() {
    return [this] { ++runs; };
  }
  int runs = 0;
};

TEST_F(InterstitialGateTest, FreshInstallPassesEveryGateAndCreatesFirstClickKeys) {
  StartSdk();
  ASSERT_TRUE(ads->CanShowInter());

  ads->ShowAdUnit(Count(), "nex_step");
  ads->ShowAdCheckFirstClick(Count(), "lucky_click");
  ads->ShowAdCheckFirstClick(Count(), "lucky_click");
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(Calls("ShowInterstitial"), 0u);
  EXPECT_TRUE(PlayerPrefs::HasKey("lucky_click"));
  EXPECT_EQ(PlayerPrefs::GetInt("lucky_click", -1), 0);
  EXPECT_FALSE(ads->IsDone());

  ads->SetDone();
  EXPECT_EQ(PlayerPrefs::GetInt("done_ads"), 1);
  // A key never pressed passes once more; a known key now goes through the gate.
  ads->ShowAdCheckFirstClick(Count(), "job_click");
  EXPECT_EQ(runs, 4);
  EXPECT_TRUE(PlayerPrefs::HasKey("job_click"));
  ads->ShowAdCheckFirstClick(Count(), "lucky_click");
  EXPECT_EQ(Calls("ShowInterstitial"), 1u);
  EXPECT_EQ(AdsManager::forceAdsPosition, "lucky_click");
  EXPECT_EQ(runs, 4);
  CloseAd();
  EXPECT_EQ(runs, 5);
  EXPECT_TRUE(HasAdEvent("inter_ad", "InterstitialAdClosedEvent_lucky_click"));
}

TEST_F(InterstitialGateTest, ShowRateKeyOpensTheGateAtSdkStart) {
  PlayerPrefs::SetInt("show_rate", 1);
  eng::ScopedLogCapture log;
  ads->LoadAdsMediation();
  EXPECT_TRUE(ads->IsDone());
  EXPECT_TRUE(log.Contains("=====set done"));
  ads->SetDone();  // a second call keeps the key as it is
  EXPECT_EQ(PlayerPrefs::GetInt("done_ads"), 1);
}

TEST_F(InterstitialGateTest, CappingCountsRealTimeAndRunsOnWhilePaused) {
  StartSdk();
  ads->SetDone();
  ads->ShowAdUnit(Count(), "nex_step");
  ASSERT_EQ(Calls("ShowInterstitial"), 1u);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
  EXPECT_FALSE(ads->doneAdsInterval);
  CloseAd();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);

  Run(2);  // the reload after 0.5 s of game time
  ASSERT_TRUE(sim().IsInterstitialReady(ads->InterstitialAdUnitId));
  engine.time().timeScale = 0;
  Run(9);
  eng::ScopedLogCapture log;
  ads->ShowAdUnit(Count(), "start_live");
  EXPECT_TRUE(log.Contains("miss time"));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(Calls("ShowInterstitial"), 1u);

  Run(1.2);  // 12 s of real time since the close, the game still paused
  ads->ShowAdUnit(Count(), "start_live");
  EXPECT_EQ(Calls("ShowInterstitial"), 2u);
  EXPECT_EQ(runs, 2);
}

TEST_F(InterstitialGateTest, IgnoringTheIntervalShowsWithinTheCappingTime) {
  StartSdk();
  ads->SetDone();
  ads->ShowAdUnit(Count(), "nex_step");
  CloseAd();
  Run(2);
  int before = 0;
  ads->ShowAdUnit(
      Count(), "continue", false, [&] { before = runs + 1; }, true);
  EXPECT_EQ(Calls("ShowInterstitial"), 2u);
  EXPECT_EQ(before, 2);  // the has-ad callback ran before the show, the continuation not yet
  EXPECT_EQ(runs, 1);
}

TEST_F(InterstitialGateTest, SwitchedOffGateContinuesAtOnce) {
  StartSdk();
  ads->SetDone();
  remote->inter_ad_on_off = false;
  ads->ShowAdUnit(Count(), "nex_step");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Calls("ShowInterstitial"), 0u);
  EXPECT_EQ(Attribution("af_inters_call_show"), 0u);
}

TEST_F(InterstitialGateTest, DisplayFailureContinuesRestartsCappingAndReloads) {
  sdk::SimConfig cfg;
  cfg.interstitial.showFails = true;
  sdk::SimConfig::Set(cfg);
  StartSdk();
  ads->SetDone();
  const int loads = sim().LoadCount(ads->InterstitialAdUnitId);
  ads->ShowAdUnit(Count(), "nex_step");
  Frames(2);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(HasAdEvent("inter_ad", "InterstitialAdShowFailedEvent"));
  EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);  // a failure leaves the flag as it was
  EXPECT_FALSE(ads->doneAdsInterval);
  Run(0.6);
  EXPECT_EQ(sim().LoadCount(ads->InterstitialAdUnitId), loads + 1);
  Run(1.5);
  ads->ShowAdUnit(Count(), "nex_step");  // still within the capping time
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(Calls("ShowInterstitial"), 1u);
}

TEST_F(InterstitialGateTest, AttributionEventsOfAShownInterstitial) {
  StartSdk();
  ads->SetDone();
  sdk::Sdks::attribution().Clear();
  ads->ShowAdUnit(Count(), "nex_step");
  Frames(2);
  CloseAd();
  EXPECT_EQ(sdk::Sdks::attribution().EventNames(),
            (std::vector<std::string>{"af_inters_call_show", "af_inters_passed_capping_time",
                                      "af_inters_available", "af_inters_displayed"}));
}

// With an immersive ad loaded, the native overlay takes the gate's skip turn and follows every
// second close.
class GateWithOverlayTest : public InterstitialGateTest {
 protected:
  void SetUp() override {
    InterstitialGateTest::SetUp();
    canvas = UINativeCanvasManager::Create();
    StartSdk();
    ads->SetDone();
    Run(6);  // the overlay loads its immersive ad five real seconds after it is made
  }
  PopupNativeFullScreenUI& overlay() { return *canvas->_popupNativeAdsFullscreen; }
  void CloseOverlay() {
    Run(3.1);  // the close button shows after three seconds of game time
    overlay().OnHide();
  }
  // One gate call with the capping over; returns what the player saw.
  std::string Gate() {
    Run(13);
    const size_t shows = Calls("ShowInterstitial");
    const int before = runs;
    ads->ShowAdUnit(Count(), "nex_step");
    std::string seen;
    if (Calls("ShowInterstitial") > shows) {
      seen = "inter";
      CloseAd();
    }
    if (overlay().IsShowing()) {
      seen += seen.empty() ? "overlay" : "+overlay";
      EXPECT_EQ(runs, before);  // the continuation waits for the overlay
      CloseOverlay();
    }
    EXPECT_EQ(runs, before + 1) << "after " << seen;
    return seen;
  }
  UINativeCanvasManager* canvas = nullptr;
};

TEST_F(GateWithOverlayTest, DefaultCadenceAlternatesInterstitialsAndTheOverlay) {
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) seen.push_back(Gate());
  EXPECT_EQ(seen, (std::vector<std::string>{"inter", "inter+overlay", "overlay", "inter",
                                            "inter+overlay", "overlay"}));
}

TEST_F(GateWithOverlayTest, OverlayCloseRestartsTheCapping) {
  Gate();
  Gate();
  ASSERT_EQ(Gate(), "overlay");
  EXPECT_FALSE(ads->doneAdsInterval);
  Run(11);
  EXPECT_FALSE(ads->doneAdsInterval);
  Run(1.2);
  EXPECT_TRUE(ads->doneAdsInterval);
}

TEST_F(InterstitialGateTest, OfflineWithoutAnyAdContinuesOnceWithoutLooping) {
  engine.app().internetReachability = eng::NetworkReachability::NotReachable;
  UINativeCanvasManager::Create();  // no immersive ad yet
  ads->SetDone();
  eng::ScopedLogCapture log;
  for (const char* placement : {"nex_step", "start_live", "get_coins", "claim_coin"}) {
    const int before = runs;
    ads->ShowAdUnit(Count(), placement);
    EXPECT_EQ(runs, before + 1) << placement;
  }
  int viaOverlay = 0;
  for (const auto& e : log.sink().entries())
    if (e.text == "===Show Full Ads: immersive") ++viaOverlay;
  EXPECT_EQ(viaOverlay, 4);
}

// With times_toskip_inter 0 every eligible call is a skip turn; with no immersive ad and no
// interstitial loaded the overlay hands the call back and the gate continues exactly once.
TEST_F(InterstitialGateTest, SkipTurnAtZeroWithNothingLoadedContinuesOnce) {
  remote->times_toskip_inter = 0;
  UINativeCanvasManager::Create();  // no immersive ad yet
  ads->SetDone();
  eng::ScopedLogCapture log;
  for (int call = 1; call <= 3; ++call) {
    ads->ShowAdUnit(Count(), "nex_step");
    EXPECT_EQ(runs, call);
  }
  Run(1);
  EXPECT_EQ(runs, 3);
  int skips = 0;
  for (const auto& e : log.sink().entries())
    if (e.text == "===Show Full Ads SKIP") ++skips;
  EXPECT_EQ(skips, 3);
  EXPECT_EQ(Calls("ShowInterstitial"), 0u);
}

// Capping waits are not cancelled by later restarts: the flag returns when the earliest pending
// wait ends, whichever restart made it.
TEST_F(InterstitialGateTest, EarliestCappingWaitWins) {
  struct Case {
    const char* what;
    int firstSeconds;   // capping time when the first wait starts, at 0 s
    double secondAt;    // when the second restart comes
    int secondSeconds;  // capping time then
    double backAt;      // when the gate opens again
  };
  const Case cases[] = {
      {"a later restart does not push the opening back", 12, 5, 12, 12},
      {"a shorter later wait opens the gate first", 12, 2, 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double start = engine.time().unscaledTime;
    remote->inter_ad_capping_time = c.firstSeconds;
    ads->SetAdsInterval();
    Run(c.secondAt);
    remote->inter_ad_capping_time = c.secondSeconds;
    ads->SetAdsInterval();
    Run(c.backAt - c.secondAt - 0.1);
    EXPECT_FALSE(ads->doneAdsInterval);
    Run(0.2);
    EXPECT_TRUE(ads->doneAdsInterval);
    EXPECT_NEAR(engine.time().unscaledTime - start, c.backAt + 0.1, 0.02);
    Run(20);  // both waits over before the next case
  }
}

TEST_F(InterstitialGateTest, LoadFailuresRetryWithDoublingDelayCappedAt64Seconds) {
  sdk::SimConfig cfg;
  cfg.interstitial.fill = false;
  cfg.interstitial.latency = 0;
  cfg.rewarded.fill = false;
  cfg.rewarded.latency = 0;
  sdk::SimConfig::Set(cfg);
  ads->LoadAdsMediation();
  std::vector<double> interTimes, rewardTimes;
  size_t inter = 0, reward = 0;
  while ((interTimes.size() < 8 || rewardTimes.size() < 8) && engine.time().time < 400) {
    Frames(1);
    if (Calls("LoadInterstitial") > inter) interTimes.push_back(engine.time().time);
    if (Calls("LoadRewardedAd") > reward) rewardTimes.push_back(engine.time().time);
    inter = Calls("LoadInterstitial");
    reward = Calls("LoadRewardedAd");
  }
  const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
  for (const auto* times : {&interTimes, &rewardTimes}) {
    ASSERT_GE(times->size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_NEAR((*times)[i + 1] - (*times)[i], expected[i], 0.1) << "retry " << i + 1;
  }
  EXPECT_GE(Attribution("af_inters_load_fail"), 7u);
  EXPECT_GE(Attribution("af_rewarded_load_fail"), 7u);
  EXPECT_TRUE(HasAdEvent("inter_ad", "InterstitialAdLoadFailedEvent"));
  EXPECT_TRUE(HasAdEvent("reward_ad", "RewardedVideoAdLoadFailedEvent"));
}

TEST_F(InterstitialGateTest, ALoadAfterFailuresResetsTheRetryCount) {
  sdk::SimConfig cfg;
  cfg.interstitial.failFirstLoads = 2;
  sdk::SimConfig::Set(cfg);
  StartSdk();
  EXPECT_EQ(ads->interstitialRetryAttempt, 1);
  Run(2 + 1 + 4 + 1.5);
  EXPECT_EQ(ads->interstitialRetryAttempt, 0);
  EXPECT_TRUE(sim().IsInterstitialReady(ads->InterstitialAdUnitId));
  EXPECT_TRUE(HasAdEvent("inter_ad", "InterstitialAdLoadedEvent"));
}

TEST_F(InterstitialGateTest, LoadBeforeTheSdkStartsRetriesInGameTime) {
  eng::ScopedLogCapture log;
  ads->LoadInterstitial();
  EXPECT_TRUE(log.Contains("Load Full Ads"));
  EXPECT_EQ(ads->interstitialRetryAttempt, 1);
  Run(2.1);
  EXPECT_EQ(ads->interstitialRetryAttempt, 2);
  engine.time().timeScale = 0;  // retries wait for game time
  Run(10);
  EXPECT_EQ(ads->interstitialRetryAttempt, 2);
  EXPECT_EQ(Calls("LoadInterstitial"), 0u);
}

TEST_F(InterstitialGateTest, LoadedEventReportsTheWholeSecondsOfTheLoad) {
  sdk::SimConfig cfg;
  cfg.interstitial.latency = 2.2;  // requested at 0.5 s, loaded at 2.7 s
  sdk::SimConfig::Set(cfg);
  ads->LoadAdsMediation();
  Run(4);
  EXPECT_EQ(AdEvents("inter_ad"),
            (std::vector<std::string>{"InterstitialAdLoadedEvent",
                                      "InterstitialAdLoadedEvent_TimeLoad_2"}));
}

class RewardedTest : public AdsManagerTest {
 protected:
  void SetUp() override {
    AdsManagerTest::SetUp();
    MakeAds();
  }
  int rewards = 0;
};

TEST_F(RewardedTest, RewardLandsTwoTenthsOfARealSecondAfterTheRewardEvent) {
  StartSdk();
  engine.time().timeScale = 0;  // the wait runs on real time
  ads->ShowRewardVideo([this] { ++rewards; }, "");
  ASSERT_EQ(Calls("ShowRewardedAd"), 1u);
  EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
  EXPECT_EQ(Attribution("af_rewarded_available"), 1u);
  while (Attribution("af_rewarded_completed") == 0 && engine.time().unscaledTime < 20) Frames(1);
  ASSERT_EQ(Attribution("af_rewarded_completed"), 1u);
  EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);  // the close came in the same frame
  Run(0.15);
  EXPECT_EQ(rewards, 0);
  Run(0.1);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(ads->doneAdsInterval);  // a reward restarts the interstitial capping
  EXPECT_TRUE(HasAdEvent("reward_ad", "RewardedVideoAdRewardedEvent"));
  EXPECT_TRUE(HasAdEvent("reward_ad", "RewardedVideoAdDismissedEvent"));
}

TEST_F(RewardedTest, RewardAfterTheCloseEventStillArrivesOnce) {
  StartSdk();
  ads->ShowRewardVideo([this] { ++rewards; }, "");
  const std::string unit = ads->RewardedAdUnitId;
  sim().rewarded.onHidden.Emit(unit, sdk::AdInfo{});
  sim().rewarded.onReceivedReward.Emit(unit, sdk::Reward{}, sdk::AdInfo{});
  EXPECT_EQ(rewards, 0);
  Run(0.25);
  EXPECT_EQ(rewards, 1);
  Run(8);  // the video's own end adds nothing
  EXPECT_EQ(rewards, 1);
}

// A video closed before its reward pays nothing: not at its close, not through the interstitial
// close or display failure that follow, and not through a later video's reward.
TEST_F(RewardedTest, VideoClosedEarlyPaysNothingThenOrLater) {
  StartSdk();
  ads->SetDone();
  int early = 0;
  ads->ShowRewardVideo([&] { ++early; }, "");
  ASSERT_TRUE(sim().IsFullScreenAdShowing());
  CloseAd();
  Run(AdsManager::kLateRewardSeconds + 0.5);
  EXPECT_FALSE(static_cast<bool>(AdsManager::actionRewarded));  // dropped

  int continued = 0;
  ads->ShowAdUnit([&] { ++continued; }, "nex_step");  // plain close path
  ASSERT_EQ(Calls("ShowInterstitial"), 1u);
  CloseAd();
  sdk::SimConfig failing;
  failing.interstitial.showFails = true;
  sdk::SimConfig::Set(failing);
  Run(13);                                            // capping over, interstitial reloaded
  ads->ShowAdUnit([&] { ++continued; }, "nex_step");  // display failure path
  Frames(2);
  EXPECT_EQ(continued, 2);
  EXPECT_TRUE(HasAdEvent("inter_ad", "InterstitialAdShowFailedEvent"));

  ads->ShowRewardVideo([this] { ++rewards; }, "");
  while (Attribution("af_rewarded_completed") == 0 && engine.time().unscaledTime < 60) Frames(1);
  Run(0.5);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(early, 0);
}

TEST_F(RewardedTest, DisplayFailureDropsTheCallback) {
  sdk::SimConfig cfg;
  cfg.rewarded.showFails = true;
  sdk::SimConfig::Set(cfg);
  StartSdk();
  ads->ShowRewardVideo([this] { ++rewards; }, "");
  Frames(2);
  EXPECT_TRUE(HasAdEvent("reward_ad", "RewardedVideoAdShowFailedEvent"));
  EXPECT_FALSE(static_cast<bool>(AdsManager::actionRewarded));
  // A reward event that comes anyway finds nothing to pay.
  sim().rewarded.onReceivedReward.Emit(ads->RewardedAdUnitId, sdk::Reward{}, sdk::AdInfo{});
  Run(1);
  EXPECT_EQ(rewards, 0);
}

// A second show started inside the first video's 0.2 s wait keeps its own callback: each video
// pays its own reward once, after its own end.
TEST_F(RewardedTest, TwoShowsInsideTheWaitEachPayTheirOwnReward) {
  StartSdk();
  int first = 0, second = 0;
  ads->ShowRewardVideo([&] { ++first; }, "");
  while (Attribution("af_rewarded_completed") == 0 && engine.time().unscaledTime < 20) Frames(1);
  ASSERT_TRUE(sim().IsRewardedAdReady(ads->RewardedAdUnitId));  // reloaded during the video
  ads->ShowRewardVideo([&] { ++second; }, "");
  ASSERT_EQ(Calls("ShowRewardedAd"), 2u);
  Run(0.25);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);  // its video has only begun
  while (Attribution("af_rewarded_completed") == 1 && engine.time().unscaledTime < 40) Frames(1);
  EXPECT_EQ(second, 0);
  Run(0.25);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  Run(10);
  EXPECT_EQ(first + second, 2);
}

TEST_F(RewardedTest, NotReadyToastsAndDropsTheCallback) {
  struct Case {
    eng::NetworkReachability net;
    std::vector<std::string> toasts;
    const char* event;
  };
  const Case cases[] = {
      {eng::NetworkReachability::ViaLocalArea,
       {"Ads not ready yet!"},
       "RewardedVideoAdNotReady_InternetReady"},
      {eng::NetworkReachability::NotReachable,
       {"Ads not ready yet!", "No internet connection!"},
       "RewardedVideoAdNotReady_InternetNotReady"},
  };
  for (const Case& c : cases) {
    sdk::Sdks::Reset();
    engine.app().internetReachability = c.net;
    ads->ShowRewardVideo([this] { ++rewards; }, "");
    Run(3);
    EXPECT_EQ(sdk::Sdks::platform().toasts(), c.toasts);
    EXPECT_TRUE(HasAdEvent("reward_ad", c.event)) << c.event;
  }
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(static_cast<bool>(AdsManager::actionRewarded));
}

using AdsManagerSetupTest = AdsManagerTest;

TEST_F(AdsManagerSetupTest, DebugModePassesEverythingAndNeverStartsTheSdk) {
  MakeAds(true);
  ads->SetDone();
  ads->LoadAdsMediation();
  Run(3);
  int runs = 0;
  ads->ShowAdUnit([&] { ++runs; }, "nex_step");
  ads->ShowRewardVideo([&] { ++runs; }, "");
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(sim().recorder().Has("Initialize"));
  EXPECT_TRUE(sdk::Sdks::platform().toasts().empty());
}

TEST_F(AdsManagerSetupTest, FirstManagerWinsAndServesTheAdBridge) {
  AdsManager* first = MakeAds();
  Make<AdsManager>("Second");
  Frames(1);
  EXPECT_EQ(AdsManager::instance.get(), first);
  EXPECT_EQ(engine.FindObjectsOfType<AdsManager>().size(), 1u);
  EXPECT_EQ(&AdServices::Gate(), static_cast<IAdGate*>(first));
  EXPECT_EQ(&AdServices::Rewarded(), static_cast<IRewardedAds*>(first));
  EXPECT_EQ(&AdServices::Banner(), static_cast<IBanner*>(first));
  int runs = 0;
  AdServices::Gate().ShowAdUnit([&] { ++runs; }, "calim_salary");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(AdsManager::forceAdsPosition, "calim_salary");
}

}  // namespace
