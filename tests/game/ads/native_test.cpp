/*
 * Tests the full-screen native overlay and the native-ad panel against the simulated mobile ads
 * SDK. A request enters through the static OnShowNativeFullScreen with a continuation; the overlay
 * counts down, reveals its close button and runs the continuation on the press. When it cannot
 * show, the continuation runs at once or the request goes to the ad gate. The panel tests load one
 * ad and fill it in only once the host is fully visible. Loading delays run in real time and the
 * countdown in game time, so tests change timeScale to tell them apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/ads/native/immersive_ads.h"
#include "game/ads/native/mobile_ads_manager.h"
#include "game/ads/native/native_ads.h"
#include "game/ads/native/native_full_screen.h"
#include "sdk/settings.h"
#include "tests/game/ads/ads_manager_fixture.h"

namespace {

// The ad manager, the mobile ads SDK's manager and the kept-alive native overlay canvas.
class NativeOverlayTest : public AdsManagerTest {
 protected:
  void SetUp() override {
    // The queue is static and outlives a test, so callbacks left by an earlier one would otherwise
    // run inside this one.
    eng::MainThreadQueue::Clear();
    AdsManagerTest::SetUp();
    MakeAds();
    Make<MobileAdsManager>("MobileAds");
    canvas = UINativeCanvasManager::Create();
    overlay = canvas->_popupNativeAdsFullscreen.get();
  }
  void TearDown() override { eng::MainThreadQueue::Clear(); }

  sdk::SimMobileAds& mobile() { return *sdk::Sdks::Sim<sdk::SimMobileAds>(sdk::Sdks::mobileAds()); }
  // The immersive ad loads five real seconds after the overlay is made, and answers a second
  // later.
  void LoadImmersive() {
    Run(6.2);
    // A failed ASSERT leaves only this helper; the calling test still carries on.
    ASSERT_TRUE(overlay->_immersiveAdsRender->HasAdNative());
  }
  void Open() {
    // The continuation only counts, so a test can tell apart one that never ran, ran too early or
    // ran twice.
    UINativeCanvasManager::OnShowNativeFullScreen([this] { ++runs; });
  }
  std::string Countdown() const { return overlay->_tmpCountdown->text; }
  bool CloseVisible() const { return overlay->_closeButton->gameObject()->activeSelf(); }
  bool TimerVisible() const { return overlay->_timerGO->activeSelf(); }
  // Invokes the click event directly, whatever the button's active state, so a test can also press
  // it while it is hidden.
  void PressClose() { overlay->_closeButton->onClick.Invoke(); }

  UINativeCanvasManager* canvas = nullptr;
  PopupNativeFullScreenUI* overlay = nullptr;
  int runs = 0;
};

TEST_F(NativeOverlayTest, MobileAdsSdkStartsWithEventsOnTheMainThread) {
  EXPECT_TRUE(mobile().raiseAdEventsOnMainThread());
  EXPECT_TRUE(mobile().recorder().Has("Initialize"));
  EXPECT_FALSE(overlay->IsShowing());
}

TEST_F(NativeOverlayTest, ImmersiveAdLoadsFiveRealSecondsAfterCreationAndIsPlaced) {
  // With game time stopped, only a wait in real time can still reach the load. The steps end at
  // 4.9 s, before it, and at 5.1 s, after it; the answer is in by 6.2 s.
  engine.time().timeScale = 0;
  Run(4.9);
  EXPECT_EQ(mobile().immersiveLoads(), 0);
  Run(0.2);
  EXPECT_EQ(mobile().immersiveLoads(), 1);
  Run(1.1);
  ImmersiveAdsRender* render = overlay->_immersiveAdsRender.get();
  ASSERT_TRUE(render->HasAdNative());
  ImmersiveAdConfig* config = render->immersiveAdConfig.get();
  ASSERT_TRUE(config->ad);
  EXPECT_EQ(config->adSize, (sdk::AspectRatio{19, 10}));
  eng::GameObject* shown = config->ad->gameObject();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->transform()->parent(), config->transform());
  EXPECT_TRUE(config->ad->isShowing());
  // The ad stays for the run: no further loads.
  Run(20);
  EXPECT_EQ(mobile().immersiveLoads(), 1);
}

TEST_F(NativeOverlayTest, ImmersiveLoadFailuresRetryEveryFiveRealSeconds) {
  // Has to be set before the first load at five seconds, which then gets no ad.
  sdk::SimConfig::Current().immersive.fill = false;
  eng::ScopedLogCapture log;
  Run(6.2);
  EXPECT_EQ(mobile().immersiveLoads(), 1);
  EXPECT_TRUE(log.Contains("======Immersive in-game display ad failed to load: No Fill"));
  // Each round is a five-second wait plus a one-second answer, so loads start at about 5, 11 and
  // 17 s, and the checks fall at 6.2, 12.2 and 18.2 s.
  Run(6);
  EXPECT_EQ(mobile().immersiveLoads(), 2);
  Run(6);
  EXPECT_EQ(mobile().immersiveLoads(), 3);
  EXPECT_FALSE(overlay->_immersiveAdsRender->HasAdNative());
}

TEST_F(NativeOverlayTest, CountsDownInGameTimeThenClosesOnceAndRestartsTheCapping) {
  LoadImmersive();
  eng::ScopedLogCapture log;
  Open();
  EXPECT_TRUE(overlay->IsShowing());
  EXPECT_TRUE(log.Contains("SHow NATIVE"));
  EXPECT_EQ(Countdown(), "3");
  EXPECT_TRUE(TimerVisible());
  EXPECT_FALSE(CloseVisible());
  // The extra 0.02 s carries this and the following whole-second steps just past each change of
  // the number.
  Run(1.02);
  EXPECT_EQ(Countdown(), "2");
  Run(1);
  EXPECT_EQ(Countdown(), "1");
  EXPECT_FALSE(CloseVisible());
  Run(1);
  EXPECT_TRUE(CloseVisible());
  EXPECT_FALSE(TimerVisible());
  EXPECT_EQ(runs, 0);

  // Established before the press, so that the false value afterwards can only come from closing
  // the overlay.
  ASSERT_TRUE(ads->doneAdsInterval);
  PressClose();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(overlay->IsShowing());
  EXPECT_FALSE(ads->doneAdsInterval);
  // Closing already resets the countdown and hides the button, ready for the next opening.
  EXPECT_EQ(Countdown(), "3");
  EXPECT_FALSE(CloseVisible());
  // The first press used up the continuation, so a second one must not run it again.
  PressClose();
  EXPECT_EQ(runs, 1);
}

TEST_F(NativeOverlayTest, CountdownStandsStillWhileTheGameIsPaused) {
  LoadImmersive();
  Open();
  Run(1.5);
  EXPECT_EQ(Countdown(), "2");
  engine.time().timeScale = 0;
  // Half of the second number is used up at this point. Ten real seconds must not move it, and 1.6
  // s of game time then completes the three seconds.
  Run(10);
  EXPECT_EQ(Countdown(), "2");
  EXPECT_FALSE(CloseVisible());
  engine.time().timeScale = 1;
  Run(1.6);
  EXPECT_TRUE(CloseVisible());
}

TEST_F(NativeOverlayTest, HidesAShowingRectangleForItsLifetime) {
  StartSdk();
  LoadImmersive();
  ads->ShowMRECsHandle();
  ASSERT_TRUE(ads->isMRecShowing);
  Open();
  EXPECT_FALSE(ads->isMRecShowing);
  Run(3.1);
  PressClose();
  EXPECT_TRUE(ads->isMRecShowing);

  // With none showing, closing shows none.
  ads->HideMRECs();
  // The first half of the test has already shown the rectangle, so the count is compared with this
  // snapshot and not with zero.
  const size_t shows = Calls("ShowMRec");
  Open();
  Run(3.1);
  PressClose();
  EXPECT_FALSE(ads->isMRecShowing);
  EXPECT_EQ(Calls("ShowMRec"), shows);
}

// The collapsible rectangle folds by its own timer while the overlay is up: closing the overlay
// does not bring the rectangle back bare (no frame, no close, no fold) over the screen below.
TEST_F(NativeOverlayTest, ARectangleFoldedWhileOpenStaysFoldedAfterTheClose) {
  StartSdk();
  LoadImmersive();
  MRECCollapManager* collap = MRECCollapManager::Create();
  collap->ShowCollap();
  // The rectangle appears at 0.1 s and the overlay opens at 0.15 s. The 3.1 s step below therefore
  // ends at 3.25 s, past both the fold at 3.1 s and the end of the overlay's countdown at 3.15 s.
  Run(0.15);
  ASSERT_TRUE(collap->IsViewShown());
  ASSERT_TRUE(sim().IsMRecVisible(ads->MrecAdUnitId));
  Open();
  EXPECT_FALSE(sim().IsMRecVisible(ads->MrecAdUnitId));
  Run(3.1);  // the collapsible's three seconds: it folds back to the banner
  ASSERT_FALSE(collap->IsViewShown());
  PressClose();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ads->isMRecShowing);
  EXPECT_FALSE(sim().IsMRecVisible(ads->MrecAdUnitId));
  EXPECT_TRUE(sim().IsBannerVisible(ads->BannerAdUnitId));
}

// Before the immersive ad has loaded the request goes back to the gate as "immersive"; with no
// interstitial there either, the continuation runs at once, once.
TEST_F(NativeOverlayTest, WithoutAnImmersiveAdTheGateTakesOverWithoutLooping) {
  ads->SetDone();  // the gate is open, but the mediation SDK never started
  Open();
  EXPECT_EQ(runs, 1);
  // The recorded position shows that the request really went through the gate and was not simply
  // dropped with its continuation run.
  EXPECT_EQ(AdsManager::forceAdsPosition, "immersive");
  EXPECT_FALSE(overlay->IsShowing());
  // Overlay and gate can each hand a request to the other; further frames would expose a loop as
  // extra runs.
  Frames(5);
  EXPECT_EQ(runs, 1);
}

TEST_F(NativeOverlayTest, GateFallsBackToTheOverlayWhenNoInterstitialIsReady) {
  LoadImmersive();
  ads->SetDone();
  ads->ShowAdUnit([this] { ++runs; }, "nex_step", false);
  EXPECT_TRUE(overlay->IsShowing());
  // The gate hands the continuation on to the overlay, so it must wait for the close and not run
  // here as well.
  EXPECT_EQ(runs, 0);
  Run(3.1);
  PressClose();
  EXPECT_EQ(runs, 1);
}

TEST_F(NativeOverlayTest, SwitchedOffTheContinuationRunsAtOnce) {
  LoadImmersive();
  // The ad is already loaded, so the switch alone accounts for the continuation running
  // immediately.
  remote->fullscreen_native_on_off = false;
  Open();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(overlay->IsShowing());
  UINativeCanvasManager::OnShowNativeFullScreen({});  // no continuation: nothing to run
  EXPECT_FALSE(overlay->IsShowing());
}

TEST_F(NativeOverlayTest, ASecondRequestWhileOpenRunsBothOnceAtTheClose) {
  LoadImmersive();
  int second = 0;
  Open();
  Run(1);
  // The second request joins the first and does not replace it: both continuations are kept, while
  // the countdown returns to three after one second had gone.
  UINativeCanvasManager::OnShowNativeFullScreen([&] { ++second; });
  EXPECT_EQ(Countdown(), "3");  // the countdown starts over
  Run(3.1);
  PressClose();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(NativeOverlayTest, NoManagerRunsTheContinuationAtOnce) {
  // Do not use canvas after this call, since it belonged to the destroyed object; the test reads
  // only its own counter.
  eng::Object::DestroyImmediate(canvas->gameObject());
  Open();
  EXPECT_EQ(runs, 1);
}

// ---- Native-ad panel on a screen ----

class NativePanelTest : public NativeOverlayTest {
 protected:
  // The panel watches the alpha of this host group, so the value passed here decides whether a
  // loaded ad may be filled in. Each call builds a new screen and panel and moves the two pointers
  // to them.
  void MakePanel(float hostAlpha) {
    eng::Canvas* screen = eng::UI::CreateCanvas("Screen");
    host = screen->gameObject()->AddComponent<eng::CanvasGroup>();
    host->alpha = hostAlpha;
    panel = NativeAdsLoadOnce::Create(screen->transform(), host);
  }
  // Start, the queued request, the load answer and the next frame's fill.
  void Load() { Run(1.2); }
  bool Tall() const { return panel->_verticalMask->activeSelf(); }
  bool Wide() const { return panel->_horizontalMask->activeSelf(); }

  eng::CanvasGroup* host = nullptr;
  NativeAdsLoadOnce* panel = nullptr;
};

TEST_F(NativePanelTest, FillsOnceTheHostIsFullyVisible) {
  // With an invisible host the ad still loads but stays unfilled, which separates loading from
  // showing.
  MakePanel(0);
  Load();
  ASSERT_TRUE(panel->nativeLoaded);
  EXPECT_FALSE(panel->HasAdNative());
  EXPECT_FALSE(panel->itemNativeAds->isShowing);
  // Nearly opaque is not enough: filling starts at an alpha of 1, so a host still fading in keeps
  // the panel empty.
  host->alpha = 0.99f;
  Frames(3);
  EXPECT_FALSE(panel->HasAdNative());
  host->alpha = 1;
  Frames(1);
  EXPECT_TRUE(panel->HasAdNative());
  ItemNativeAds* item = panel->itemNativeAds.get();
  EXPECT_TRUE(item->isShowing);
  EXPECT_TRUE(item->hasAd);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_FALSE(item->load->activeSelf());
  EXPECT_EQ(item->headline->text, "Simulated native ad 1");
  EXPECT_EQ(item->cta->text, "Install");
  EXPECT_EQ(item->advertiser->text, "Sim Advertiser");
  EXPECT_NE(item->bigIcon->texture, nullptr);
  EXPECT_NE(item->smallIconChoice->texture, nullptr);
  // One ad per panel.
  Run(5);
  EXPECT_EQ(mobile().nativeLoads(), 1);
}

TEST_F(NativePanelTest, MainImageHeightPicksTheFrame) {
  struct Case {
    int height;
    bool tall;
  };
  // The neighbours on both sides of 512 expect the wide frame, which pins an exact match and not a
  // threshold: 513 is as wide as 511.
  for (const Case& c : {Case{512, true}, Case{511, false}, Case{513, false}}) {
    sdk::SimConfig::Current().nativeImageHeight = c.height;
    MakePanel(1);
    Load();
    ASSERT_TRUE(panel->HasAdNative()) << c.height;
    EXPECT_EQ(Tall(), c.tall) << c.height;
    EXPECT_EQ(Wide(), !c.tall) << c.height;
    ItemNativeAds* item = panel->itemNativeAds.get();
    eng::RawImage* used = c.tall ? item->_verticalBigImage.get() : item->_horizontalBigImage.get();
    ASSERT_NE(used->texture, nullptr);
    EXPECT_EQ(used->texture->size.y, c.height);
  }
}

// The remote native key, or in a development build the vendor's test unit.
TEST_F(NativePanelTest, UnitComesFromTheRemoteNativeKeyOrTheTestUnit) {
  // The settings are shared by the whole process, so the originals are kept here and put back
  // after the loop.
  const sdk::Settings shipped = sdk::Settings::Current();
  remote->fullscreen_native_key = "ca-app-pub-0000000000000000/1111111111";
  for (const bool development : {false, true}) {
    SCOPED_TRACE(development ? "development build" : "release build");
    sdk::Settings s = shipped;
    s.developmentBuild = development;
    sdk::Settings::Set(s);
    // Drops the calls of the previous pass, so the single CreateNativeAdLoader expected below
    // belongs to this panel.
    mobile().recorder().Clear();
    MakePanel(1);
    Load();
    const std::string unit =
        development ? shipped.nativeTestAdUnitId : "ca-app-pub-0000000000000000/1111111111";
    EXPECT_EQ(panel->idNative, unit);
    const auto created = mobile().recorder().Named("CreateNativeAdLoader");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].args[0], unit);
  }
  sdk::Settings::Set(shipped);
}

TEST_F(NativePanelTest, SwitchedOffNeverRequests) {
  remote->fullscreen_native_on_off = false;
  eng::ScopedLogCapture log;
  MakePanel(1);
  Load();
  EXPECT_TRUE(log.Contains("==== tunrn off native full"));
  EXPECT_EQ(mobile().nativeLoads(), 0);
  EXPECT_FALSE(panel->HasAdNative());
}

TEST_F(NativePanelTest, ClickBlocksTheAppOpenAdUntilTheAdCloses) {
  MakePanel(1);
  Load();
  // The click handler sets the flag at once, while the close handler goes through the main-thread
  // queue and takes effect on the next frame.
  panel->adLoader->onNativeAdClicked.Emit();
  EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
  panel->adLoader->onNativeAdClosed.Emit();
  EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);  // queued onto the main thread
  Frames(1);
  EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
}

TEST_F(NativePanelTest, DestroyedPanelDropsItsHandlers) {
  MakePanel(1);
  Load();
  // Holds on to the loader so that its events can still be raised after the panel is gone; a
  // handler left attached would set the flag.
  auto loader = panel->adLoader;
  eng::ScopedLogCapture log;
  eng::Object::DestroyImmediate(panel->gameObject());
  EXPECT_TRUE(log.Contains("=====ondes native"));
  loader->onNativeAdClicked.Emit();
  EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
}

}  // namespace
