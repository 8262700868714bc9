/*
 * Checks in simulated time how the collapsible rectangle ad and the banner take turns. The fixture
 * creates the ads, starts the SDK and only then creates the manager; a test then calls ShowCollap,
 * advances with Run and compares the manager's own flag with what the simulated SDK really
 * displays. Time bounds sit just before and just after each expected change, so a timer that is
 * early or late fails.
 */
#include <gtest/gtest.h>

#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "tests/game/ads/ads_manager_fixture.h"

namespace {

class MrecCollapTest : public AdsManagerTest {
 protected:
  void SetUp() override {
    AdsManagerTest::SetUp();
    MakeAds();
    StartSdk();
    collap = MRECCollapManager::Create();
  }
  bool MrecVisible() { return sim().IsMRecVisible(ads->MrecAdUnitId); }
  bool BannerVisible() { return sim().IsBannerVisible(ads->BannerAdUnitId); }
  // Shown and Folded are not opposites: after a stop the flag is down and neither ad is visible,
  // so both return false.
  bool Shown() { return collap->IsViewShown() && MrecVisible() && !BannerVisible(); }
  bool Folded() { return !collap->IsViewShown() && !MrecVisible() && BannerVisible(); }

  MRECCollapManager* collap = nullptr;
};

TEST_F(MrecCollapTest, DefaultCycleShowsThreeSecondsAndReturnsThirtyAfterTheFold) {
  collap->ShowCollap();
  EXPECT_FALSE(collap->IsViewShown());
  Run(0.15);  // shows 0.1 s after the start
  EXPECT_TRUE(Shown());
  Run(2.8);
  EXPECT_TRUE(Shown());
  Run(0.25);  // 3 s after the show
  EXPECT_TRUE(Folded());
  EXPECT_FALSE(collap->IsHideTimerRunning());
  EXPECT_TRUE(collap->IsReloadTimerRunning());
  // The show came at 0.1 s and the fold at 3.1 s, so the return is due at 33.2 s; this step ends
  // at 33.0 s and the next at 33.4 s.
  Run(29.8);
  EXPECT_TRUE(Folded());
  Run(0.4);  // 30 s after the fold, plus the 0.1 s show delay
  EXPECT_TRUE(Shown());
}

TEST_F(MrecCollapTest, TimersStandStillWhileTheGameIsPaused) {
  engine.time().timeScale = 0;
  collap->ShowCollap();
  Run(0.15);  // the show delay counts real time
  EXPECT_TRUE(Shown());
  // Ten real seconds exceed the three-second life, so the hide timer must be counting scaled time.
  Run(10);
  EXPECT_TRUE(Shown());
  engine.time().timeScale = 1;
  Run(3.1);
  EXPECT_TRUE(Folded());
}

TEST_F(MrecCollapTest, StopWithinTheShowDelayStillShowsAndStartsBothTimers) {
  collap->ShowCollap();
  Frames(2);
  collap->HideAndStopCollap();
  Run(0.15);
  EXPECT_TRUE(collap->IsViewShown());
  EXPECT_TRUE(MrecVisible());
  EXPECT_TRUE(collap->IsHideTimerRunning());
  EXPECT_TRUE(collap->IsReloadTimerRunning());
}

TEST_F(MrecCollapTest, StopHidesEverythingAndEndsTheCycle) {
  collap->ShowCollap();
  Run(0.15);
  collap->HideAndStopCollap();
  EXPECT_FALSE(collap->IsViewShown());
  EXPECT_FALSE(MrecVisible());
  EXPECT_FALSE(BannerVisible());  // nothing shows in its place
  // Long enough for a surviving reload timer to fire, which would raise the ShowMRec count to two.
  Run(40);
  EXPECT_FALSE(collap->IsViewShown());
  EXPECT_EQ(Calls("ShowMRec"), 1u);
}

TEST_F(MrecCollapTest, CloseButtonFoldsAtOnceAndTheRectangleReturnsAfterTheRefreshTime) {
  collap->ShowCollap();
  Run(0.15);
  collap->_btnClose->onClick.Invoke();
  EXPECT_TRUE(Folded());
  Run(29.9);
  EXPECT_TRUE(Folded());
  Run(0.3);
  EXPECT_TRUE(Shown());
}

TEST_F(MrecCollapTest, ShowWhileShownHidesThenShowsAgainWithFreshTimers) {
  collap->ShowCollap();
  Run(0.15);
  Run(2);
  collap->ShowCollap();
  EXPECT_FALSE(MrecVisible());
  Run(0.15);
  EXPECT_TRUE(Shown());
  // The second show lands at about 2.25 s. This step ends at 4.8 s, past the old fold time of 3.1
  // s but before the new one of 5.25 s.
  Run(2.5);  // past the first show's three seconds
  EXPECT_TRUE(Shown());
  Run(0.6);
  EXPECT_TRUE(Folded());
}

TEST_F(MrecCollapTest, SwitchedOffShowsTheBannerAndRunsNoTimer) {
  remote->mrec_collap_ad_on_off = false;
  collap->ShowCollap();
  EXPECT_TRUE(BannerVisible());
  Run(40);
  EXPECT_FALSE(collap->IsViewShown());
  EXPECT_FALSE(collap->IsHideTimerRunning());
  EXPECT_FALSE(collap->IsReloadTimerRunning());
  EXPECT_EQ(Calls("ShowMRec"), 0u);
}

TEST_F(MrecCollapTest, CustomTimesComeFromTheRemoteSettings) {
  remote->mrec_collap_life_time = 5;
  remote->time_refresh_mrec_collap = 10;
  collap->ShowCollap();
  // Shown at 0.1 s, the rectangle folds at 5.1 s and returns at 15.2 s; the steps end at 5.0, 5.2,
  // 15.0 and 15.3 s, on either side of both.
  Run(5);
  EXPECT_TRUE(Shown());
  Run(0.2);
  EXPECT_TRUE(Folded());
  Run(9.8);
  EXPECT_TRUE(Folded());
  Run(0.3);
  EXPECT_TRUE(Shown());
}

using MrecCollapDebugTest = AdsManagerTest;

TEST_F(MrecCollapDebugTest, ShowOnlyHidesTheRectangle) {
  MakeAds(true);
  MRECCollapManager* collap = MRECCollapManager::Create();
  collap->ShowCollap();
  Run(5);
  EXPECT_EQ(Calls("HideMRec"), 1u);
  EXPECT_EQ(Calls("ShowMRec"), 0u);
  EXPECT_EQ(Calls("ShowBanner"), 0u);
  EXPECT_FALSE(collap->IsViewShown());
  EXPECT_FALSE(collap->IsReloadTimerRunning());
}

}  // namespace
