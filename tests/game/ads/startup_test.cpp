/*
 * Runs the start-up chain end to end against simulated SDKs: dependency check, remote settings,
 * consent, a one-second wait, then the ad SDKs. A stage starts the next one when it succeeds, so a
 * failure shows up as later SDK calls that are never recorded. Tests script failures and delays in
 * the simulation settings, build the components, step frames and count recorded calls or measure
 * the real time between two events. The social SDK and the installer that sets up all services are
 * covered at the end.
 */
#include <optional>
#include <string>

#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/ads/notifications/notification_manager.h"
#include "game/ads/notifications/popup_no_internet.h"
#include "game/ads/rating/rate_manager.h"
#include "game/ads/remote_config/remote_config_control.h"
#include "game/ads/startup/analytics_service_manager.h"
#include "game/ads/startup/gdpr_manager.h"
#include "game/ads/startup/online_services.h"
#include "online_fixture.h"

namespace {

using online_test::OnlineTest;

// Holds the chain's components and the real time at which the fetch was answered, from which the
// later delays are measured.
class StartupChainTest : public OnlineTest {
 protected:
  // The chain's components, the dependency check last (it starts the chain when enabled).
  void Build() {
    eng::GameObject* go = engine.CreateGameObject("RemoteConfig");
    consent = go->AddComponent<GDPRManager>();
    remote = go->AddComponent<RemoteConfigControl>();
    remote->gDPRManager = consent;
    remote->OnFetchDone = [this] { fetchAnsweredAt = RealNow(); };
    Make<AdsManager>("AdsManager");
    Make<AppOpenAdManager>("AppOpenAdManager");
    Make<AudioAdManager>("AudioAdManager");
    checker = Make<AnalyticsServiceManager>("AnalyticsServiceManager");
  }
  // Steps until `done` holds (at most `limit` seconds); the real time it first held, or none.
  template <typename P>
  std::optional<double> RunUntil(P done, double limit) {
    // The condition is tested after a frame has run, so even one that already holds costs a step,
    // and the returned time is accurate to about one frame.
    const double end = RealNow() + limit;
    while (RealNow() < end) {
      Frames(1);
      if (done()) return RealNow();
    }
    return std::nullopt;
  }

  // A fresh run within the same test: the earlier run's objects and services go.
  void Restart() {
    // Objects are destroyed at once, before the statics and services they use are reset. The
    // component pointers of the fixture are stale from here until Build assigns them again.
    // Simulation settings also return to their defaults, so a test must script them after Restart
    // and before Build.
    for (eng::GameObject* go : engine.AllRoots()) eng::Object::DestroyImmediate(go);
    AdsManager::ResetStatics();
    AppOpenAdManager::ResetStatics();
    sdk::Sdks::Reset();
    sdk::SimConfig::ResetToDefaults();
    eng::PlayerPrefs::DeleteAll();
    fetchAnsweredAt.reset();
    log.sink().Clear();
  }

  size_t MediationStarts() { return Calls(sdk::Sdks::mediation(), "Initialize"); }
  size_t AppOpenLoads() { return Calls(sdk::Sdks::mobileAds(), "LoadAppOpenAd"); }
  size_t AudioStarts() { return Calls(sdk::Sdks::audioAds(), "Initialize"); }
  size_t Fetches() { return Calls(sdk::Sdks::remoteConfig(), "Fetch"); }
  // The number of checks is kept by the simulation itself, so the service is cast to its simulated
  // type.
  int Checks() { return sdk::Sdks::Sim<sdk::SimAnalytics>(sdk::Sdks::analytics())->checks(); }
  sdk::SimConfig& sim() { return sdk::SimConfig::Current(); }

