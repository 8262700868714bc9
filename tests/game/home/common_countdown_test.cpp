/*
 * Checks that a countdown timer fires once, at the right moment, and stays silent after being
 * stopped or destroyed. Listen records the unscaled time of each trigger, and Seconds advances the
 * engine in 60 fps steps, so no test waits in real time.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/home/common/countdown_timer.h"

using namespace eng;
using Games::CountdownTimer;

namespace {

struct Countdown : ::testing::Test {
  Engine engine;
  CountdownTimer* timer = GameObject::Create("Timer")->AddComponent<CountdownTimer>();
  std::vector<double> fired;  // unscaled time of each trigger
  // Declared last, so it is destroyed before the vector that the listener writes to.
  ScopedConnection listen;

  void Listen() {
    listen = timer->OnTrigger.Connect([this] { fired.push_back(Time::unscaledTime()); });
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame, so a product just under 114 for 1.9 s isn't cut to
    // 113.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.Step(1.0 / 60);
  }
};

}  // namespace

TEST_F(Countdown, RestartFiresOnceAfterTheLastStart) {
  Listen();
  timer->StartCountdown(2);
  Seconds(1.5);
  const double restartedAt = Time::unscaledTime();
  timer->StartCountdown(2);
  // The first countdown would have ended 0.5 s after the restart. Silence for 1.9 s shows that the
  // restart replaced it.
  Seconds(1.9);
  EXPECT_TRUE(fired.empty());
  Seconds(0.2);
  ASSERT_EQ(fired.size(), 1u);
  // Allows two frames of error, as the timer can only fire on a frame.
  EXPECT_NEAR(fired[0] - restartedAt, 2.0, 1.0 / 30);
  Seconds(5);
  EXPECT_EQ(fired.size(), 1u);  // one-shot
}

TEST_F(Countdown, StoppedNeverFires) {
  Listen();
  timer->StartCountdown(1);
  Seconds(0.5);
  timer->StopCountdown();
  EXPECT_FALSE(timer->IsCounting());
  Seconds(3);
  EXPECT_TRUE(fired.empty());
  timer->StopCountdown();  // stopping with nothing pending is harmless
}

TEST_F(Countdown, RunsWhileTimeScaleIsZero) {
  Listen();
  // Scaled time stands still here, so the trigger can only come from unscaled time.
  Time::set_timeScale(0);
  timer->StartCountdown(1);
  Seconds(1.1);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Countdown, WithoutListenersRunsOutQuietly) {
  ScopedLogCapture log;
  timer->StartCountdown(0.5);
  Seconds(1);
  EXPECT_FALSE(timer->IsCounting());
  EXPECT_TRUE(log.sink().entries().empty());
}

TEST_F(Countdown, DestroyedTimerNeverTriggers) {
  int calls = 0;
  // A listener not bound to the timer: only the timer's own cancel keeps it quiet.
  auto c = timer->OnTrigger.Connect([&] { ++calls; });
  timer->StartCountdown(0.5);
  // The countdown is still pending at this point, and the 1 s that follows runs well past its 0.5
  // s end.
  Object::Destroy(timer->gameObject());
  Seconds(1);
  EXPECT_EQ(calls, 0);
}
