/*
 * Drives app-open ads against simulated SDKs, from loading through the loading screen's handover
 * to the ad break that counts down after a return from the background. Tests move simulated time
 * on with Run and Frames, then read the recorded SDK calls, the manager's state and how often the
 * continuation ran. A break needs a held ad, start-up over, no full-screen ad in progress and the
 * capping time past, so tests that expect one call LoadAd and clear isStart first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "game/ads/app_open/break_ads_popup.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/ads/native/mobile_ads_manager.h"
#include "sdk/settings.h"
#include "tests/game/ads/ads_manager_fixture.h"

namespace {

// The ad manager, the mobile ads SDK's manager, the app-open manager and the ad-break overlay
// over fresh simulated SDKs.
class AppOpenTest : public AdsManagerTest {
 protected:
  // The queue is reached through static calls, so work posted by one test could outlive it.
  // Clearing it before the managers exist, and again in TearDown, keeps late callbacks out of the
  // next test.
  void SetUp() override {
    eng::MainThreadQueue::Clear();
    AdsManagerTest::SetUp();
    MakeAds();
    Make<MobileAdsManager>("MobileAds");
    aoa = Make<AppOpenAdManager>("AppOpen");
    MRECCollapManager::Create();
    popup = BreakAdsAOAPopup::Create();
  }
  void TearDown() override { eng::MainThreadQueue::Clear(); }

  sdk::SimMobileAds& mobile() { return *sdk::Sdks::Sim<sdk::SimMobileAds>(sdk::Sdks::mobileAds()); }
  size_t MobileCalls(std::string_view name) { return mobile().recorder().Count(name); }

  // The simulated load answers after one second, so 1.2 s is enough to hold an ad. A failed ASSERT
  // ends only this helper, not the calling test.
  void LoadAd() {
    aoa->LoadAd();
    Run(1.2);
    ASSERT_TRUE(aoa->IsAdAvailable());
  }
  // The loading screen hands over.
  void HandOver() {
    // Goes through the bridge rather than aoa, and asks for the ad while isStart is still true.
    AdServices::AppOpen().ShowAdIfAvailable([this] { ++runs; });
    AdServices::AppOpen().SetIsStart(false);
  }
  void ReturnFromBackground() {
    engine.SetPaused(true);
    Frames(1);
    engine.SetPaused(false);
    Frames(1);
  }
  // Shows the held ad, lets it open and closes it.
  void ShowAndCloseAd() {
    aoa->ShowAdIfAvailable([this] { ++runs; });
    Frames(3);
    mobile().CloseShownAd();
    Frames(3);
  }

  AppOpenAdManager* aoa = nullptr;
  BreakAdsAOAPopup* popup = nullptr;
  int runs = 0;
};

TEST_F(AppOpenTest, ServesTheCoreBridgeAndTheFirstManagerWins) {
  EXPECT_EQ(&AdServices::AppOpen(), static_cast<IAppOpenAds*>(aoa));
  EXPECT_TRUE(AdServices::AppOpen().IsStart());
  AdServices::AppOpen().SetIsStart(false);
  EXPECT_FALSE(aoa->isStart);

  // The duplicate must leave both the static instance and the bridge with the first manager. The
  // frame gives the removal of its game object time to take effect.
  auto* second = Make<AppOpenAdManager>("AppOpen2");
  Frames(1);
  EXPECT_EQ(AppOpenAdManager::instance.get(), aoa);
  EXPECT_EQ(&AdServices::AppOpen(), static_cast<IAppOpenAds*>(aoa));
  EXPECT_EQ(engine.FindGameObject("AppOpen2"), nullptr);
  (void)second;
}

// The unit of the remote settings, or in a development build the vendor's test unit.
TEST_F(AppOpenTest, DevelopmentBuildsLoadTheTestUnit) {
  const sdk::Settings shipped = sdk::Settings::Current();
  aoa->ID_TIER_1 = "ca-app-pub-1234567890123456/1234567890";
  for (const bool development : {false, true}) {
    SCOPED_TRACE(development ? "development build" : "release build");
    sdk::Settings s = shipped;
    s.developmentBuild = development;
    sdk::Settings::Set(s);
    // Both passes share one recorder and one manager. Clearing the calls and dropping the held ad
    // makes the single load found below belong to this pass.
    mobile().recorder().Clear();
    aoa->ad.reset();
    aoa->LoadAd();
    const auto loads = mobile().recorder().Named("LoadAppOpenAd");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].args[0], development ? shipped.appOpenTestAdUnitId : aoa->ID_TIER_1);
    Run(1.2);
  }
  sdk::Settings::Set(shipped);
}

TEST_F(AppOpenTest, HandOverWithoutALoadedAdContinuesAtOnce) {
  aoa->LoadAd();  // answers only after a second
  HandOver();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(MobileCalls("ShowAppOpenAd"), 0u);
  EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
}

// Switched off, debug mode: the continuation runs at once even with an ad held.
TEST_F(AppOpenTest, SwitchedOffOrDebugContinuesAtOnce) {
  LoadAd();
  // Pass 0 has the remote switch off and debug off, pass 1 has the switch on and debug on, so each
  // condition must skip the ad by itself.
  for (int c = 0; c < 2; ++c) {
    remote->open_ad_on_off = c != 0;
    ads->isDebug = c != 0;
    runs = 0;
    HandOver();
    EXPECT_EQ(runs, 1) << c;
  }
  EXPECT_EQ(MobileCalls("ShowAppOpenAd"), 0u);
  EXPECT_TRUE(aoa->IsAdAvailable());
}

// The paid event comes right after the ad opens: the continuation runs then, once, and the
// close only frees the ad, starts the capping and loads the next one.
TEST_F(AppOpenTest, HandOverWithALoadedAdContinuesAtThePaidEventOnce) {
  LoadAd();
  eng::ScopedLogCapture log;
  HandOver();
  // Showing is asynchronous: ResumeFromAds is up as soon as the ad is asked for, while the
  // continuation waits for an event some frames later.
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
  EXPECT_EQ(MobileCalls("ShowAppOpenAd"), 1u);
  Frames(3);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(aoa->isShowingAd);
  EXPECT_TRUE(mobile().IsFullScreenAdShowing());
  EXPECT_TRUE(log.Contains("Displayed app open ad"));
  EXPECT_TRUE(log.Contains("Received paid event. (currency: USD, value: 1500"));

  mobile().CloseShownAd();
  Frames(3);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(aoa->isShowingAd);
  EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
  EXPECT_FALSE(aoa->doneAdsInterval);
  EXPECT_EQ(MobileCalls("LoadAppOpenAd"), 2u);
  Run(1.2);
  EXPECT_TRUE(aoa->IsAdAvailable());
}

TEST_F(AppOpenTest, PaidEventReportsRevenueToAnalyticsAndAttribution) {
  LoadAd();
  HandOver();
  Frames(3);
  auto events = sdk::Sdks::analytics().EventsNamed("ad_impression");
  ASSERT_EQ(events.size(), 1u);
  std::vector<std::string> names, values;
  for (const auto& p : events[0].parameters) {
    names.push_back(p.name);
    values.push_back(p.ToString());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                             "ad_format", "value", "currency"}));
  EXPECT_EQ(values[0], "SimMediationAdapter");
  EXPECT_EQ(values[1], "SimNetwork");
  EXPECT_EQ(values[2], aoa->ID_TIER_1);
  EXPECT_EQ(values[3], "AOA");
  // The paid event carries 1500 millionths of the currency unit: 1500 / 1,000,000 = 0.0015.
  EXPECT_EQ(values[4], "0.0015");
  EXPECT_EQ(values[5], "USD");

  const auto& revenues = sdk::Sdks::attribution().adRevenues();
  ASSERT_EQ(revenues.size(), 1u);
  EXPECT_EQ(revenues[0].monetizationNetwork, "SimNetwork");
  EXPECT_EQ(revenues[0].mediationNetwork, sdk::MediationNetwork::MobileAds);
  EXPECT_DOUBLE_EQ(revenues[0].revenue, 0.0015);
  EXPECT_EQ(revenues[0].additionalParameters,
            (sdk::TextParameters{{"ad_platform", "SimMediationAdapter"},
                                 {"ad_source", "SimNetwork"},
                                 {"ad_unit_name", aoa->ID_TIER_1},
                                 {"ad_format", "AOA"},
                                 {"placement", ""},
                                 {"value", "0.0015"},
                                 {"currency", "USD"}}));
}

// A failed show must still run the continuation, or the game would wait forever behind the loading
// screen. It also clears ResumeFromAds and starts the second load, while doneAdsInterval stays
// true because no ad was seen.
TEST_F(AppOpenTest, FailureToShowContinuesDropsTheAdAndReloadsWithoutCapping) {
  sdk::SimConfig::Current().appOpen.showFails = true;
  LoadAd();
  HandOver();
  Frames(3);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
  EXPECT_TRUE(aoa->doneAdsInterval);
  EXPECT_FALSE(aoa->IsAdAvailable());
  EXPECT_EQ(MobileCalls("LoadAppOpenAd"), 2u);
}

// The first try and two retries make three loads. Ten seconds leave room for more one-second
// answers, so a count of 3 shows that retrying ended. The handover then continues without an ad.
TEST_F(AppOpenTest, ThreeLoadFailuresInARowStopLoading) {
  sdk::SimConfig::Current().appOpen.fill = false;
  eng::ScopedLogCapture log;
  aoa->LoadAd();
  Run(10);
  EXPECT_EQ(MobileCalls("LoadAppOpenAd"), 3u);
  EXPECT_EQ(aoa->tierIndex, 1);
  EXPECT_FALSE(aoa->IsAdAvailable());
  EXPECT_TRUE(log.Contains("======Failed to load the ad. (reason: No Fill)"));
  HandOver();
  EXPECT_EQ(runs, 1);
}

// The third try is the last one allowed. Its success leaves tierIndex at 1, the same value as
// after giving up.
TEST_F(AppOpenTest, TwoFailuresThenASuccessKeepTheAd) {
  sdk::SimConfig::Current().appOpen.failFirstLoads = 2;
  aoa->LoadAd();
  Run(4);
  EXPECT_EQ(MobileCalls("LoadAppOpenAd"), 3u);
  EXPECT_TRUE(aoa->IsAdAvailable());
  EXPECT_EQ(aoa->tierIndex, 1);
}

// isStart is still true because nothing has handed over. Four seconds outlast the three-second
// countdown, so a show without a visible popup would be caught too.
TEST_F(AppOpenTest, NoAdBreakDuringStartUp) {
  LoadAd();
  ReturnFromBackground();
  Run(4);
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(MobileCalls("ShowAppOpenAd"), 0u);
}

TEST_F(AppOpenTest, PauseAndResumeAreLogged) {
  eng::ScopedLogCapture log;
  ReturnFromBackground();
  EXPECT_TRUE(log.Contains("=== Velko application pause is True"));
  EXPECT_TRUE(log.Contains("=== Velko application pause is False"));
}

// The countdown follows real time: it runs on with the game paused at time scale 0.
TEST_F(AppOpenTest, AdBreakCountsDownInRealTimeThenShowsTheAd) {
  LoadAd();
  aoa->isStart = false;
  engine.time().timeScale = 0;
  ReturnFromBackground();
  EXPECT_TRUE(popup->IsShowing());
  EXPECT_EQ(popup->text(), "Ad break (3s)");
  // At 0.95 s the first tick is still to come, at 1.05 s it has passed. The later checks fall at
  // 2.05 s, with 1s on display, and at 3.05 s, when the ad is asked for.
  Run(0.95);
  EXPECT_EQ(popup->text(), "Ad break (3s)");
  Run(0.1);
  EXPECT_EQ(popup->text(), "Ad break (2s)");
  Run(1);
  EXPECT_EQ(popup->text(), "Ad break (1s)");
  EXPECT_EQ(MobileCalls("ShowAppOpenAd"), 0u);
  Run(1);
  EXPECT_EQ(MobileCalls("ShowAppOpenAd"), 1u);
  EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
  Frames(3);
  EXPECT_FALSE(popup->IsShowing());  // hidden with the continuation, at the paid event
}

TEST_F(AppOpenTest, NoAdBreakWithinTheCappingTimeAfterAnAppOpenAdClosed) {
  LoadAd();
  aoa->isStart = false;
  ShowAndCloseAd();
  Run(1.2);  // the next ad has loaded
  ASSERT_TRUE(aoa->IsAdAvailable());
  engine.time().timeScale = 0;  // the capping counts real time
  // 1.2 + 33 = 34.2 s after the close is still capped; another 1.5 s makes 35.7 s and the break is
  // allowed.
  Run(33);
  ReturnFromBackground();
  EXPECT_FALSE(popup->IsShowing());
  Run(1.5);  // 35 s after the close
  ReturnFromBackground();
  EXPECT_TRUE(popup->IsShowing());
  EXPECT_EQ(popup->text(), "Ad break (3s)");
}

TEST_F(AppOpenTest, NoAdBreakWhileAnotherFullScreenAdIsInProgress) {
  LoadAd();
  aoa->isStart = false;
  StartSdk();
  ads->SetDone();
  ads->ShowAdUnit([] {}, "nex_step", false);
  // An interstitial raises the same ResumeFromAds flag, which blocks the break. After CloseAd the
  // break comes at once, so closing an interstitial does not start the app-open capping.
  ASSERT_TRUE(AppOpenAdManager::ResumeFromAds);
  ReturnFromBackground();
  EXPECT_FALSE(popup->IsShowing());
  CloseAd();
  ReturnFromBackground();
  EXPECT_TRUE(popup->IsShowing());
}

TEST_F(AppOpenTest, NoAdBreakWhileAnAppOpenAdIsOnScreen) {
  LoadAd();
  aoa->isStart = false;
  aoa->ShowAdIfAvailable([] {});
  Frames(3);
  // The paid event has already run the continuation by now, but the ad is still open. The end of
  // the continuation must not count as the end of the ad.
  ReturnFromBackground();
  EXPECT_FALSE(popup->IsShowing());
}

TEST_F(AppOpenTest, NoAdBreakWithoutAnAd) {
  aoa->isStart = false;
  ReturnFromBackground();
  EXPECT_FALSE(popup->IsShowing());
}

TEST_F(AppOpenTest, AdBreakSwitchedOffHidesAtOnce) {
  LoadAd();
  aoa->isStart = false;
  remote->open_ad_on_off = false;
  ReturnFromBackground();
  Run(4);
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(MobileCalls("ShowAppOpenAd"), 0u);
}

// A second return during the countdown starts it over: one ad is asked for, not two.
TEST_F(AppOpenTest, ReturnDuringTheCountdownRestartsIt) {
  LoadAd();
  aoa->isStart = false;
  ReturnFromBackground();
  Run(2);
  ReturnFromBackground();
  EXPECT_EQ(popup->text(), "Ad break (3s)");
  // The first countdown would have ended 3 s after the first return, yet 2 + 2.5 = 4.5 s pass
  // without a show. The restarted one ends within the next second.
  Run(2.5);
  EXPECT_EQ(MobileCalls("ShowAppOpenAd"), 0u);
  Run(1);
  EXPECT_EQ(MobileCalls("ShowAppOpenAd"), 1u);
}

TEST_F(AppOpenTest, EventsOfADestroyedManagerAreDropped) {
  LoadAd();
  HandOver();
  // The manager goes while the paid event is still to come. HandOver had set isStart to false, so
  // reading true afterwards shows that the bridge no longer answers from this manager.
  eng::Object::Destroy(aoa->gameObject());
  Frames(4);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(AdServices::AppOpen().IsStart());  // the bridge's default again
}

// ---- The countdown popup before an interstitial ----

class BreakAdsPopupTest : public AppOpenTest {
 protected:
  void SetUp() override {
    AppOpenTest::SetUp();
    eng::Canvas* canvas = eng::UI::CreateCanvas("Popups");
    breakPopup = BreakAdsPopup::Create(canvas->transform());
    breakPopup->OnInit(nullptr);
  }
  float Alpha() const { return breakPopup->CanvasGroup->alpha; }
  BreakAdsPopup* breakPopup = nullptr;
};

TEST_F(BreakAdsPopupTest, CountsFiveToZeroInRealTimeThenPassesTheGate) {
  engine.time().timeScale = 0;
  breakPopup->OnShow();
  EXPECT_EQ(Alpha(), 1);
  EXPECT_EQ(breakPopup->_roundImg->fillAmount, 0);
  std::vector<std::string> seen;
  // The text is sampled every frame but kept only when it changes, so a skipped or reordered
  // number breaks the comparison below.
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    const std::string& t = breakPopup->_txtText->text;
    if (seen.empty() || seen.back() != t) seen.push_back(t);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(AdsManager::forceAdsPosition, "break_ads");
  EXPECT_EQ(Alpha(), 0);  // the gate ran its continuation at once (no ads yet)
  // The ring follows game time: it stood still.
  EXPECT_EQ(breakPopup->_roundImg->fillAmount, 0);
  engine.time().timeScale = 1;
  Run(2.1);
  EXPECT_FLOAT_EQ(breakPopup->_roundImg->fillAmount, 1);
}

// Confirming does not wait for the countdown: the popup is hidden before a single frame has
// passed, and the position name tells this path from the timed one.
TEST_F(BreakAdsPopupTest, ConfirmPassesTheGateAndHides) {
  breakPopup->OnShow();
  breakPopup->_confirmBtn->onClick.Invoke();
  EXPECT_EQ(AdsManager::forceAdsPosition, "confirm_click");
  EXPECT_EQ(Alpha(), 0);
}

}  // namespace
