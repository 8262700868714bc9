#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "tests/game/ads/ads_manager_fixture.h"

namespace {

// The ad manager and the audio-ad manager, with a scene offering an anchor rectangle.
class AudioAdsTest : public AdsManagerTest {
 protected:
  void SetUp() override {
    AdsManagerTest::SetUp();
    MakeAds();
    remote->audio_ad_id = "123456789";
    remote->audio_ad_capping_time = 60;
    eng::Canvas* canvas = eng::UI::CreateCanvas("HomeCanvas");
    rect = eng::UI::CreateElement("AudioRect", canvas->transform());
    AudioAnchor::Create(canvas, rect);
    audio = Make<AudioAdManager>("AudioAds");
  }

  sdk::SimAudioAds& sim() { return *sdk::Sdks::Sim<sdk::SimAudioAds>(sdk::Sdks::audioAds()); }
  sdk::SimAudioAds::SimIconAd* icon() { return sim().iconAd("123456789"); }
  int Shows() { return icon() ? icon()->shows() : 0; }
  size_t AudioCalls(std::string_view name) { return sim().recorder().Count(name); }

  // Started, then played until the first show at 90 s of game time.
  void StartAndShowFirst() {
    audio->Initialize();
    Run(90.2);
    ASSERT_EQ(Shows(), 1);
  }

  eng::RectTransform* rect = nullptr;
  AudioAdManager* audio = nullptr;
};

TEST_F(AudioAdsTest, SwitchedOffNothingStarts) {
  remote->audio_ad_on_off = false;
  audio->Initialize();
  Run(100);
  EXPECT_TRUE(sim().recorder().calls().empty());
  EXPECT_EQ(icon(), nullptr);
}

TEST_F(AudioAdsTest, FirstIconNinetyGameSecondsAfterTheStartAtTheAnchorsTopLeft) {
  eng::ScopedLogCapture log;
  audio->Initialize();
  EXPECT_EQ(audio->ICON_PLACEMENT_ID, "123456789");
  EXPECT_TRUE(log.Contains("==== AD ID  123456789"));
  EXPECT_FALSE(log.Contains(audio->APP_KEY));
  Run(89.5);
  EXPECT_EQ(Shows(), 0);
  Run(0.7);
  ASSERT_EQ(Shows(), 1);
  EXPECT_EQ(icon()->linkedRect(), rect);
  EXPECT_EQ(icon()->linkedCorner(), sdk::IconCorner::TopLeft);
  EXPECT_EQ(icon()->size(), 70);
  EXPECT_TRUE(icon()->IsPlaying());
  EXPECT_FALSE(audio->_cappingShow);
  EXPECT_TRUE(audio->_isShowCustom);
}

TEST_F(AudioAdsTest, FirstShowWaitsWhileTheGameIsPaused) {
  audio->Initialize();
  engine.time().timeScale = 0;
  Run(120);
  EXPECT_EQ(Shows(), 0);
  engine.time().timeScale = 1;
  Run(90.2);
  EXPECT_EQ(Shows(), 1);
}

// Removed before a video starts; back only audio_ad_capping_time game seconds after the next
// close notice, forced past the one-time cap, on the remembered rectangle.
class AudioAdsRemovalTest : public AudioAdsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AudioAdsRemovalTest, RemovedBeforeTheVideoAndBackAfterTheNextClose) {
  const bool interstitial = GetParam();
  StartSdk();
  ads->SetDone();
  StartAndShowFirst();
  if (interstitial) {
    ads->ShowAdUnit([] {}, "nex_step", false);
    EXPECT_EQ(Calls("ShowInterstitial"), 1u);
  } else {
    ads->ShowRewardVideo([] {}, "");
    EXPECT_EQ(Calls("ShowRewardedAd"), 1u);
  }
  EXPECT_FALSE(icon()->IsPlaying());
  EXPECT_EQ(AudioCalls("RemoveIconAd"), 1u);
  CloseAd();
  Run(120);  // a removal is no close notice: nothing comes back
  EXPECT_EQ(Shows(), 1);