  GDPRManager* consent = nullptr;
  RemoteConfigControl* remote = nullptr;
  AnalyticsServiceManager* checker = nullptr;
  std::optional<double> fetchAnsweredAt;
};

// The start is measured from the fetch's answer and may be two frames off, about 0.03 s, since
// events are noticed at frame ends. A checker time of 1 means that the first attempt succeeded.
TEST_F(StartupChainTest, AdSdksStartOneSecondAfterConsentAllowsAds) {
  Build();
  ASSERT_TRUE(RunUntil([&] { return fetchAnsweredAt.has_value(); }, 5));
  // Consent was given in an earlier run: the ad start follows the applied settings at once.
  EXPECT_TRUE(log.Contains("============================ FETCH DATA"));
  EXPECT_EQ(Calls(sdk::Sdks::consent(), "Update"), 0u);
  const std::optional<double> started = RunUntil([&] { return MediationStarts() > 0; }, 3);
  ASSERT_TRUE(started);
  EXPECT_NEAR(*started - *fetchAnsweredAt, 1.0, 2 * kFrame);
  EXPECT_EQ(AppOpenLoads(), 1u);
  EXPECT_EQ(AudioStarts(), 1u);
  EXPECT_TRUE(consent->isFetchDone);
  EXPECT_TRUE(checker->isInitialized);
  EXPECT_EQ(checker->time, 1);
}

TEST_F(StartupChainTest, TheOneSecondWaitRunsOnRealTime) {
  Build();
  ASSERT_TRUE(RunUntil([&] { return fetchAnsweredAt.has_value(); }, 5));
  // Game time stops as soon as the fetch has answered. The limit of 1.1 s leaves six frames beyond
  // the one-second wait, so a wait on game time would fail here.
  eng::Time::set_timeScale(0);
  EXPECT_TRUE(RunUntil([&] { return MediationStarts() > 0; }, 1.1));
}

// Attempts fall at 0, 1, 2 and 3 s, giving four after 3.5 s. Five real seconds at time scale 0 add
// none, which shows that the retry uses game time. The remaining 56 attempts fit within the 70 s
// that follow, and the count then stops at 60.
TEST_F(StartupChainTest, DependencyCheckGivesUpAfterSixtyAttemptsOneGameSecondApart) {
  sim().analytics.dependencyFailures = 1000;
  Build();
  Run(3.5);
  EXPECT_EQ(Checks(), 4);
  eng::Time::set_timeScale(0);
  Run(5);
  EXPECT_EQ(Checks(), 4);
  eng::Time::set_timeScale(1);
  Run(70);
  EXPECT_EQ(Checks(), 60);
  EXPECT_EQ(checker->time, 60);
  EXPECT_FALSE(checker->isInitialized);
  EXPECT_EQ(checker->dependencyStatus, sdk::DependencyStatus::UnavailableOther);
  EXPECT_TRUE(log.Contains("UnavailableOther"));
  EXPECT_EQ(Fetches(), 0u);
  EXPECT_EQ(MediationStarts(), 0u);
  EXPECT_FALSE(remote->isAnalyticsServiceInitialized);
  EXPECT_EQ(remote->audio_ad_capping_time, 60);  // the cache was never read
}

// Three failures put the first success on the fourth attempt, at about 3 s. The rest of the chain
// then runs once.
TEST_F(StartupChainTest, ALaterSuccessfulCheckStartsTheChain) {
  sim().analytics.dependencyFailures = 3;
  Build();
  Run(10);
  EXPECT_EQ(Checks(), 4);
  EXPECT_TRUE(checker->isInitialized);
  EXPECT_EQ(Fetches(), 1u);
  EXPECT_EQ(MediationStarts(), 1u);
}

// Attempts do not wait for earlier answers, so two checks are still open when the first succeeds.
// Their answers arrive at about 3.5 and 4.5 s, and the single SetDefaults call shows that they are
// ignored.
TEST_F(StartupChainTest, ASlowCheckAnsweringAfterTheFirstSuccessDoesNotRestartTheChain) {
  sim().analytics.dependencyLatency = 2.5;
  Build();
  Run(10);
  EXPECT_EQ(Checks(), 3);  // started at 0, 1 and 2 s; the first answers at 2.5 s
  EXPECT_EQ(Calls(sdk::Sdks::remoteConfig(), "SetDefaults"), 1u);
  EXPECT_EQ(Fetches(), 1u);
  EXPECT_EQ(MediationStarts(), 1u);
}

TEST_F(StartupChainTest, RequiredConsentFormDecidesTheAdStart) {
  for (const bool granted : {true, false}) {
    SCOPED_TRACE(granted);
    Restart();
    sim().consent.required = true;
    sim().consent.granted = granted;
    Build();
    // The simulated form is looked up again in each pass because Restart has reset the services.
    auto* form = sdk::Sdks::Sim<sdk::SimConsent>(sdk::Sdks::consent());
    ASSERT_TRUE(RunUntil([&] { return fetchAnsweredAt.has_value(); }, 5));
    // No form may appear before the fetch has answered, as consent comes after the settings in the
    // chain.
    EXPECT_EQ(form->formsShown(), 0);
    ASSERT_TRUE(RunUntil([&] { return form->formShowing(); }, 2));
    const std::optional<double> dismissed = RunUntil([&] { return !form->formShowing(); }, 5);
    ASSERT_TRUE(dismissed);
    EXPECT_TRUE(log.Contains("Gathering consent."));
    // The limit of 5 s is well beyond the one-second delay, so in the refused case an empty result
    // means that the ads do not start, and not that they are merely late.
    const std::optional<double> started = RunUntil([&] { return MediationStarts() > 0; }, 5);
    if (granted) {
      ASSERT_TRUE(started);
      EXPECT_NEAR(*started - *dismissed, 1.0, 3 * kFrame);
    } else {
      EXPECT_FALSE(started);
      EXPECT_EQ(AppOpenLoads(), 0u);
      EXPECT_FALSE(consent->isFetchDone);
    }
    EXPECT_EQ(Calls(sdk::Sdks::consent(), "Update"), 1u);
    EXPECT_EQ(sdk::Sdks::consent().recorder().Named("Update")[0].args[1], "EEA");
    for (auto* c : engine.FindObjectsOfType<RemoteConfigControl>())
      c->gameObject()->SetActive(false);
    checker->gameObject()->SetActive(false);
  }
}

// Consent can fail at two points, when its information is updated and when the form is shown. Both
// log the same opening words with their own error, and neither lets mediation start.
TEST_F(StartupChainTest, ConsentErrorsAreLoggedAndAdsWaitForAnAnswerThatAllowsThem) {
  struct Case {
    const char* updateError;
    const char* formError;
    const char* line;
  };
  for (const Case c : {Case{"update broke", "", "with error: update broke"},
                       Case{"", "form broke", "with error: form broke"}}) {
    SCOPED_TRACE(c.line);
    Restart();
    sim().consent.required = true;
    sim().consent.updateError = c.updateError;
    sim().consent.formError = c.formError;
    Build();
    Run(8);
    EXPECT_TRUE(log.Contains(std::string("Failed to gather consent ") + c.line));
    EXPECT_EQ(MediationStarts(), 0u);
  }
}

// The fetch is not repeated: ten seconds later there is still one recorded call, and the consent
// step has not been reached.
TEST_F(StartupChainTest, AFailedFetchLeavesEveryAdSdkUnstartedForTheRun) {
  for (const auto outcome : {sdk::FetchOutcome::Failure, sdk::FetchOutcome::Throttled}) {
    Restart();
    sim().remote.fetch = outcome;
    Build();
    Run(10);
    EXPECT_EQ(Fetches(), 1u);
    EXPECT_EQ(Calls(sdk::Sdks::mobileAds(), "SetRaiseAdEventsOnMainThread"), 0u);
    EXPECT_EQ(MediationStarts(), 0u);
    EXPECT_EQ(AppOpenLoads(), 0u);
    EXPECT_EQ(AudioStarts(), 0u);
    EXPECT_FALSE(consent->isFetchDone);
  }
}

TEST_F(StartupChainTest, SocialSdkStartsOnceActivatesAndPausesTimeWhileItHidesTheGame) {
  auto* social = Make<SocialSdkMgr>("Social");
  // This local pointer hides the fixture's sim() function for the rest of the test.
  auto* sim = sdk::Sdks::Sim<sdk::SimSocial>(sdk::Sdks::social());
  Run(0.5);
  EXPECT_EQ(Calls(*sim, "Init"), 1u);
  EXPECT_EQ(sim->activations(), 1);
  // The argument tells whether the game is visible: false freezes game time and true lets it run
  // again.
  sim->RaiseHideGame(false);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  sim->RaiseHideGame(true);
  EXPECT_EQ(eng::Time::timeScale(), 1);

  // Switching the object off and on does not initialize the SDK again. The second manager adds one
  // activation, so the total goes from 1 to 2 while Init stays at 1.
  social->gameObject()->SetActive(false);
  social->gameObject()->SetActive(true);
  Make<SocialSdkMgr>("Social2");  // the SDK is up already: activation only
  Run(0.5);
  EXPECT_EQ(Calls(*sim, "Init"), 1u);
  EXPECT_EQ(sim->activations(), 2);
}

TEST_F(StartupChainTest, SocialSdkFailureIsLogged) {
  sim().social.initSucceeds = false;
  Make<SocialSdkMgr>("Social");
  Run(0.5);
  EXPECT_TRUE(log.Contains("Failed to Initialize the Social SDK"));
  EXPECT_EQ(sdk::Sdks::Sim<sdk::SimSocial>(sdk::Sdks::social())->activations(), 0);
}

// Installing twice on the same root must leave one set of services. The counts include inactive
// objects, so a hidden duplicate would be found as well.
TEST_F(StartupChainTest, InstalledServicesBringEverythingUpOnce) {
  eng::GameObject* root = engine.CreateGameObject("OnlineServices");
  InstallOnlineServices(root);
  InstallOnlineServices(root);
  Run(4);
  EXPECT_EQ(engine.FindObjectsOfType<RemoteConfigControl>(true).size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<PopupNointernet>(true).size(), 1u);
  EXPECT_NE(AnalyticsManager::instance.get(), nullptr);
  EXPECT_NE(NotificationManager::instance.get(), nullptr);
  EXPECT_NE(OM::Rate::RateManager::Instance(), nullptr);
  EXPECT_EQ(MediationStarts(), 1u);
  EXPECT_EQ(AppOpenLoads(), 1u);
  EXPECT_FALSE(sdk::Sdks::notifications().pending().empty());
  EXPECT_EQ(Calls(sdk::Sdks::social(), "Init"), 1u);
  // The installer also has to link the consent manager to the remote configuration, which Build
  // does by hand in the other tests.
  EXPECT_EQ(RemoteConfigControl::instance->gDPRManager.get(),
            engine.FindObjectOfType<GDPRManager>());
}

}  // namespace
