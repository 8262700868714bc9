/*
 * Checks how remote settings move between built-in values, the preferences cache and the server.
 * InitializeAnalyticsService loads the cache, registers the result as remote defaults and starts a
 * fetch; a successful answer is activated, applied, written back to the cache and followed by the
 * consent step. The tests script the server through the simulation settings, run frames until the
 * answer is in, then compare fields, stored keys and recorded SDK calls. Two settings are cached
 * under keys that differ from their field names.
 */
#include <string>
#include <vector>

#include "game/ads/remote_config/remote_config_control.h"
#include "game/ads/startup/gdpr_manager.h"
#include "online_fixture.h"
#include "sdk/settings.h"

namespace {

using eng::PlayerPrefs;
using online_test::OnlineTest;

// The preferences keys of the cache, in declaration order.
const std::vector<std::string> kCacheKeys = {
    "time_load_startapp",
    "inter_ad_capping_time",
    "open_ad_capping_time",
    "open_ad_id",
    "native_ad_id",
    "mrec_ad_id",
    "open_ad_on_off",
    "banner_ad_on_off",
    "collap_ad_on_off",
    "native_ad_on_off",
    "mrec_ad_on_off",
    "inter_ad_on_off",
    "level_show_rate",
    "show_rate_off_country",
    "rate_on_off",
    "time_refresh_collap_banner",
    "mrec_collap_life_time",
    "audio_ad_capping_time",
    "audio_ad_on_off",
    "audio_ad_id",
    "fullscreen_native_on_off",
    "times_inter_toshow_native",
    "times_toskip_inter",
    "fullscreen_native_key",
    "immersive_ad_on_off",
};

// Counts the OnFetchDone callbacks in fetchDone, which is shared by all controls a test makes and
// so must be cleared between cases.
class RemoteConfigTest : public OnlineTest {
 protected:
  // Consent manager and control sit on one object and are linked before any fetch starts, because
  // a successful fetch hands on to the consent manager.
  RemoteConfigControl* MakeRemote() {
    eng::GameObject* go = engine.CreateGameObject("RemoteConfig");
    auto* consent = go->AddComponent<GDPRManager>();
    auto* rc = go->AddComponent<RemoteConfigControl>();
    rc->gDPRManager = consent;
    rc->OnFetchDone = [this] { ++fetchDone; };
    return rc;
  }
  // Cache, defaults, fetch, and the fetch's answer.
  RemoteConfigControl* Fetch() {
    // The 1.5 s wait has to be longer than the simulated fetch takes, or the caller would read
    // settings from before the answer.
    RemoteConfigControl* rc = MakeRemote();
    rc->InitializeAnalyticsService();
    Run(1.5);
    return rc;
  }
  sdk::RemoteSim& remoteSim() { return sdk::SimConfig::Current().remote; }

