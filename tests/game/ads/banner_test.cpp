/*
 * Checks the ad manager's banner and rectangle ads against the simulated SDK: creation at SDK
 * start, swapping one for the other, the remote switches, load retries and revenue records.
 * Visibility is read from the simulator by ad unit id, so it shows what the SDK was told and not
 * what the manager believes. Retry tests depend on simulated time counted from the start of the
 * SDK, so changing one Run shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ads/ads_manager_fixture.h"

using eng::PlayerPrefs;

namespace {

class BannerTest : public AdsManagerTest {
 protected:
  void SetUp() override {
    AdsManagerTest::SetUp();
    MakeAds();
  }
  bool BannerVisible() { return sim().IsBannerVisible(ads->BannerAdUnitId); }
  bool MrecVisible() { return sim().IsMRecVisible(ads->MrecAdUnitId); }
  // Lists the calls whose first argument is the unit, in call order, as the name followed by the
  // other arguments. CreateBanner with the unit and bottom_center becomes "CreateBanner
  // bottom_center".
  std::vector<std::string> CallsOf(const std::string& unit) {
    std::vector<std::string> out;
    for (const sdk::Call& c : sim().recorder().calls())
      if (!c.args.empty() && c.args[0] == unit) {
        std::string line = c.name;
        for (size_t i = 1; i < c.args.size(); ++i) line += " " + c.args[i];
        out.push_back(line);
      }
    return out;
  }
};

TEST_F(BannerTest, SdkStartCreatesAHiddenBannerAndTheRectangle) {
  StartSdk();
  // The order matters as well as the content: HideBanner ends the setup, so the banner stays out
  // of sight until the first ShowBanner.
  EXPECT_EQ(CallsOf(ads->BannerAdUnitId),
            (std::vector<std::string>{
                "CreateBanner bottom_center", "SetBannerExtraParameter adaptive_banner false",
                "SetBannerBackgroundColor 0,0,0,1", "SetBannerWidth 1080", "HideBanner"}));
  EXPECT_EQ(CallsOf(ads->MrecAdUnitId), (std::vector<std::string>{"CreateMRec bottom_center"}));
  EXPECT_FALSE(BannerVisible());
  EXPECT_TRUE(HasAdEvent("banner_ad", "banner_loaded"));
  const float d = sim().ScreenDensity();
  // The rectangle is 300 by 250 density-independent units, so 150 is half its width. Pixels are
  // divided by the density d: with d = 3, x is (540 - 450) / 3 = 30 and y is (1651.2 - 750) / 3 =
  // 300.4.
  EXPECT_FLOAT_EQ(ads->mrecBottomX, (1080 * 0.5f - d * 150) / d);
  EXPECT_FLOAT_EQ(ads->mrecBottomY, (1920 * 0.86f - d * 250) / d);

  ads->ShowBanner();
  EXPECT_TRUE(BannerVisible());
  EXPECT_EQ(sim().BannerPosition(ads->BannerAdUnitId), sdk::AdViewPosition::BottomCenter);
}

TEST_F(BannerTest, RectangleShowsSwapTheBannerOutAndBack) {
  StartSdk();
  ads->ShowBanner();
  ads->ShowMRECsBottom();
  EXPECT_FALSE(BannerVisible());
  EXPECT_TRUE(MrecVisible());
  EXPECT_TRUE(ads->IsMRecShowing());

  // Neither ad is visible after this call. A caller that wants the banner back has to use
  // HideMRECsAndShowBanner.
  ads->HideMRECs();  // hides only the rectangle
  EXPECT_FALSE(MrecVisible());
  EXPECT_FALSE(ads->IsMRecShowing());
  EXPECT_FALSE(BannerVisible());

  ads->ShowMRECsCenter();
  EXPECT_EQ(sim().MRecPosition(ads->MrecAdUnitId), sdk::AdViewPosition::Centered);
  ads->ShowMRECsLeft();
  EXPECT_EQ(sim().MRecPosition(ads->MrecAdUnitId), sdk::AdViewPosition::CenterLeft);

  ads->HideMRECsAndShowBanner();
  EXPECT_FALSE(MrecVisible());
  EXPECT_TRUE(BannerVisible());
}

TEST_F(BannerTest, BannerSwitchedOffShowsNothingAndLeavesTheRectangle) {
  StartSdk();
  ads->ShowMRECsBottom();
  remote->banner_ad_on_off = false;
  // With the switch off, both calls must return before they hide the rectangle, or the player
  // would be left with neither ad.
  ads->ShowBanner();
  ads->ShowBannerOnly();
  EXPECT_FALSE(BannerVisible());
  EXPECT_TRUE(MrecVisible());
  EXPECT_TRUE(ads->IsMRecShowing());

  remote->banner_ad_on_off = true;
  ads->ShowBannerOnly();
  EXPECT_TRUE(BannerVisible());
  EXPECT_FALSE(MrecVisible());
}

TEST_F(BannerTest, NoAdsSuppressesTheRectangleWhileTheBottomShowStillHidesTheBanner) {
  StartSdk();
  ads->ShowBanner();
  // The preference is set after the SDK has started and the banner is up, so it has to be read at
  // show time.
  PlayerPrefs::SetInt("Noads", 1);
  ads->ShowMRECsBottom();
  EXPECT_FALSE(BannerVisible());
  EXPECT_FALSE(MrecVisible());
  EXPECT_FALSE(ads->IsMRecShowing());
  EXPECT_EQ(Calls("ShowMRec"), 0u);
}

TEST_F(BannerTest, RectangleSwitchedOffAtSdkStartIsNeverCreated) {
  remote->mrec_ad_on_off = false;
  StartSdk();
  // Switching the rectangle on later has no effect, because the switch is read when the SDK
  // starts.
  remote->mrec_ad_on_off = true;
  Run(70);
  EXPECT_EQ(Calls("CreateMRec"), 0u);
}

TEST_F(BannerTest, FailedBannerLoadRetriesHiddenUntilTheNextShow) {
  sdk::SimConfig cfg;
  cfg.banner.failFirstLoads = 1;
  sdk::SimConfig::Set(cfg);
  StartSdk();  // created at 1 s, failed at 2 s, retry due at 4 s
  EXPECT_EQ(ads->bannerRetryAttempt, 1);
  ads->ShowBanner();
  EXPECT_TRUE(BannerVisible());
  // The retry comes 2 s after the failure and creates the banner anew. Creation ends hidden, so
  // the earlier ShowBanner is lost and has to be repeated.
  Run(3);
  EXPECT_EQ(Calls("CreateBanner"), 2u);
  EXPECT_EQ(ads->bannerRetryAttempt, 0);
  EXPECT_FALSE(BannerVisible());
  ads->ShowBanner();
  EXPECT_TRUE(BannerVisible());

  std::vector<std::string> errors;
  for (const auto& e : sdk::Sdks::analytics().EventsNamed("banner_ad"))
    if (e.Find("placement")->ToString() == "banner_load_fail")
      errors.push_back(e.Find("error")->ToString());
  EXPECT_EQ(errors, (std::vector<std::string>{"No Fill"}));
}

TEST_F(BannerTest, FailedRectangleLoadRetriesWithTheDoublingDelay) {
  sdk::SimConfig cfg;
  cfg.mrec.failFirstLoads = 2;
  sdk::SimConfig::Set(cfg);
  StartSdk();  // created at 0.75 s, failed at 1.75 s
  EXPECT_EQ(Calls("CreateMRec"), 1u);
  Run(1.4);  // retry at 3.75 s, failing at 4.75 s
  EXPECT_EQ(Calls("CreateMRec"), 2u);
  EXPECT_EQ(ads->mrecsRetryAttempt, 1);
  Run(1.5);
  EXPECT_EQ(ads->mrecsRetryAttempt, 2);
  // The first delay was 2 s, from 1.75 s to 3.75 s. The second failure at 4.75 s doubles it to 4
  // s, so the third creation is due at 8.75 s, and this stops just short of it.
  Run(3.2);
  EXPECT_EQ(Calls("CreateMRec"), 2u);
  Run(0.4);  // 4 s after the second failure
  EXPECT_EQ(Calls("CreateMRec"), 3u);
  Run(1.1);
  EXPECT_EQ(ads->mrecsRetryAttempt, 0);
}

TEST_F(BannerTest, EveryPaidImpressionSendsOneImpressionAndOneRevenueRecord) {
  StartSdk();
  ads->SetDone();
  struct Case {
    const char* format;
    std::function<std::string()> show;  // returns the unit
  };
  const Case cases[] = {
      {"INTER",
       [&] {
         ads->ShowAdUnit([] {}, "nex_step");
         return ads->InterstitialAdUnitId;
       }},
      {"REWARDED",
       [&] {
         ads->ShowRewardVideo([] {}, "");
         return ads->RewardedAdUnitId;
       }},
      {"BANNER",
       [&] {
         ads->ShowBanner();
         return ads->BannerAdUnitId;
       }},
      {"MREC",
       [&] {
         ads->ShowMRECsBottom();
         return ads->MrecAdUnitId;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // Both records are emptied before the show, so the single entries expected below can only come
    // from this case.
    sdk::Sdks::analytics().ClearEvents();
    sdk::Sdks::attribution().Clear();
    const std::string unit = c.show();
    Frames(2);
    // A full-screen ad is closed before the next case asks for its own; the banner and the
    // rectangle skip this.
    if (sim().IsFullScreenAdShowing()) CloseAd();

    const auto impressions = sdk::Sdks::analytics().EventsNamed("ad_impression");
    ASSERT_EQ(impressions.size(), 1u);
    std::vector<std::string> params;
    for (const sdk::Parameter& p : impressions[0].parameters)
      params.push_back(p.name + "=" + p.ToString());
    EXPECT_EQ(params, (std::vector<std::string>{
                          "ad_platform=Mediation", "ad_source=SimNetwork", "ad_unit_name=" + unit,
                          std::string("ad_format=") + c.format, "value=0.0015", "currency=USD"}));
    // The text comparison above would also accept a string "0.0015", so the numeric type is
    // checked separately.
    EXPECT_TRUE(std::holds_alternative<double>(impressions[0].Find("value")->value));

    const auto& revenues = sdk::Sdks::attribution().adRevenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].monetizationNetwork, "SimNetwork");
    EXPECT_EQ(revenues[0].mediationNetwork, sdk::MediationNetwork::Mediation);
    EXPECT_DOUBLE_EQ(revenues[0].revenue, 0.0015);
    EXPECT_EQ(revenues[0].currency, "USD");
    // Attribution gets the value as text, the platform in lower case and an extra, empty
    // placement.
    EXPECT_EQ(revenues[0].additionalParameters, (sdk::TextParameters{{"ad_platform", "mediation"},
                                                                     {"ad_source", "SimNetwork"},
                                                                     {"ad_unit_name", unit},
                                                                     {"ad_format", c.format},
                                                                     {"placement", ""},
                                                                     {"value", "0.0015"},
                                                                     {"currency", "USD"}}));
  }
}

}  // namespace