  icon()->onClosed.Emit();  // the SDK's next close notice
  Run(59.5);
  EXPECT_EQ(Shows(), 1);
  Run(0.7);
  EXPECT_EQ(Shows(), 2);
  EXPECT_EQ(icon()->linkedRect(), rect);
  EXPECT_EQ(icon()->linkedCorner(), sdk::IconCorner::TopLeft);
}

INSTANTIATE_TEST_SUITE_P(Videos, AudioAdsRemovalTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Interstitial" : "Rewarded"; });

TEST_F(AudioAdsTest, RemovalLeavesAnIconThatIsNotPlayingAlone) {
  StartAndShowFirst();
  icon()->FinishPlaying();
  Frames(2);
  audio->RemoveAdIcon();
  AudioAdManager::RemoveAdIconIfAny();
  EXPECT_EQ(AudioCalls("RemoveIconAd"), 0u);
}

TEST_F(AudioAdsTest, NoAdAvailableAtNinetySecondsMeansNoIconThisRun) {
  sdk::SimConfig::Current().audioAds.available = false;
  audio->Initialize();
  Run(200);
  ASSERT_NE(icon(), nullptr);
  EXPECT_EQ(icon()->shows(), 0);
  EXPECT_TRUE(audio->_cappingShow);  // a skipped show does not spend the cap
}

TEST_F(AudioAdsTest, ReloadAfterCloseWaitsGameTime) {
  StartAndShowFirst();
  icon()->FinishPlaying();
  Frames(2);
  engine.time().timeScale = 0;
  Run(100);
  EXPECT_EQ(Shows(), 1);
  engine.time().timeScale = 1;
  Run(60.2);
  EXPECT_EQ(Shows(), 2);
}

TEST_F(AudioAdsTest, RememberedRectangleGoneKeepsTheIconAway) {
  StartAndShowFirst();
  eng::Object::DestroyImmediate(rect->gameObject());
  icon()->FinishPlaying();
  Run(61);
  EXPECT_EQ(Shows(), 1);
}

// A failed start is retried ten real seconds later, also while the game is paused; each try
// schedules its own first show.
TEST_F(AudioAdsTest, FailedStartsRetryEveryTenRealSeconds) {
  sdk::SimConfig::Current().audioAds.initFailures = 2;
  engine.time().timeScale = 0;
  audio->Initialize();
  Run(0.6);
  EXPECT_TRUE(audio->_isInitializationInProgress);
  Run(10);
  EXPECT_EQ(AudioCalls("Initialize"), 2u);  // at 10.5 s: ten seconds after the failure
  Run(11);
  EXPECT_EQ(AudioCalls("Initialize"), 3u);
  Run(1);
  EXPECT_TRUE(sim().IsInitialized());
  EXPECT_FALSE(audio->_isInitializationInProgress);
  Run(30);
  EXPECT_EQ(AudioCalls("Initialize"), 3u);
  engine.time().timeScale = 1;
  Run(91);
  EXPECT_EQ(Shows(), 1);  // three schedules, one cap
}

TEST_F(AudioAdsTest, DebugModeSkipsTheAnchorShow) {
  StartAndShowFirst();
  icon()->FinishPlaying();
  Frames(2);
  ads->isDebug = true;
  audio->_isShowCustom = false;
  audio->SetReloadShow();
  Run(61);
  EXPECT_EQ(Shows(), 1);
  ads->isDebug = false;
  audio->ShowAdIcon(true);
  EXPECT_EQ(Shows(), 2);
  EXPECT_EQ(icon()->linkedCorner(), sdk::IconCorner::TopRight);
}

TEST_F(AudioAdsTest, PauseIsForwardedToTheSdk) {
  engine.SetPaused(true);
  engine.SetPaused(false);
  const auto calls = sim().recorder().Named("SetApplicationPause");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[0], "true");
  EXPECT_EQ(calls[1].args[0], "false");
}

}  // namespace
