/*
 * Checks the layers a config value can come from: a built-in static value, the defaults set by the
 * app, and fetched values, which count only after ActivateAsync. SimConfig decides how a fetch
 * ends and what the server returns, and Fetch() runs one to its end. GetValue then reports both
 * the value and its source, which tells a served value from an equal default. The last test
 * converts ConfigValue texts directly, with no fetch.
 */
#include "sdk_fixture.h"

using namespace sdk;

namespace {

class RemoteConfigTest : public SdkTest {
 protected:
  SimRemoteConfig& rc() { return *Sdks::Sim<SimRemoteConfig>(Sdks::remoteConfig()); }

  void SetDefaults() {
    rc().SetDefaultsAsync({{"inter_ad_on_off", true},
                           {"inter_ad_capping_time", int64_t{12}},
                           {"ratio", 0.5},
                           {"open_ad_id", std::string("ca-app-pub-1/2")}});
  }

  // Fetches with cache age 0; returns the task state given to the continuation.
  std::optional<FetchTaskState> Fetch(double cacheAge = 0) {
    // Stays empty if the continuation has not run by the end of the wait, so comparing the result
    // with a state then fails.
    std::optional<FetchTaskState> state;
    rc().FetchAsync(cacheAge, [&](FetchTaskState s) { state = s; });
    Run(0.6);
    // A fetch answer is queued for the main thread when it falls due, so one more frame makes sure
    // the queue is drained.
    Frame();
    return state;
  }
};

TEST_F(RemoteConfigTest, ValuesComeFromDefaultsUntilAFetchIsActivated) {
  SetDefaults();
  EXPECT_EQ(rc().GetValue("inter_ad_capping_time").source, ValueSource::Default);
  EXPECT_EQ(rc().GetValue("inter_ad_capping_time").LongValue(), 12);
  // A key with neither a default nor a fetched value still gives a usable value: source Static,
  // read as false.
  EXPECT_EQ(rc().GetValue("unknown").source, ValueSource::Static);
  EXPECT_FALSE(rc().GetValue("unknown").BooleanValue());

  EXPECT_EQ(Fetch(), FetchTaskState::Completed);
  EXPECT_EQ(rc().Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(rc().GetValue("inter_ad_on_off").source, ValueSource::Default);  // not yet active
  bool changed = false;
  rc().ActivateAsync([&](bool c) { changed = c; });
  Frame();
  EXPECT_TRUE(changed);
  const ConfigValue v = rc().GetValue("inter_ad_on_off");
  // No served values are configured here, yet the source is Remote: the simulated server hands
  // back the defaults unless told otherwise. The source, not the value, therefore proves the
  // activation.
  EXPECT_EQ(v.source, ValueSource::Remote);
  EXPECT_TRUE(v.BooleanValue());
  EXPECT_DOUBLE_EQ(rc().GetValue("ratio").DoubleValue(), 0.5);
  EXPECT_EQ(rc().GetValue("open_ad_id").StringValue(), "ca-app-pub-1/2");
}

TEST_F(RemoteConfigTest, ServedValuesOverrideAndOmittedKeysFallBackToDefaults) {
  SimConfig::Current().remote.values = {{"inter_ad_capping_time", "30"}, {"extra", "x"}};
  SimConfig::Current().remote.omit = {"inter_ad_on_off"};
  SetDefaults();
  Fetch();
  // The reads follow with no frame between, so activation takes effect inside the call. The
  // continuation may be empty.
  rc().ActivateAsync({});
  EXPECT_EQ(rc().GetValue("inter_ad_capping_time").LongValue(), 30);
  EXPECT_EQ(rc().GetValue("extra").source, ValueSource::Remote);
  EXPECT_EQ(rc().GetValue("inter_ad_on_off").source, ValueSource::Default);
}

TEST_F(RemoteConfigTest, FailedThrottledAndPendingFetchesChangeNothing) {
  struct Case {
    FetchOutcome outcome;
    FetchTaskState state;
    LastFetchStatus status;
    FetchFailureReason reason;
  };
  // A pending fetch completes its task while the status stays Pending, so the task state alone
  // does not show that values arrived. A canceled one keeps its own task state but is reported as
  // a Failure with reason Error.
  const Case cases[] = {
      {FetchOutcome::Failure, FetchTaskState::Faulted, LastFetchStatus::Failure,
       FetchFailureReason::Error},
      {FetchOutcome::Throttled, FetchTaskState::Faulted, LastFetchStatus::Failure,
       FetchFailureReason::Throttled},
      {FetchOutcome::Pending, FetchTaskState::Completed, LastFetchStatus::Pending,
       FetchFailureReason::None},
      {FetchOutcome::Canceled, FetchTaskState::Canceled, LastFetchStatus::Failure,
       FetchFailureReason::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    Sdks::Reset();
    SimConfig::Current().remote.fetch = c.outcome;
    // The served 99 differs from the default 12, so a value leaking out of an unsuccessful fetch
    // would show after the activation below.
    SimConfig::Current().remote.values = {{"inter_ad_capping_time", "99"}};
    SetDefaults();
    EXPECT_EQ(Fetch(), c.state);
    rc().ActivateAsync({});
    EXPECT_EQ(rc().Info().lastFetchStatus, c.status);
    EXPECT_EQ(rc().Info().lastFetchFailureReason, c.reason);
    EXPECT_EQ(rc().GetValue("inter_ad_capping_time").LongValue(), 12);
    EXPECT_EQ(rc().GetValue("inter_ad_capping_time").source, ValueSource::Default);
  }
}

TEST_F(RemoteConfigTest, ThrottlingSaysUntilWhen) {
  // The clock is frozen so that the end time and the "now" in the check are the same instant, and
  // now + 600 matches exactly.
  eng::Clock::SetFixed({2026, 3, 7, 12, 0, 0});
  SimConfig::Current().remote.fetch = FetchOutcome::Throttled;
  SimConfig::Current().remote.throttleSeconds = 600;
  Fetch();
  EXPECT_EQ(rc().Info().throttledEndTime, eng::Clock::UtcNowUnixSeconds() + 600);
  // The fixture does not restore the clock, so the test has to, or later tests would run at the
  // fixed time.
  eng::Clock::UseSystem();
}

TEST_F(RemoteConfigTest, FirstFetchesFailThenSucceed) {
  SimConfig::Current().remote.failFirstFetches = 1;
  SetDefaults();
  EXPECT_EQ(Fetch(), FetchTaskState::Faulted);
  EXPECT_EQ(Fetch(), FetchTaskState::Completed);
  EXPECT_EQ(rc().fetches(), 2);
}

TEST_F(RemoteConfigTest, TheContinuationRunsThroughTheMainThreadQueue) {
  bool done = false;
  rc().FetchAsync(0, [&](FetchTaskState) { done = true; });
  // The fetch falls due at 0.5 s and its continuation is queued, not run; the next frame runs it.
  Run(0.5);
  EXPECT_FALSE(done);
  EXPECT_EQ(eng::MainThreadQueue::Pending(), 1u);
  Frame();
  EXPECT_TRUE(done);
}

TEST_F(RemoteConfigTest, ACacheAgeServesARecentFetchWithoutTheServer) {
  SetDefaults();
  Fetch();
  // From here a request that reaches the server would fail, so a Completed result shows that the
  // earlier fetch was reused. Its age is far below 3600 s; an age of 0 accepts no earlier fetch
  // and reaches the failing server.
  SimConfig::Current().remote.fetch = FetchOutcome::Failure;
  EXPECT_EQ(Fetch(3600), FetchTaskState::Completed);
  EXPECT_EQ(rc().fetches(), 1);
  EXPECT_EQ(Fetch(0), FetchTaskState::Faulted);
}

TEST_F(RemoteConfigTest, ValueConversions) {
  struct Case {
    const char* text;
    bool b;
    int64_t l;
    double d;
  };
  // Integers are cut toward zero (12.9 gives 12, -3.7 gives -3), and text that is no number gives
  // 0. Booleans ignore case but are not "non-zero": "1" is true while "12.9" is false.
  const Case cases[] = {
      {"true", true, 0, 0}, {"1", true, 1, 1}, {"12.9", false, 12, 12.9}, {"-3.7", false, -3, -3.7},
      {"abc", false, 0, 0}, {"", false, 0, 0}, {"TRUE", true, 0, 0},      {"false", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ConfigValue v{c.text, ValueSource::Remote};
    EXPECT_EQ(v.BooleanValue(), c.b);
    EXPECT_EQ(v.LongValue(), c.l);
    EXPECT_DOUBLE_EQ(v.DoubleValue(), c.d);
  }
}

}  // namespace
