// Simulation configs as outside input: a file beyond the size limit, or one that never ends, is
// refused; damaged texts never throw out of the loader, and a refused one changes nothing.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/json_read.h"
#include "sdk/sim_config.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include "tests/support/fuzz.h"

using namespace sdk;

// Damages a valid config at random and parses the result. Either outcome is allowed, but a refusal
// must leave the output as it was and log the source name it was given.
TEST(ConfigFuzz, DamagedConfigsParseOrChangeNothing) {
  // The seed mixes flags, counts, times, strings, lists and nested objects, so damage can land in
  // each of these kinds of value.
  const std::string seed = R"({
    "interstitial": {"fill": false, "latency": 2.5, "failFirstLoads": 1, "errorCode": 3,
                     "errorMessage": "x", "showFails": true, "duration": 4, "revenue": 0.1,
                     "network": "n", "clickOnShow": true},
    "rewarded": {"fill": true}, "banner": {}, "mrec": {}, "appOpen": {}, "native": {},
    "immersive": {}, "mediationInitLatency": 0.5, "mobileAdsInitLatency": 0.2,
    "nativeImage": {"width": 10, "height": 20},
    "consent": {"required": true, "granted": false, "updateError": "", "formError": "",
                "privacyOptionsRequired": false, "latency": 0.2, "formDuration": 1},
    "remote": {"fetch": "throttled", "failFirstFetches": 2, "latency": 0.5,
               "throttleSeconds": 10, "values": {"a": 1, "b": "c", "d": true, "e": 0.5},
               "omit": ["x"]},
    "analytics": {"dependencyFailures": 1, "dependencyLatency": 0.1},
    "social": {"initSucceeds": true, "latency": 0.1},
    "review": {"requestFails": false, "launchFails": true, "latency": 0.1},
    "audioAds": {"initFailures": 1, "initLatency": 0.5, "available": true,
                 "availableAfter": 1, "playDuration": 15},
    "notifications": {"permissionGranted": true, "openedFromNotification": false}})";
  fuzz::Mutator m(fuzz::Seed(5));
  const int runs = fuzz::Runs(1000);
  int parsed = 0, refused = 0;
  for (int run = 0; run < runs; ++run) {
    const std::string text = m.Any(seed);
    SCOPED_TRACE(text);
    SimConfig out;
    // Two markers that do not occur in the seed, one a string and one a list. A refused parse that
    // had already written to either would show up below.
    out.interstitial.network = "untouched";
    out.remote.omit = {"untouched"};
    eng::ScopedLogCapture log;
    if (SimConfig::Parse(text, "fuzz.json", out)) {
      ++parsed;
      continue;
    }
    ++refused;
    EXPECT_EQ(out.interstitial.network, "untouched");
    EXPECT_EQ(out.remote.omit, std::vector<std::string>{"untouched"});
    EXPECT_TRUE(log.Contains("fuzz.json"));
  }
  // The reader is strict, so most damage is refused; both paths must still be exercised.
  EXPECT_GT(parsed, 20);
  EXPECT_GT(refused, 100);
  std::printf("config fuzz: %d configs parsed, %d refused\n", parsed, refused);
}

TEST(ConfigInput, AFileBeyondTheLimitOrThatNeverEndsIsRefused) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("snack-config-limit-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string big = (dir / "big.json").string();
  // The padding alone fills the limit and the JSON around it adds 10 bytes, so this valid text is
  // refused for its size only. The stream is a temporary, closed before the file is loaded.
  std::ofstream(big) << "{\"pad\":\"" << std::string(detail::kMaxFileBytes, 'x') << "\"}";
  // Reading /dev/zero never reaches an end, so the limit has to stop the read itself.
  for (const std::string& path : {big, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    SimConfig::ResetToDefaults();
    eng::ScopedLogCapture log;
    EXPECT_FALSE(SimConfig::Load(path));
    // Exactly one error line: a refused file must not also be reported as bad JSON.
    EXPECT_EQ(log.sink().Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(path + ": the file is larger than 1 MiB"));
  }
  SimConfig::ResetToDefaults();
  std::filesystem::remove_all(dir);
}
