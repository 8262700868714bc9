/*
 * Drives the simulated ad SDK through app-open, native and immersive ads, from the load call to
 * the events that follow a show. Answers arrive on a later frame, so the tests set SimConfig and
 * connect handlers first, then start the load and step frames. App-open loads answer through a
 * callback, native and immersive loads through events of a loader object.
 */
#include "sdk/ad_overlay.h"
#include "sdk_fixture.h"

using namespace sdk;

namespace {

const std::string kUnit = "ca-app-pub-1084064307422460/3910524185";

class MobileAdsTest : public SdkTest {
 protected:
  SimMobileAds& ads() { return *Sdks::Sim<SimMobileAds>(Sdks::mobileAds()); }

  // Returns null when the load fails, since the error argument is dropped. The callback writes to
  // a local by reference, so the answer has to come within the frames stepped here; 1.1 s leaves
  // about six frames beyond the default one-second load.
  std::shared_ptr<AppOpenAd> LoadAppOpen() {
    std::shared_ptr<AppOpenAd> ad;
    ads().LoadAppOpenAd(kUnit, {}, [&](std::shared_ptr<AppOpenAd> a, std::optional<LoadAdError>) {
      ad = std::move(a);
    });
    Run(1.1);
    return ad;
  }

  void Listen(AppOpenAd& ad) {
    ad.onAdFullScreenContentOpened.Connect([this] { events.push_back("opened"); });
    ad.onAdImpressionRecorded.Connect([this] { events.push_back("impression"); });
    ad.onAdPaid.Connect([this](AdValue v) {
      events.push_back("paid");
      paid = v;
    });
    ad.onAdFullScreenContentClosed.Connect([this] { events.push_back("closed"); });
    ad.onAdFullScreenContentFailed.Connect([this](AdError) { events.push_back("failed"); });
  }

