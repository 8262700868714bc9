/*
 * Drives the simulated ad mediation through the life of its ads: start the SDK, load, wait out the
 * latency, show, close. Full-screen ads become ready after a load and are used up by one show,
 * while banners and rectangles load when created and can be shown and hidden repeatedly. Listen
 * gathers the full-screen events into one list, so tests can compare their exact order. Outcomes
 * are chosen beforehand in SimConfig, and time moves only when a test runs frames.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "sdk/ad_overlay.h"
#include "sdk_fixture.h"

using namespace sdk;

namespace {

const std::string kInter = "fd55911ea2cbd390";
const std::string kReward = "b656a4d2bad821df";
const std::string kBanner = "997d529975dcb6de";

class MediationTest : public SdkTest {
 protected:
  SimMediation& med() { return *Sdks::Sim<SimMediation>(Sdks::mediation()); }

  // Runs just past the configured start latency, because a load made before the start has finished
  // is answered with a failure.
  void StartSdk() {
    med().Initialize();
    Run(SimConfig::Current().mediationInitLatency + 0.05);
    ASSERT_TRUE(med().IsInitialized());
  }

  // Records every event of both full-screen kinds as "kind.event".
  void Listen() {
    // The kind k is copied into each handler, because the parameter of hook is gone by the time an
    // event fires. Each handler writes to the fixture's members, so both kinds share one list and
    // their order relative to each other is kept.
    auto hook = [this](FullScreenAdEvents& ev, std::string k) {
      ev.onLoaded.Connect([this, k](std::string, AdInfo) { events.push_back(k + ".loaded"); });
      ev.onLoadFailed.Connect([this, k](std::string, ErrorInfo e) {
        events.push_back(k + ".loadFailed");
        lastError = e;
      });
      ev.onDisplayed.Connect(
          [this, k](std::string, AdInfo) { events.push_back(k + ".displayed"); });
      ev.onDisplayFailed.Connect([this, k](std::string, ErrorInfo e, AdInfo) {
        events.push_back(k + ".displayFailed");
        lastError = e;
      });
      ev.onClicked.Connect([this, k](std::string, AdInfo) { events.push_back(k + ".clicked"); });
      ev.onHidden.Connect([this, k](std::string, AdInfo) { events.push_back(k + ".hidden"); });
      ev.onRevenuePaid.Connect([this, k](std::string, AdInfo i) {
        events.push_back(k + ".revenue");
        lastInfo = i;
      });
    };
    hook(med().interstitial, "inter");
    hook(med().rewarded, "reward");
    // Only the rewarded kind has this event, so it is connected outside the shared hook.
    med().rewarded.onReceivedReward.Connect(
        [this](std::string, Reward, AdInfo) { events.push_back("reward.received"); });
  }

  // Gives null when no overlay exists. After an ad closes, the tests step a frame before they
  // expect null here.
  SimAdOverlay* Overlay() { return engine.FindObjectOfType<SimAdOverlay>(); }

  std::vector<std::string> events;
  // Holds the latest error of either kind, from a failed load or a failed display.
  ErrorInfo lastError;
  AdInfo lastInfo;
};

TEST_F(MediationTest, StartsOnlyWithItsKeyAndReportsReadyLater) {
  int ready = 0;
  med().onSdkInitialized.Connect([&] { ++ready; });
  med().Initialize();
  med().Initialize();  // a second start while starting changes nothing
  EXPECT_FALSE(med().IsInitialized());
  Run(0.6);
  EXPECT_TRUE(med().IsInitialized());
  EXPECT_EQ(ready, 1);
  // The recorder counts calls, not effects: the second Initialize is listed although the ready
  // signal came once.
  EXPECT_EQ(med().recorder().Count("Initialize"), 2u);
}

TEST_F(MediationTest, WithoutAKeyItDoesNotStart) {
  eng::ScopedLogCapture log;
  Settings::Set(Settings{});
  med().Initialize();
  Run(2);
  EXPECT_FALSE(med().IsInitialized());
  EXPECT_TRUE(log.Contains("no SDK key"));
  // Settings are global, so the keyless ones are dropped here; the next read loads the shipped
  // ones again.
  Settings::Reset();
}

TEST_F(MediationTest, AFillArrivesAfterTheConfiguredLatency) {
  for (double latency : {1.0, 0.25, 3.0}) {
    SCOPED_TRACE(latency);
    Sdks::Reset();
    SimConfig::Current().interstitial.latency = latency;
    StartSdk();
    // The reset above replaced the simulator, so the handlers have to be connected anew in each
    // round.
    Listen();
    events.clear();
    const double asked = Now();
    med().LoadInterstitial(kInter);
    // Looks at both sides of the arrival: with a latency of 0.25 the ad must be missing after 0.20
    // s and ready after 0.30 s.
    Run(latency - 0.05);
    EXPECT_FALSE(med().IsInterstitialReady(kInter));
    EXPECT_TRUE(events.empty());
    Run(0.1);
    EXPECT_TRUE(med().IsInterstitialReady(kInter));
    EXPECT_EQ(events, std::vector<std::string>{"inter.loaded"});
    EXPECT_NEAR(Now() - asked, latency, 0.1);
  }
}

TEST_F(MediationTest, NoFillFailsEveryLoadWithTheConfiguredError) {
  SimConfig::Current().rewarded.fill = false;
  StartSdk();
  Listen();
  // Each load is waited out before the next one starts, so three loads have to give three separate
  // failures.
  for (int i = 0; i < 3; ++i) {
    med().LoadRewardedAd(kReward);
    Run(1.1);
  }
  EXPECT_EQ(events, std::vector<std::string>(3, "reward.loadFailed"));
  EXPECT_EQ(lastError.code, 204);
  EXPECT_EQ(lastError.message, "No Fill");
  EXPECT_FALSE(med().IsRewardedAdReady(kReward));
}

TEST_F(MediationTest, FailedLoadsThenARetryFills) {
  SimConfig::Current().interstitial.failFirstLoads = 2;
  StartSdk();
  Listen();
  for (int i = 0; i < 3; ++i) {
    med().LoadInterstitial(kInter);
    Run(1.1);
  }
  EXPECT_EQ(events,
            (std::vector<std::string>{"inter.loadFailed", "inter.loadFailed", "inter.loaded"}));
  EXPECT_TRUE(med().IsInterstitialReady(kInter));
  // Failed loads count too: two failures and one fill make three.
  EXPECT_EQ(med().LoadCount(kInter), 3);
}

TEST_F(MediationTest, LoadingBeforeTheStartFails) {
  Listen();
  med().LoadInterstitial(kInter);
  // The failure arrives within 0.1 s, so an early load is turned down rather than held until the
  // SDK starts.
  Run(0.1);
  EXPECT_EQ(events, std::vector<std::string>{"inter.loadFailed"});
  EXPECT_FALSE(med().IsInterstitialReady(kInter));
}

TEST_F(MediationTest, AShownInterstitialCoversTheScreenThenClosesInOrder) {
  StartSdk();
  Listen();
  med().LoadInterstitial(kInter);
  Run(1.1);
  events.clear();
  med().ShowInterstitial(kInter, "nex_step");
  EXPECT_FALSE(med().IsInterstitialReady(kInter));  // an ad is used once
  // The overlay can be found as soon as the show call returns, while its events are checked only
  // after a frame.
  SimAdOverlay* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  auto* canvas = overlay->GetComponent<eng::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, SimAdOverlay::kSortingOrder);
  EXPECT_EQ(overlay->secondsLeft(), 5);
  EXPECT_FALSE(overlay->closeButtonVisible());
  bool adLabel = false;
  for (auto* t : overlay->gameObject()->GetComponentsInChildren<eng::Text>())
    adLabel |= t->text == "Ad";
  EXPECT_TRUE(adLabel);
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"inter.displayed", "inter.revenue"}));
  EXPECT_EQ(lastInfo.placement, "nex_step");
  EXPECT_EQ(lastInfo.format, "INTER");
  EXPECT_EQ(lastInfo.networkName, "SimNetwork");
  EXPECT_GT(lastInfo.revenue, 0);
  // After one frame and 4.9 s the five-second ad is still up; another 0.2 s takes it past its end,
  // where it closes itself.
  Run(4.9);
  EXPECT_TRUE(med().IsFullScreenAdShowing());
  Run(0.2);
  EXPECT_EQ(events.back(), "inter.hidden");
  EXPECT_FALSE(med().IsFullScreenAdShowing());
  Frame();
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(MediationTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  StartSdk();
  Listen();
  med().LoadRewardedAd(kReward);
  Run(1.1);
  events.clear();
  med().ShowRewardedAd(kReward, "");
  // Watched for its full five seconds, the ad reports the reward before it reports being hidden.
  Run(5.1);
  EXPECT_EQ(events, (std::vector<std::string>{"reward.displayed", "reward.revenue",
                                              "reward.received", "reward.hidden"}));

  events.clear();
  med().LoadRewardedAd(kReward);
  Run(1.1);
  med().ShowRewardedAd(kReward, "");
  Run(2);
  // Closed after about two of its five seconds, the ad gives no reward. Its revenue is still
  // reported, because that comes with the display and not with the end.
  med().CloseShownAd();
  Run(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"reward.loaded", "reward.displayed", "reward.revenue",
                                              "reward.hidden"}));
}

TEST_F(MediationTest, ShowWithoutAReadyAdOrWithAShowFailureReportsDisplayFailed) {
  StartSdk();
  Listen();
  med().ShowInterstitial(kInter, "");
  Frame();
  EXPECT_EQ(events, std::vector<std::string>{"inter.displayFailed"});

  // This flag spoils the show and not the load: the ad arrives, no overlay opens, and the failed
  // show still uses the ad up.
  SimConfig::Current().interstitial.showFails = true;
  events.clear();
  med().LoadInterstitial(kInter);
  Run(1.1);
  med().ShowInterstitial(kInter, "");
  EXPECT_EQ(Overlay(), nullptr);
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"inter.loaded", "inter.displayFailed"}));
  EXPECT_FALSE(med().IsInterstitialReady(kInter));
}

TEST_F(MediationTest, ClicksAreReportedWhileTheAdIsUp) {
  SimConfig::Current().interstitial.clickOnShow = true;
  StartSdk();
  Listen();
  med().LoadInterstitial(kInter);
  Run(1.1);
  events.clear();
  med().ShowInterstitial(kInter, "");
  Frame();
  // This is the second click; the first comes from clickOnShow. Running 6 s then lets the
  // five-second ad end, so both clicks must stand before the hidden event.
  med().ClickShownAd();
  Run(6);
  EXPECT_EQ(events, (std::vector<std::string>{"inter.displayed", "inter.revenue", "inter.clicked",
                                              "inter.clicked", "inter.hidden"}));
}

TEST_F(MediationTest, BannersLoadHiddenAndPayOncePerShow) {
  StartSdk();
  int loaded = 0, paid = 0;
  med().banner.onLoaded.Connect([&](std::string, AdInfo) { ++loaded; });
  med().banner.onRevenuePaid.Connect([&](std::string, AdInfo i) {
    ++paid;
    EXPECT_EQ(i.format, "BANNER");
  });
  med().CreateBanner(kBanner, AdViewPosition::BottomCenter);
  med().ShowBanner(kBanner);  // before the load: pays when it arrives
  Run(1.1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(paid, 1);
  med().ShowBanner(kBanner);  // already up
  med().HideBanner(kBanner);
  EXPECT_FALSE(med().IsBannerVisible(kBanner));
  med().ShowBanner(kBanner);
  med().UpdateBannerPosition(kBanner, AdViewPosition::TopCenter);
  Frame();
  // The first payment came with the load. Showing a banner that is already up pays nothing,
  // showing it again after a hide pays once more, and moving it is free, which makes two.
  EXPECT_EQ(paid, 2);
  EXPECT_TRUE(med().IsBannerVisible(kBanner));
  EXPECT_EQ(med().BannerPosition(kBanner), AdViewPosition::TopCenter);

  // A new creation (a retry) starts hidden and forgets the pending answer of the old one.
  med().CreateBanner(kBanner, AdViewPosition::BottomCenter);
  med().CreateBanner(kBanner, AdViewPosition::BottomCenter);
  Run(1.1);
  // Two creations in a row yield one further load, so the count goes from 1 to 2 and not to 3.
  EXPECT_EQ(loaded, 2);
  EXPECT_FALSE(med().IsBannerVisible(kBanner));
}

// Shows answered at the same boundary each report the ad they served, in order: the reports'
// infos are reused, never shared.
TEST_F(MediationTest, EachShowOfAViewReportsItsOwnAd) {
  const std::string kMRec = "0703b4ab7ed013e5";
  StartSdk();
  med().CreateBanner(kBanner, AdViewPosition::BottomCenter);
  med().CreateMRec(kMRec, AdViewPosition::BottomCenter);
  Run(1.1);
  std::vector<std::string> reports;
  auto listen = [&](AdViewEvents& ev) {
    ev.onRevenuePaid.Connect([&](const std::string& unit, const AdInfo& i) {
      reports.push_back(i.format + " " + unit + " " + i.creativeId);
      EXPECT_EQ(unit, i.adUnitId);
      EXPECT_TRUE(i.placement.empty());
    });
  };
  listen(med().banner);
  listen(med().mrec);
  std::vector<std::string> expected;
  int serial = 2;  // the two views' loads served the first ads
  // No frame runs between the six calls of a round, so its three reports are delivered together.
  // The banner is hidden between its two shows because showing a visible one would not pay.
  // Serials go up by one per show: 3, 4 and 5 in the first round, 6, 7 and 8 in the second.
  for (int round = 0; round < 3; ++round) {
    med().ShowBanner(kBanner);
    med().HideBanner(kBanner);
    med().ShowBanner(kBanner);
    med().ShowMRec(kMRec);
    med().HideMRec(kMRec);
    med().HideBanner(kBanner);
    for (const char* what : {"BANNER ", "BANNER ", "MREC "})
      expected.push_back(what + (what[0] == 'B' ? kBanner : kMRec) + " sim-creative-" +
                         std::to_string(++serial));
    Frame();
    // Both lists keep growing over the rounds, so a report repeated late from an earlier round
    // would also be caught.
    EXPECT_EQ(reports, expected) << "round " << round;
  }
}

TEST_F(MediationTest, ARectangleThatFailsToLoadReportsTheError) {
  // Creating the rectangle starts its load, so the failure arrives without any separate load call.
  SimConfig::Current().mrec.fill = false;
  StartSdk();
  std::vector<int> codes;
  med().mrec.onLoadFailed.Connect([&](std::string, ErrorInfo e) { codes.push_back(e.code); });
  med().CreateMRec("0703b4ab7ed013e5", AdViewPosition::BottomCenter);
  Run(1.1);
  EXPECT_EQ(codes, std::vector<int>{204});
}

TEST_F(MediationTest, EveryCallIsRecorded) {
  StartSdk();
  med().LoadInterstitial(kInter);
  med().CreateMRec("0703b4ab7ed013e5", AdViewPosition::BottomCenter);
  med().UpdateMRecPosition("0703b4ab7ed013e5", 10, 20);
  // The list must match exactly, so it also shows that a query leaves no entry: StartSdk calls
  // IsInitialized, which is absent here.
  EXPECT_EQ(med().recorder().Names(),
            (std::vector<std::string>{"Initialize", "LoadInterstitial", "CreateMRec",
                                      "UpdateMRecPosition"}));
  EXPECT_EQ(med().recorder().Named("CreateMRec")[0].args[1], "bottom_center");
}

TEST_F(MediationTest, AReplacedInstanceNeverAnswers) {
  StartSdk();
  int loaded = 0;
  med().interstitial.onLoaded.Connect([&](std::string, AdInfo) { ++loaded; });
  med().LoadInterstitial(kInter);
  // The load is still pending when the instance is replaced. The 1.5 s that follow would have been
  // enough for its answer, so a count of zero means the answer was dropped.
  Sdks::Reset();
  Run(1.5);
  EXPECT_EQ(loaded, 0);
}

}  // namespace
