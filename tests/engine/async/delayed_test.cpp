/*
 * Schedules callbacks on a host component through each kind of delayed call and steps the engine
 * to see when they run. One table of cases serves two tests: one checks that each callback runs
 * once on its due frame, the other that none runs after the host is disabled or destroyed.
 */
#include "engine/async/delayed.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "async_fixture.h"

using namespace eng;
using async_test::AsyncTest;
using async_test::Host;

namespace {

struct DelayedCase {
  const char* name;
  float timeScale;
  std::function<RoutineHandle(Component*, std::function<void()>)> schedule;
  // Frames from scheduling to the call. At 60 frames a second and scale 0.5 a frame adds 1/120 s,
  // so 0.5 s takes 60 frames.
  int64_t frames;
};

// The condition of the "when" case; each test sets it before scheduling.
bool g_open = false;

const DelayedCase kCases[] = {
    {"game time at scale 0.5", 0.5f,
     [](Component* h, std::function<void()> fn) { return Delayed::Call(h, 0.5f, fn); }, 60},
    {"game time, zero seconds", 1,
     [](Component* h, std::function<void()> fn) { return Delayed::Call(h, 0, fn); }, 1},
    {"real time at scale 0", 0,
     [](Component* h, std::function<void()> fn) { return Delayed::CallRealtime(h, 0.5f, fn); }, 30},
    {"after frames", 0,
     [](Component* h, std::function<void()> fn) { return Delayed::CallAfterFrames(h, 4, fn); }, 4},
    {"when", 1,
     [](Component* h, std::function<void()> fn) {
       return Delayed::CallWhen(
           h, [] { return g_open; }, fn);
     },
     10},
};

TEST_F(AsyncTest, DelayedCallsRunOnceWhenDue) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Time::set_timeScale(c.timeScale);
    g_open = false;
    int calls = 0;
    int64_t at = -1, start = frame();
    RoutineHandle h = c.schedule(host, [&] {
      ++calls;
      at = frame();
    });
    EXPECT_TRUE(h.IsRunning());
    // Goes on well past the longest case, 60 frames, so that a second call would be counted.
    for (int i = 0; i < 100; ++i) {
      if (frame() - start == 9) g_open = true;  // seen by the frame after
      Frame();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(at - start, c.frames);
    EXPECT_FALSE(h.IsRunning());
  }
}

TEST_F(AsyncTest, DelayedCallsNeverRunOnceTheHostIsGone) {
  // Already open, so losing the host is what keeps the "when" case from running.
  g_open = true;
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "disabled");
    int calls = 0;
    for (const auto& c : kCases) c.schedule(host, [&] { ++calls; });
    Time::set_timeScale(1);
    if (destroy) {
      Object::Destroy(go);
    } else {
      host->set_enabled(false);
    }
    Frames(100);
    EXPECT_EQ(calls, 0);
    // The next round needs a live host again.
    go = GameObject::Create("host");
    host = go->AddComponent<Host>();
  }
}

TEST_F(AsyncTest, AThrowingDelayedCallIsLogged) {
  int later = 0;
  Delayed::CallAfterFrames(host, 1, [] { throw std::runtime_error("late boom"); });
  Delayed::CallAfterFrames(host, 2, [&] { ++later; });
  Frames(2);
  EXPECT_EQ(errors(), 1);
  EXPECT_TRUE(log.Contains("late boom"));
  EXPECT_EQ(later, 1);
}

}  // namespace
