/*
 * Checks the simulated analytics service: dependency checks that fail a set number of times, and
 * the log of events. The tests call the simulator through the Sdks registry, then read back what
 * it stored. Events are read both as typed parameters and as the plain strings kept by the call
 * recorder.
 */
#include "sdk_fixture.h"

using namespace sdk;

namespace {

class AnalyticsTest : public SdkTest {
 protected:
  SimAnalytics& an() { return *Sdks::Sim<SimAnalytics>(Sdks::analytics()); }
};

TEST_F(AnalyticsTest, DependencyCheckFailsTheConfiguredNumberOfTimes) {
  SimConfig::Current().analytics.dependencyFailures = 2;
  std::vector<DependencyStatus> results;
  // With two failures configured, the first two calls get UnavailableOther and the third
  // Available, in call order.
  for (int i = 0; i < 3; ++i)
    an().CheckAndFixDependencies([&](DependencyStatus s) { results.push_back(s); });
  Run(0.1);
  EXPECT_TRUE(results.empty());  // the answer hops to the main thread a frame later
  Frame();
  EXPECT_EQ(results, (std::vector<DependencyStatus>{DependencyStatus::UnavailableOther,
                                                    DependencyStatus::UnavailableOther,
                                                    DependencyStatus::Available}));
  EXPECT_STREQ(DependencyStatusName(results[0]), "UnavailableOther");
}

TEST_F(AnalyticsTest, EventsAreRecordedWithTypedParametersInOrder) {
  an().LogEvent("inter_ad", {{"placement", "InterstitialAdLoadedEvent"}, {"error", ""}});
  an().LogEvent("ad_impression", {{"ad_format", "AOA"}, {"value", 0.0015}, {"count", 3}});
  an().LogEvent("plain");
  ASSERT_EQ(an().events().size(), 3u);
  const LoggedEvent& e = an().events()[1];
  ASSERT_EQ(e.parameters.size(), 3u);
  EXPECT_EQ(e.parameters[0].name, "ad_format");
  // std::get throws when the variant holds another type, so these two lines also show that 0.0015
  // stayed a double and the int 3 became an int64_t.
  EXPECT_DOUBLE_EQ(std::get<double>(e.Find("value")->value), 0.0015);
  EXPECT_EQ(std::get<int64_t>(e.Find("count")->value), 3);
  EXPECT_EQ(e.Find("value")->ToString(), "0.0015");
  EXPECT_EQ(an().EventsNamed("inter_ad")[0].Find("placement")->ToString(),
            "InterstitialAdLoadedEvent");
  EXPECT_EQ(
      an().recorder().Named("LogEvent")[0].args,
      (std::vector<std::string>{"inter_ad", "placement=InterstitialAdLoadedEvent", "error="}));
}

}  // namespace
