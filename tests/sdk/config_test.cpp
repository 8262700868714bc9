/*
 * Checks how JSON files become the simulation config and the settings, and how the simulated
 * network follows a config. The file tests write small texts into a directory of their own, load
 * them, and read back the global Current object. Both loaders are held to one rule: a bad file is
 * refused with a single error line that names the fault, and no part of it takes effect. The
 * network test needs no file; it sets a config in code and runs the clock past the times of its
 * changes.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "sdk/network.h"
#include "sdk_fixture.h"

using namespace sdk;

namespace {

class ConfigFileTest : public SdkTest {
 protected:
  // The directory name holds the test's name, so the tests of one run do not overwrite each
  // other's files. GoogleTest sets the current test before it builds the fixture, which is why the
  // name can be read here.
  ConfigFileTest() {
    dir_ = std::filesystem::temp_directory_path() /
           ("sdk_cfg_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  // Settings are global and outlive the fixture, so whatever a test loaded is dropped here along
  // with its files.
  ~ConfigFileTest() override {
    std::filesystem::remove_all(dir_);
    Settings::Reset();
  }
  // Returns the full path for the loaders. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk before anyone opens the file. Writing to a name again
  // replaces its content.
  std::string Write(const std::string& name, const std::string& text) {
    auto p = dir_ / name;
    std::ofstream(p) << text;
    return p.string();
  }
  // Counts error lines only, so other messages logged during a load do not upset the checks for
  // exactly one.
  int ErrorLines(const eng::ScopedLogCapture& log) {
    return const_cast<eng::ScopedLogCapture&>(log).sink().Count(eng::LogLevel::Error);
  }
  std::filesystem::path dir_;
};

TEST_F(ConfigFileTest, AFileChangesWhatItNamesAndKeepsTheRest) {
  const std::string path = Write("sim.json", R"({
    "interstitial": {"fill": false, "latency": 2.5},
    "rewarded": {"failFirstLoads": 3, "showFails": true},
    "consent": {"required": true, "granted": false},
    "remote": {"fetch": "throttled", "values": {"inter_ad_on_off": false, "inter_ad_capping_time": 30,
               "ratio": 0.25, "open_ad_id": "x"}, "omit": ["mrec_collap_ad_on_off"]},
    "analytics": {"dependencyFailures": 4},
    "notifications": {"openedFromNotification": true}
  })");
  ASSERT_TRUE(SimConfig::Load(path));
  const SimConfig& c = SimConfig::Current();
  EXPECT_FALSE(c.interstitial.fill);
  EXPECT_DOUBLE_EQ(c.interstitial.latency, 2.5);
  EXPECT_EQ(c.rewarded.failFirstLoads, 3);
  EXPECT_TRUE(c.rewarded.showFails);
  EXPECT_TRUE(c.banner.fill);  // untouched kinds keep the defaults
  EXPECT_DOUBLE_EQ(c.banner.latency, 1.0);
  EXPECT_TRUE(c.consent.required);
  EXPECT_FALSE(c.consent.granted);
  EXPECT_EQ(c.remote.fetch, FetchOutcome::Throttled);
  // Remote values are kept as text whatever their JSON type, so 30 becomes "30" and false becomes
  // "false". They are expected in key order, not in the order of the file, where inter_ad_on_off
  // comes first.
  EXPECT_EQ(c.remote.values,
            (std::vector<std::pair<std::string, std::string>>{{"inter_ad_capping_time", "30"},
                                                              {"inter_ad_on_off", "false"},
                                                              {"open_ad_id", "x"},
                                                              {"ratio", "0.25"}}));
  EXPECT_EQ(c.remote.omit, std::vector<std::string>{"mrec_collap_ad_on_off"});
  EXPECT_EQ(c.analytics.dependencyFailures, 4);
  EXPECT_TRUE(c.notifications.openedFromNotification);
}

// Each class of bad file is refused with one error line naming the file and the field; nothing
// of it is applied.
TEST_F(ConfigFileTest, ABadFileIsRefusedWithTheFieldNamed) {
  // The name labels the trace, and mentions is a piece of text that must appear both in the log
  // and in the returned error.
  struct Case {
    const char* name;
    const char* text;  // nullptr: no such file
    const char* mentions;
  };
  // Several rows sit just past a limit. 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32
  // bits; 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit integer. Among the times,
  // 0.0009 is just under the minimum of 0.001 and 86401 is one second over the maximum. The last
  // row puts a valid fill of false ahead of its fault, which would expose a loader that applies
  // fields as it reads them.
  const Case cases[] = {
      {"missing", nullptr, "cannot be read"},
      {"not json", "{ interstitial: ", "not valid JSON"},
      {"top is a list", "[1, 2]", "the file: expected an object"},
      {"wrong type", R"({"interstitial": {"fill": "no"}})", "interstitial.fill: expected true"},
      {"section not an object", R"({"consent": true})", "consent: expected an object"},
      {"unknown fetch", R"({"remote": {"fetch": "sometimes"}})", "remote.fetch"},
      {"bad omit", R"({"remote": {"omit": [1]}})", "remote.omit"},
      {"fraction for a count", R"({"audioAds": {"initFailures": 1.5}})",
       "audioAds.initFailures: expected a whole number"},
      {"integer past 32 bits", R"({"interstitial": {"failFirstLoads": 4294967297}})",
       "interstitial.failFirstLoads: 4294967297 is out of range"},
      {"integer past 64 bits", R"({"rewarded": {"errorCode": 18446744073709551615}})",
       "rewarded.errorCode: 18446744073709551615 is out of range"},
      {"negative count", R"({"analytics": {"dependencyFailures": -1}})",
       "analytics.dependencyFailures: -1 is out of range"},
      {"zero image", R"({"nativeImage": {"width": 0}})", "nativeImage.width: 0 is out of range"},
      {"zero duration", R"({"appOpen": {"duration": 0}})",
       "appOpen.duration: 0 is not a time: expected seconds from 0.001 to 86400"},
      {"denormal duration", R"({"interstitial": {"duration": 1e-320}})",
       "interstitial.duration: 1e-320 is not a time"},
      {"under a millisecond", R"({"rewarded": {"latency": 0.0009}})", "rewarded.latency"},
      {"throttle past a day", R"({"remote": {"throttleSeconds": 9.2e18}})",
       "remote.throttleSeconds: 9.2e+18 is not a time"},
      {"a day and a second", R"({"consent": {"latency": 86401}})", "consent.latency"},
      {"negative latency", R"({"banner": {"latency": -0.5}})",
       "banner.latency: -0.5 is not a time"},
      {"zero top-level latency", R"({"mediationInitLatency": 0})", "mediationInitLatency: 0"},
      {"zero form time", R"({"consent": {"formDuration": 0.0}})", "consent.formDuration"},
      {"zero play time", R"({"audioAds": {"playDuration": 0}})", "audioAds.playDuration"},
      {"negative revenue", R"({"mrec": {"revenue": -1}})", "mrec.revenue: -1 is below 0"},
      {"unknown top key", R"({"interstitials": {}})", "interstitials: unknown key"},
      {"unknown nested key", R"({"interstitial": {"fil": false}})",
       "interstitial.fil: unknown key"},
      {"unknown network value", R"({"network": {"reachability": "wifi"}})",
       "network.reachability: expected local, carrier or none"},
      {"change out of order",
       R"({"network": {"changes": [{"at": 5, "reachability": "none"},
                                   {"at": 2, "reachability": "local"}]}})",
       "network.changes[1].at: comes before the previous change"},
      {"change without a state", R"({"network": {"changes": [{"at": 5}]}})",
       "network.changes[0].reachability: missing"},
      {"late fault", R"({"interstitial": {"fill": false}, "audioAds": {"initFailures": 1.5}})",
       "audioAds.initFailures"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from the defaults, where interstitial.fill is true, so the last check of the
    // loop does not depend on the row before.
    SimConfig::ResetToDefaults();
    const std::string path =
        c.text ? Write("bad.json", c.text) : (dir_ / "does_not_exist.json").string();
    eng::ScopedLogCapture log;
    std::string error;
    EXPECT_FALSE(SimConfig::Load(path, &error));
    EXPECT_EQ(ErrorLines(log), 1);
    EXPECT_TRUE(log.Contains(c.mentions)) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    // The path is looked for in the returned error as well, so a caller that shows only this
    // string can still tell which file was refused.
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_TRUE(SimConfig::Current().interstitial.fill);  // nothing half-applied
  }
}

// Two changes may share a time: both entries at 4.5 are accepted and keep their order in the file,
// local before none. Only a time smaller than the one before it is refused, as the out-of-order
// row above shows.
TEST_F(ConfigFileTest, NetworkSectionGivesTheStartAndTheChangesInOrder) {
  const std::string path = Write("net.json", R"({"network": {"reachability": "carrier",
      "changes": [{"at": 0, "reachability": "none"}, {"at": 4.5, "reachability": "local"},
                  {"at": 4.5, "reachability": "none"}]}})");
  ASSERT_TRUE(SimConfig::Load(path));
  const NetworkSim& n = SimConfig::Current().network;
  EXPECT_EQ(n.reachability, eng::NetworkReachability::ViaCarrier);
  ASSERT_EQ(n.changes.size(), 3u);
  EXPECT_EQ(n.changes[1].at, 4.5);
  EXPECT_EQ(n.changes[1].reachability, eng::NetworkReachability::ViaLocalArea);
  EXPECT_EQ(n.changes[2].reachability, eng::NetworkReachability::NotReachable);
}

// Only lengths and one prefix are compared, so an id can be exchanged for another of the same form
// without touching this test.
TEST_F(ConfigFileTest, TheShippedSettingsLoadWithTheirShapes) {
  ASSERT_TRUE(Settings::Load(Settings::DefaultPath()));
  const Settings& s = Settings::Current();
  EXPECT_EQ(s.mediationSdkKey.size(), 86u);
  for (const std::string* id :
       {&s.interstitialAdUnitId, &s.rewardedAdUnitId, &s.bannerAdUnitId, &s.mrecAdUnitId})
    EXPECT_EQ(id->size(), 16u);
  // A result of 0 from rfind with start position 0 means the string begins with this prefix;
  // nothing further along is searched.
  EXPECT_EQ(s.appOpenAdUnitId.rfind("ca-app-pub-", 0), 0u);
  EXPECT_EQ(s.audioPlacementId.size(), 9u);
  EXPECT_EQ(s.audioAppKey.size(), 36u);
}

// Spoils one field of the shipped settings at a time. The log has to name the field without
// printing its value, and the settings loaded before must stay in force.
TEST_F(ConfigFileTest, BadSettingsAreRejectedWithoutShowingTheirValues) {
  ASSERT_TRUE(Settings::Load(Settings::DefaultPath()));
  // This must be a copy: a reference to Current() would be compared with itself after the failed
  // load and could not show a change.
  const Settings good = Settings::Current();
  nlohmann::json j;
  {
    std::ifstream in(Settings::DefaultPath());
    in >> j;
  }
  struct Case {
    const char* field;
    std::string value;
  };
  // The second row drops one character of the key and adds another, which brings the length back
  // to 86, so a length check alone would let it through. The interstitial row likewise has the
  // right 16 characters but ends in g.
  const Case cases[] = {
      {"mediationSdkKey", good.mediationSdkKey.substr(1)},           // 85 characters
      {"mediationSdkKey", good.mediationSdkKey.substr(1) + "!"},     // a bad character
      {"interstitialAdUnitId", "fd55911ea2cbd39g"},                  // not hex
      {"bannerAdUnitId", "997d529975dcb6de0"},                       // 17 digits
      {"appOpenAdUnitId", "ca-app-pub-108406430742246/3910524185"},  // 15 digits
      {"nativeAdUnitId", "ca-app-pub-8554532695294075-7136644427"},  // no slash
      {"audioAppKey", "6ebc57f4-5906-41e1-f037860cf29ae365"},        // no dashes
      {"audioPlacementId", "41864598a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // A fresh copy for each row keeps the faults from adding up, so the logged field can only be
    // the one just changed.
    nlohmann::json bad = j;
    bad[c.field] = c.value;
    const std::string path = Write("settings.json", bad.dump());
    eng::ScopedLogCapture log;
    EXPECT_FALSE(Settings::Load(path));
    EXPECT_EQ(ErrorLines(log), 1);
    EXPECT_TRUE(log.Contains(c.field));
    EXPECT_FALSE(log.Contains(c.value));
    EXPECT_FALSE(log.Contains(good.mediationSdkKey));
    EXPECT_EQ(Settings::Current().mediationSdkKey, good.mediationSdkKey);  // kept
  }
  // An absent field is refused just like a malformed one, with its own message.
  nlohmann::json missing = j;
  missing.erase("rewardedAdUnitId");
  eng::ScopedLogCapture log;
  EXPECT_FALSE(Settings::Load(Write("settings.json", missing.dump())));
  EXPECT_TRUE(log.Contains("rewardedAdUnitId is missing"));
}

TEST_F(ConfigFileTest, SettingsLoadThemselvesOnFirstUse) {
  Settings::Reset();
  EXPECT_EQ(Settings::Current().mrecAdUnitId.size(), 16u);
}

}  // namespace

namespace {

using NetworkTest = SdkTest;

TEST_F(NetworkTest, TheSimulatedNetworkStartsAndSwitchesAtItsTimes) {
  SimConfig c;
  c.network.reachability = eng::NetworkReachability::NotReachable;
  c.network.changes = {{1.0, eng::NetworkReachability::ViaCarrier},
                       {2.5, eng::NetworkReachability::NotReachable}};
  SimConfig::Set(c);
  eng::ScopedLogCapture log;
  // The config has to be set before Start, which applies the opening state at once, as the next
  // line expects.
  SimNetwork::Start();
  EXPECT_EQ(engine.app().internetReachability, eng::NetworkReachability::NotReachable);
  // The steps stop on either side of each change: 0.95 s is before the one at 1.0, 1.05 s is after
  // it, and 2.55 s is past the one at 2.5.
  Run(0.95);
  EXPECT_EQ(engine.app().internetReachability, eng::NetworkReachability::NotReachable);
  Run(0.1);
  EXPECT_EQ(engine.app().internetReachability, eng::NetworkReachability::ViaCarrier);
  Run(1.5);
  EXPECT_EQ(engine.app().internetReachability, eng::NetworkReachability::NotReachable);
  EXPECT_TRUE(log.Contains("Simulated network: carrier"));
  EXPECT_TRUE(log.Contains("Simulated network: none"));
}

}  // namespace