  int fetchDone = 0;
};

// Three layers meet here: the values a new control starts with, the unit ids from the build
// settings, and the defaults LoadData uses for absent keys. They can differ: audio_ad_capping_time
// goes from 60 to 6, and open_ad_id goes from empty to the built-in id.
TEST_F(RemoteConfigTest, InitialValuesGiveWayToCacheDefaultsWhenTheCacheIsEmpty) {
  const sdk::Settings& built = sdk::Settings::Current();
  RemoteConfigControl* rc = MakeRemote();
  EXPECT_EQ(RemoteConfigControl::instance.get(), rc);
  EXPECT_EQ(rc->audio_ad_capping_time, 60);
  EXPECT_EQ(rc->time_load_startapp, 8);
  EXPECT_EQ(rc->open_ad_id, "");
  EXPECT_EQ(rc->native_ad_id, built.nativeAdUnitId);
  EXPECT_EQ(rc->mrec_ad_id, built.mrecAdUnitId);
  EXPECT_EQ(rc->audio_ad_id, built.audioPlacementId);
  EXPECT_FALSE(rc->native_ad_id.empty());

  rc->LoadData();
  EXPECT_EQ(rc->audio_ad_capping_time, 6);
  EXPECT_EQ(rc->time_load_startapp, 6);
  EXPECT_EQ(rc->open_ad_id, built.appOpenAdUnitId);
  EXPECT_EQ(rc->inter_ad_capping_time, 12);
  EXPECT_EQ(rc->open_ad_capping_time, 35);
  EXPECT_EQ(rc->level_show_rate, 1);
  EXPECT_EQ(rc->time_refresh_mrec_collap, 30);
  EXPECT_EQ(rc->mrec_collap_life_time, 3);
  EXPECT_EQ(rc->times_inter_toshow_native, 2);
  EXPECT_EQ(rc->times_toskip_inter, 2);
  EXPECT_TRUE(rc->mrec_collap_ad_on_off);
  EXPECT_FALSE(rc->show_rate_off_country);
  EXPECT_EQ(rc->fullscreen_native_key, built.nativeAdUnitId);
}

// The field mrec_collap_ad_on_off is stored as "collap_ad_on_off", and time_refresh_mrec_collap as
// "time_refresh_collap_banner". Renaming a key would orphan values that earlier runs have saved.
TEST_F(RemoteConfigTest, CacheHoldsEverySettingUnderItsKeyAndTypeAndReadsBack) {
  RemoteConfigControl* rc = MakeRemote();
  rc->mrec_collap_ad_on_off = false;
  rc->time_refresh_mrec_collap = 45;
  rc->inter_ad_capping_time = 20;
  rc->open_ad_id = "ca-app-pub-0000000000000000/1111111111";
  rc->SaveData();

  for (const std::string& key : kCacheKeys) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_FALSE(PlayerPrefs::HasKey("mrec_collap_ad_on_off"));
  EXPECT_FALSE(PlayerPrefs::HasKey("time_refresh_mrec_collap"));
  // Booleans are stored as the integers 0 and 1. The fallback -1 keeps a missing key from passing
  // as false.
  EXPECT_EQ(PlayerPrefs::GetInt("collap_ad_on_off", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("banner_ad_on_off", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("time_refresh_collap_banner", -1), 45);
  EXPECT_EQ(PlayerPrefs::GetString("open_ad_id"), "ca-app-pub-0000000000000000/1111111111");

  // A second control starts from its own initial values, so what it shows after LoadData can only
  // have come through the preferences.
  RemoteConfigControl* next = MakeRemote();
  next->LoadData();
  EXPECT_FALSE(next->mrec_collap_ad_on_off);
  EXPECT_EQ(next->time_refresh_mrec_collap, 45);
  EXPECT_EQ(next->inter_ad_capping_time, 20);
  EXPECT_EQ(next->open_ad_id, "ca-app-pub-0000000000000000/1111111111");
  EXPECT_EQ(next->audio_ad_capping_time, 60);  // a written value, not the cache default
}

// One way a fetch can end. The task line reports how the call itself finished and the status line
// what the service says about the data; the two can disagree.
struct FetchCase {
  sdk::FetchOutcome outcome;
  const char* taskLine;
  const char* statusLine;
  bool applied;
};

// Pending is the subtle case: the task completes without an error, yet the status is not success,
// so nothing is applied. The throttled line names 11:30, one hour after the fixture's fixed clock.
TEST_F(RemoteConfigTest, OnlyASuccessfulFetchAppliesCachesAndHandsOnToConsent) {
  const FetchCase cases[] = {
      {sdk::FetchOutcome::Success, "Fetch completed successfully!",
       "Remote data loaded and ready (last fetch time 3/11/2026 10:30:00 AM).", true},
      {sdk::FetchOutcome::Failure, "Fetch encountered an error.", "Fetch failed for unknown reason",
       false},
      {sdk::FetchOutcome::Throttled, "Fetch encountered an error.",
       "Fetch throttled until 3/11/2026 11:30:00 AM", false},
      {sdk::FetchOutcome::Pending, "Fetch completed successfully!",
       "Latest Fetch call still pending.", false},
      {sdk::FetchOutcome::Canceled, "Fetch canceled.", "Fetch failed for unknown reason", false},
  };
  for (const FetchCase& c : cases) {
    SCOPED_TRACE(c.statusLine);
    // Services, preferences, log and counter are cleared so that a case cannot pass on what an
    // earlier one left. The scripted server is reset before its outcome and values are set, as the
    // assignment would otherwise wipe them.
    sdk::Sdks::Reset();
    PlayerPrefs::DeleteAll();
    log.sink().Clear();
    fetchDone = 0;
    remoteSim() = {};
    remoteSim().fetch = c.outcome;
    remoteSim().values = {{"inter_ad_capping_time", "30"}};

    RemoteConfigControl* rc = Fetch();
    EXPECT_TRUE(rc->isAnalyticsServiceInitialized);
    EXPECT_TRUE(log.Contains("RemoteConfig configured and ready!"));
    EXPECT_TRUE(log.Contains("Fetching data..."));
    ASSERT_EQ(sdk::Sdks::remoteConfig().recorder().Named("Fetch").size(), 1u);
    EXPECT_EQ(sdk::Sdks::remoteConfig().recorder().Named("Fetch")[0].args[0], "0");
    EXPECT_TRUE(log.Contains(c.taskLine));
    EXPECT_TRUE(log.Contains(c.statusLine));
    // The callback fires once whatever the outcome, so it signals that the fetch was answered and
    // not that it worked.
    EXPECT_EQ(fetchDone, 1);
    // 30 is the server's value. 12 is the default LoadData gave for the empty cache, which stays
    // in force when nothing is applied.
    EXPECT_EQ(rc->inter_ad_capping_time, c.applied ? 30 : 12);
    EXPECT_EQ(PlayerPrefs::HasKey("inter_ad_capping_time"), c.applied);
    EXPECT_EQ(Calls(sdk::Sdks::remoteConfig(), "Activate"), c.applied ? 1u : 0u);
    // This call stands for the consent step having been reached, which happens after success
    // alone.
    EXPECT_EQ(Calls(sdk::Sdks::mobileAds(), "SetRaiseAdEventsOnMainThread"), c.applied ? 1u : 0u);
    // The control is switched off so that it takes no part in the next case.
    rc->gameObject()->SetActive(false);
  }
}

TEST_F(RemoteConfigTest, FetchedValuesAreReadByTypeAndUnitIdsReachTheAdManagers) {
  // Both ad managers exist before the fetch, so the new unit ids have somewhere to go when the
  // settings are applied.
  auto* appOpen = Make<AppOpenAdManager>("AppOpen");
  auto* ads = Make<AdsManager>("Ads", [](AdsManager* a) { a->isDebug = true; });
  remoteSim().values = {
      {"inter_ad_capping_time", "29.9"},  {"times_toskip_inter", "-2.7"},
      {"inter_ad_on_off", "false"},       {"open_ad_id", "ca-app-pub-1234567890123456/1234567890"},
      {"mrec_ad_id", "00112233aabbccdd"},
  };
  RemoteConfigControl* rc = Fetch();
  // Fractions are cut toward zero: 29.9 becomes 29, and -2.7 becomes -2 where rounding down would
  // give -3.
  EXPECT_EQ(rc->inter_ad_capping_time, 29);
  EXPECT_EQ(rc->times_toskip_inter, -2);
  EXPECT_FALSE(rc->inter_ad_on_off);
  EXPECT_EQ(appOpen->ID_TIER_1, "ca-app-pub-1234567890123456/1234567890");
  EXPECT_EQ(ads->MrecAdUnitId, "00112233aabbccdd");
  EXPECT_EQ(PlayerPrefs::GetString("mrec_ad_id"), "00112233aabbccdd");
}

TEST_F(RemoteConfigTest, ASettingTheServerOmitsFollowsItsCachedValue) {
  struct Case {
    bool cached;  // a value under "collap_ad_on_off" from an earlier run
    bool expected;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.cached);
    sdk::Sdks::Reset();
    PlayerPrefs::DeleteAll();
    if (c.cached) PlayerPrefs::SetInt("collap_ad_on_off", 0);
    // The server knows this setting by its field name, while the cache uses "collap_ad_on_off".
    // With nothing cached the default true holds; a cached 0 is registered as the remote default
    // and comes back as false.
    remoteSim().omit = {"mrec_collap_ad_on_off"};
    RemoteConfigControl* rc = Fetch();
    EXPECT_EQ(rc->mrec_collap_ad_on_off, c.expected);
    rc->gameObject()->SetActive(false);
  }
}

// The first fetch stores 30 and false. Only the services and the scripted server are reset
// afterwards; the preferences stay, and they are what carries the values into the second run.
TEST_F(RemoteConfigTest, TheNextRunStartsFromTheCacheBeforeItsOwnFetch) {
  remoteSim().values = {{"inter_ad_capping_time", "30"}, {"audio_ad_on_off", "false"}};
  Fetch()->gameObject()->SetActive(false);

  // The next run: fresh services, and its fetch fails.
  sdk::Sdks::Reset();
  remoteSim() = {};
  remoteSim().fetch = sdk::FetchOutcome::Failure;
  RemoteConfigControl* rc = MakeRemote();
  rc->InitializeAnalyticsService();
  // Before the fetch answers the cache is in force and registered as the remote defaults.
  EXPECT_EQ(rc->inter_ad_capping_time, 30);
  EXPECT_FALSE(rc->audio_ad_on_off);
  const sdk::ConfigValue registered = sdk::Sdks::remoteConfig().GetValue("inter_ad_capping_time");
  EXPECT_EQ(registered.source, sdk::ValueSource::Default);
  EXPECT_EQ(registered.text, "30");
  // The recorded argument is the number of registered defaults, which matches the 25 entries of
  // kCacheKeys. A new setting has to change both.
  EXPECT_EQ(sdk::Sdks::remoteConfig().recorder().Named("SetDefaults")[0].args[0], "25");
  Run(1.5);
  EXPECT_EQ(rc->inter_ad_capping_time, 30);
  EXPECT_FALSE(rc->audio_ad_on_off);
}

// The first manager made stays the shared instance when a second appears. Events carry the error
// parameter even when the caller gives none, so the parameter list keeps its length of two and its
// order.
TEST_F(RemoteConfigTest, AdEventsCarryPlacementThenError) {
  auto* first = Make<AnalyticsManager>("Analytics");
  Make<AnalyticsManager>("Analytics2");
  EXPECT_EQ(AnalyticsManager::instance.get(), first);
  first->LogAdsEvent("inter_ad", "InterstitialAdLoadedEvent");
  first->LogAdsEvent("banner_ad", "banner_load_fail", "No Fill");

  const auto& events = sdk::Sdks::analytics().events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "inter_ad");
  ASSERT_EQ(events[0].parameters.size(), 2u);
  EXPECT_EQ(events[0].parameters[0].name, "placement");
  EXPECT_EQ(events[0].parameters[0].ToString(), "InterstitialAdLoadedEvent");
  EXPECT_EQ(events[0].parameters[1].name, "error");
  EXPECT_EQ(events[0].parameters[1].ToString(), "");
  EXPECT_EQ(events[1].parameters[1].ToString(), "No Fill");
}

}  // namespace