  std::vector<std::string> events;
  AdValue paid;
};

TEST_F(MobileAdsTest, AppOpenAdShowsOpensPaysAndCloses) {
  auto ad = LoadAppOpen();
  ASSERT_NE(ad, nullptr);
  // The engine starts fresh for each test, so the time of loading equals the load delay; 0.05 s
  // allows three frames of 1/60 s.
  EXPECT_NEAR(ad->loadedTime(), 1.0, 0.05);
  ResponseInfo info = ad->GetResponseInfo();
  EXPECT_FALSE(info.mediationAdapterClassName.empty());
  EXPECT_EQ(info.loadedAdapterResponseInfo.adSourceName, "SimNetwork");
  Listen(*ad);
  ad->Show();
  // True straight after Show(), before any frame has run.
  EXPECT_TRUE(ads().IsFullScreenAdShowing());
  Run(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid"}));
  // Micros are millionths of the currency unit, so 1500 is 0.0015 USD.
  EXPECT_EQ(paid.valueMicros, 1500);
  EXPECT_EQ(paid.currencyCode, "USD");
  Run(5);
  EXPECT_EQ(events.back(), "closed");
  EXPECT_FALSE(ads().IsFullScreenAdShowing());

  events.clear();
  ad->Show();  // used once
  Run(0.1);
  // A second Show() raises the failure alone: no opened, impression or paid event comes with it.
  EXPECT_EQ(events, std::vector<std::string>{"failed"});
}

TEST_F(MobileAdsTest, EventsHopThroughTheMainThreadQueueUnlessToldOtherwise) {
  for (bool mainThread : {false, true}) {
    SCOPED_TRACE(mainThread);
    Sdks::Reset();
    ads().SetRaiseAdEventsOnMainThread(mainThread);
    SimConfig::Current().appOpen.latency = 0;
    bool answered = false;
    ads().LoadAppOpenAd(kUnit, {}, [&](auto, auto) { answered = true; });
    Frame();  // the answer is due: delivered now on the main thread, or queued for the next frame
    EXPECT_EQ(answered, mainThread);
    // With the flag false, the first frame only puts the answer in the queue (one pending, not
    // answered) and the second frame delivers it. With the flag true, the first frame delivers it
    // and the queue stays empty.
    EXPECT_EQ(eng::MainThreadQueue::Pending(), mainThread ? 0u : 1u);
    Frame();
    EXPECT_TRUE(answered);
  }
}

TEST_F(MobileAdsTest, AppOpenLoadFailuresAndShowFailures) {
  // Uses up one failure: the first load ends in "No Fill" and the second, inside LoadAppOpen(),
  // succeeds. Both count in appOpenLoads(), hence 2 at the end.
  SimConfig::Current().appOpen.failFirstLoads = 1;
  std::optional<LoadAdError> error;
  ads().LoadAppOpenAd(kUnit, {}, [&](auto ad, auto e) {
    EXPECT_EQ(ad, nullptr);
    error = e;
  });
  Run(1.2);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->message, "No Fill");

  SimConfig::Current().appOpen.showFails = true;
  auto ad = LoadAppOpen();
  ASSERT_NE(ad, nullptr);
  Listen(*ad);
  ad->Show();
  Run(0.1);
  EXPECT_EQ(events, std::vector<std::string>{"failed"});
  EXPECT_EQ(engine.FindObjectOfType<SimAdOverlay>(), nullptr);
  EXPECT_EQ(ads().appOpenLoads(), 2);
}

TEST_F(MobileAdsTest, NativeAdsCarryTheirViewAssets) {
  SimConfig::Current().nativeImageHeight = 512;
  auto loader = ads().CreateNativeAdLoader(kUnit);
  std::shared_ptr<NativeAd> ad;
  loader->onNativeAdLoaded.Connect([&](std::shared_ptr<NativeAd> a) { ad = std::move(a); });
  loader->LoadAd({});
  Run(1.1);
  ASSERT_NE(ad, nullptr);
  EXPECT_NE(ad->GetIconTexture(), nullptr);
  EXPECT_NE(ad->GetAdChoicesLogoTexture(), nullptr);
  EXPECT_FALSE(ad->GetHeadlineText().empty());
  EXPECT_FALSE(ad->GetCallToActionText().empty());
  EXPECT_FALSE(ad->GetAdvertiserText().empty());
  ASSERT_EQ(ad->GetImageTextures().size(), 1u);
  EXPECT_EQ(ad->GetImageTextures()[0]->size.y, 512);
  EXPECT_FALSE(ad->RegisterHeadlineTextGameObject(nullptr));
}

TEST_F(MobileAdsTest, ANativeLoaderReportsFailures) {
  SimConfig::Current().native.fill = false;
  auto loader = ads().CreateNativeAdLoader(kUnit);
  int failed = 0;
  loader->onAdFailedToLoad.Connect([&](LoadAdError) { ++failed; });
  loader->LoadAd({});
  Run(1.1);
  EXPECT_EQ(failed, 1);
}

TEST_F(MobileAdsTest, ImmersiveAdsLoadShowAndCountOneImpression) {
  auto loader =
      ads().CreateImmersiveAdLoader(kUnit, ImmersiveAdType::DisplayCanvas, {19, 10}, true);
  std::shared_ptr<ImmersiveAd> ad;
  int impressions = 0, paid = 0;
  loader->onAdLoaded.Connect([&](std::shared_ptr<ImmersiveAd> a) { ad = std::move(a); });
  // Impressions and payments of an immersive ad are raised by its loader, not by the ad.
  loader->onAdImpression.Connect([&] { ++impressions; });
  loader->onAdPaid.Connect([&](AdValue) { ++paid; });
  loader->LoadAd({});
  Run(1.1);
  ASSERT_NE(ad, nullptr);
  EXPECT_FALSE(ad->isShowing());
  eng::GameObject* host = engine.CreateGameObject("Host");
  ad->KeepAlive();
  ad->SetParent(host->transform());
  ad->SetScale(0.5f);
  ad->Show();
  // Hiding and showing again must not earn twice: two Show() calls still give one impression and
  // one payment.
  ad->Hide();
  ad->Show();
  Run(0.1);
  EXPECT_TRUE(ad->isShowing());
  EXPECT_EQ(ad->gameObject()->transform()->parent(), host->transform());
  EXPECT_FLOAT_EQ(ad->gameObject()->transform()->localScale().x, 0.5f);
  EXPECT_EQ(impressions, 1);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(ads().recorder().Named("CreateImmersiveAdLoader")[0].args[2], "19:10");
}

TEST_F(MobileAdsTest, InitializeCompletesWithAdapterStatus) {
  bool done = false;
  // An empty status leaves done false, so the test needs both the callback and at least one
  // adapter entry.
  ads().Initialize([&](const InitializationStatus& s) { done = !s.empty(); });
  Run(0.3);
  EXPECT_TRUE(done);
  EXPECT_TRUE(ads().IsInitialized());
}

}  // namespace
