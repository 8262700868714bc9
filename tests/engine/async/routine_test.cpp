/*
 * Starts coroutines on a host component, steps the engine frame by frame and checks on which frame
 * each wait resumes, how routines nest, and how they end. A routine runs at once up to its first
 * wait and from then on is resumed by the engine's frames. Its life is tied to the host: disabling
 * or destroying the host destroys the coroutine frame, which a guard object inside the frame
 * reports through a flag. Results leave the routines through pointers to the test's locals, so
 * those locals must outlive the frames that are stepped.
 */
#include "engine/async/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "async_fixture.h"

using namespace eng;
using async_test::AsyncTest;
using async_test::FrameGuard;
using async_test::Host;

namespace {

// The wait is passed by value and so lives in the coroutine frame while the routine is suspended.
// One flag is set before the wait and the frame number after it, which tells starting from
// resuming.
Routine AwaitOnce(detail::Wait wait, bool* began, int64_t* resumedAt) {
  *began = true;
  co_await wait;
  *resumedAt = Time::frameCount();
}

// Never finishes by itself; it adds one per frame until it is stopped or its host goes away.
Routine CountFrames(int* n) {
  for (;;) {
    co_await NextFrame();
    ++*n;
  }
}

Routine GuardedWait(bool* destroyed, bool* after) {
  // Lives in the coroutine frame, so the flag is set when that frame is destroyed, even if the
  // routine never resumes.
  FrameGuard g{destroyed};
  co_await NextFrame();
  *after = true;
}

// ---- timing ----

struct TimingCase {
  const char* name;
  // A factory, so the wait is made when its case runs and not when the table is built.
  std::function<detail::Wait()> wait;
  float timeScale;
  double dt;
  int64_t frames;  // frames after the start it resumes on; -1: never (within 400)
};

TEST_F(AsyncTest, WaitsResumeOnTheFrameTheyName) {
  // Game time waits count scaled time: 0.5 s at scale 0.5 needs 60 frames of 1/60 s, and at scale
  // 0 it never ends. Real time and frame waits ignore the scale. A zero or negative length still
  // costs one frame.
  const TimingCase cases[] = {
      {"0.5s at 60 fps", [] { return WaitForSeconds(0.5); }, 1, 1.0 / 60, 30},
      // 1/50 as a float is a hair short of 0.02: fifty of them still make a second.
      {"1s at 50 fps", [] { return WaitForSeconds(1); }, 1, 1.0 / 50, 50},
      {"0.25s at 4 fps", [] { return WaitForSeconds(0.25); }, 1, 0.25, 1},
      {"game time at scale 0.5", [] { return WaitForSeconds(0.5); }, 0.5f, 1.0 / 60, 60},
      {"game time at scale 0", [] { return WaitForSeconds(0.5); }, 0, 1.0 / 60, -1},
      {"real time at scale 0", [] { return WaitForSecondsRealtime(0.5); }, 0, 1.0 / 60, 30},
      {"real time at scale 0.5", [] { return WaitForSecondsRealtime(0.5); }, 0.5f, 1.0 / 60, 30},
      {"zero seconds", [] { return WaitForSeconds(0); }, 1, 1.0 / 60, 1},
      {"negative seconds", [] { return WaitForSeconds(-3); }, 1, 1.0 / 60, 1},
      {"zero real seconds", [] { return WaitForSecondsRealtime(0); }, 1, 1.0 / 60, 1},
      {"next frame", [] { return NextFrame(); }, 0, 1.0 / 60, 1},
      {"three frames", [] { return WaitFrames(3); }, 0, 1.0 / 60, 3},
      {"zero frames", [] { return WaitFrames(0); }, 1, 1.0 / 60, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Time::set_timeScale(c.timeScale);
    bool began = false;
    int64_t resumedAt = -1;
    int64_t start = frame();
    StartRoutine(host, AwaitOnce(c.wait(), &began, &resumedAt));
    EXPECT_TRUE(began) << "the first part runs at start";
    EXPECT_EQ(resumedAt, -1) << "never within the starting frame";
    // Stops at the first resume; the cap ends the case that never resumes.
    for (int i = 0; i < 400 && resumedAt < 0; ++i) Frame(c.dt);
    EXPECT_EQ(resumedAt < 0 ? -1 : resumedAt - start, c.frames);
  }
}

TEST_F(AsyncTest, PredicateWaitsAreCheckedOncePerFrameFromTheNextFrame) {
  struct Case {
    const char* name;
    bool until;
  };
  for (Case c : {Case{"until", true}, Case{"while", false}}) {
    SCOPED_TRACE(c.name);
    int checks = 0;
    bool open = false, began = false;
    int64_t resumedAt = -1;
    // Both forms let go when open becomes true: "until" waits for true, "while" waits for false.
    auto pred = [&] {
      ++checks;
      return c.until ? open : !open;
    };
    // The two waits are turned into their common type here, since both branches of the conditional
    // must agree on one.
    auto wait = c.until ? detail::Wait(WaitUntil(pred)) : detail::Wait(WaitWhile(pred));
    StartRoutine(host, AwaitOnce(wait, &began, &resumedAt));
    EXPECT_EQ(checks, 0);
    Frames(3);
    EXPECT_EQ(checks, 3);
    open = true;
    int64_t opened = frame() + 1;
    Frames(3);
    EXPECT_EQ(resumedAt, opened);
    // Three checks while closed and one that succeeds; the last two frames add none because the
    // routine is finished.
    EXPECT_EQ(checks, 4);
  }
}

TEST_F(AsyncTest, AWaitThatAlreadyHoldsStillWaitsForTheNextFrame) {
  int n = 0;
  // The pointer is passed as a parameter and not captured. Parameters are copied into the
  // coroutine frame, while the lambda object is gone at the end of this statement, and captures
  // would go with it.
  StartRoutine(host, [](int* n) -> Routine {
    for (;;) {
      // If a condition that is already true did not suspend, this loop would spin forever inside
      // one frame.
      co_await WaitUntil([] { return true; });
      ++*n;
    }
  }(&n));
  int counted = 0;
  StartRoutine(host, CountFrames(&counted));
  Frames(5);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(counted, 5);
}

// ---- frame order ----

std::vector<std::string>* g_order = nullptr;

// Logs its own callbacks and its routine's resumes in one list, so their order within a frame can
// be compared. The global list must be set while frames run.
class Recorder : public Component {
  ENG_COMPONENT(Recorder, "Tests.AsyncRecorder")
 public:
  void Start() override { StartRoutine(this, Loop()); }
  void Update() override { g_order->push_back("Update"); }
  void LateUpdate() override { g_order->push_back("LateUpdate"); }

 private:
  static Routine Loop() {
    // Begun in Start, so the first end-of-frame wait is met in the same frame.
    for (;;) {
      co_await WaitForEndOfFrame();
      g_order->push_back("EndOfFrame");
      co_await NextFrame();
      g_order->push_back("Routine");
    }
  }
};

TEST_F(AsyncTest, EndOfFrameWaitsResumeAfterLateUpdateInTheSameFrame) {
  std::vector<std::string> order;
  g_order = &order;
  go->AddComponent<Recorder>();
  Frames(2);
  // The component is still alive here, so no more frames may be stepped: its Update would write
  // through the null pointer.
  g_order = nullptr;
  // In the second frame "Routine" stands between "Update" and "LateUpdate": a next-frame wait
  // resumes after the updates and before the late updates.
  EXPECT_EQ(order, (std::vector<std::string>{"Update", "LateUpdate", "EndOfFrame", "Update",
                                             "Routine", "LateUpdate", "EndOfFrame"}));
}

TEST_F(AsyncTest, AnEndOfFrameWaitBegunAtEndOfFrameWaitsForTheNextOne) {
  int n = 0;
  StartRoutine(host, [](int* n) -> Routine {
    for (;;) {
      co_await WaitForEndOfFrame();
      ++*n;
    }
  }(&n));
  Frames(3);
  // One resume per frame: a wait begun during the end-of-frame pass is not served by that same
  // pass.
  EXPECT_EQ(n, 3);
}

// ---- ending with the host ----

struct EndCase {
  const char* name;
  // Gets the fixture and not a fixed object, because each round puts a new object and host into
  // it.
  std::function<void(AsyncTest&)> act;
};

TEST_F(AsyncTest, RoutinesEndUnrunWhenTheHostGoesAway) {
  const EndCase cases[] = {
      {"component disabled", [](AsyncTest& t) { t.host->set_enabled(false); }},
      {"object deactivated", [](AsyncTest& t) { t.go->SetActive(false); }},
      {"parent deactivated",
       [](AsyncTest& t) { t.go->transform()->parent()->gameObject()->SetActive(false); }},
      {"component destroyed", [](AsyncTest& t) { Object::Destroy(t.host); }},
      {"object destroyed", [](AsyncTest& t) { Object::Destroy(t.go); }},
      {"destroyed at once", [](AsyncTest& t) { Object::DestroyImmediate(t.go); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round builds its own pair, since several cases destroy theirs. The parent is there for
    // the case that deactivates it.
    GameObject* parent = GameObject::Create("parent");
    go = GameObject::Create("child", parent->transform());
    host = go->AddComponent<Host>();
    bool destroyed = false, after = false;
    RoutineHandle h = StartRoutine(host, GuardedWait(&destroyed, &after));
    ASSERT_TRUE(h.IsRunning());
    c.act(*this);
    // The routine would resume on the first of these frames if it were still alive.
    Frames(3);
    EXPECT_FALSE(after);
    EXPECT_TRUE(destroyed) << "the frame is destroyed";
    EXPECT_FALSE(h.IsRunning());
    Object::DestroyImmediate(parent);
  }
}

TEST_F(AsyncTest, ReenablingTheHostDoesNotRevive) {
  bool destroyed = false, after = false;
  StartRoutine(host, GuardedWait(&destroyed, &after));
  host->set_enabled(false);
  // Checked before any frame is stepped, so the coroutine frame must be destroyed inside the
  // disabling call.
  EXPECT_TRUE(destroyed) << "ended at once, not at the next frame";
  host->set_enabled(true);
  Frames(2);
  EXPECT_FALSE(after);
}

TEST_F(AsyncTest, StartingOnAnInactiveHostWarnsAndRunsNothing) {
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  Host* disabled = go->AddComponent<Host>();
  disabled->set_enabled(false);
  // Covers an inactive object, a disabled component and no component at all. The casts give the
  // list a single element type.
  for (Component* c : {static_cast<Component*>(off->AddComponent<Host>()),
                       static_cast<Component*>(disabled), static_cast<Component*>(nullptr)}) {
    bool began = false;
    int64_t resumedAt = -1;
    int before = warnings();
    RoutineHandle h = StartRoutine(c, AwaitOnce(NextFrame(), &began, &resumedAt));
    EXPECT_EQ(warnings(), before + 1);
    // Not even the part before the first wait may run, unlike a start on an active host.
    EXPECT_FALSE(began);
    EXPECT_FALSE(h.IsRunning());
  }
}

TEST_F(AsyncTest, StoppingEndsOnlyTheChosenRoutines) {
  int a = 0, b = 0, other = 0;
  Host* second = go->AddComponent<Host>();
  RoutineHandle ha = Routines::Start(host, CountFrames(&a));
  StartRoutine(host, CountFrames(&b));
  StartRoutine(second, CountFrames(&other));
  Frame();
  ha.Stop();
  EXPECT_FALSE(ha.IsRunning());
  Frame();
  StopAllRoutines(host);
  Frames(2);
  // The first count saw one frame before its handle was stopped, the second saw two before its
  // host was cleared, and the routine on the other host ran through all 4.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(other, 4);
  StopRoutine(ha);  // stale handles are harmless
  StopRoutine(RoutineHandle());
}

TEST_F(AsyncTest, ARoutineThatStopsItselfRunsOnlyToItsNextAwait) {
  struct State {
    Host* host;
    bool beforeAwait = false, afterAwait = false;
  } st{host};
  StartRoutine(host, [](State* st) -> Routine {
    co_await NextFrame();
    // Ends the routine from within its own body. The code runs on to the next co_await and is not
    // resumed from there.
    st->host->set_enabled(false);
    st->beforeAwait = true;
    co_await NextFrame();
    st->afterAwait = true;
  }(&st));
  Frames(3);
  EXPECT_TRUE(st.beforeAwait);
  EXPECT_FALSE(st.afterAwait);
}

// ---- nesting ----

Routine Child(std::vector<std::string>* log, bool* destroyed) {
  // Shows whether the child's frame is destroyed, both when it ends and when its parent is
  // stopped.
  FrameGuard g{destroyed};
  log->push_back("child begins");
  co_await WaitFrames(2);
  log->push_back("child ends " + std::to_string(Time::frameCount()));
}

Routine Parent(std::vector<std::string>* log, bool* childDestroyed) {
  log->push_back("parent begins");
  // The parent stays suspended until the child has ended, then goes on in that same frame.
  co_await Child(log, childDestroyed);
  log->push_back("parent resumes " + std::to_string(Time::frameCount()));
  // This child has no wait inside, so the parent gets past it without losing a frame.
  co_await [](std::vector<std::string>* log) -> Routine {
    log->push_back("instant child");
    co_return;
  }(log);
  log->push_back("parent ends");
}

TEST_F(AsyncTest, AParentResumesInTheFrameItsChildEnds) {
  std::vector<std::string> log;
  bool childDestroyed = false;
  RoutineHandle h = StartRoutine(host, Parent(&log, &childDestroyed));
  // Both first parts run inside StartRoutine, before any frame is stepped.
  EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
  int64_t end = frame() + 2;
  Frames(3);
  std::string e = std::to_string(end);
  EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends " + e,
                                           "parent resumes " + e, "instant child", "parent ends"}));
  EXPECT_TRUE(childDestroyed);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(AsyncTest, StoppingAParentInsideItsChildEndsBoth) {
  std::vector<std::string> log;
  bool childDestroyed = false;
  RoutineHandle h = StartRoutine(host, Parent(&log, &childDestroyed));
  Frame();
  // The child still has one of its two frames to wait. Stopping the parent's handle destroys the
  // child too, and the log keeps just the two lines from the start.
  h.Stop();
  EXPECT_TRUE(childDestroyed);
  Frames(3);
  EXPECT_EQ(log.size(), 2u);
}

// ---- failures ----

Routine ThrowAt(int frames, bool* after) {
  // With 0 the wait is skipped and the throw happens inside StartRoutine. The function is still a
  // coroutine, because a co_await stands in its body.
  if (frames > 0) co_await WaitFrames(frames);
  throw std::runtime_error("boom " + std::to_string(frames));
  *after = true;
}

TEST_F(AsyncTest, AThrowingRoutineIsLoggedAndEndsAlone) {
  bool after[4] = {};
  int counted = 0;
  StartRoutine(host, CountFrames(&counted));
  RoutineHandle first = StartRoutine(host, ThrowAt(0, &after[0]));
  EXPECT_TRUE(log.Contains("boom 0"));
  EXPECT_FALSE(first.IsRunning());
  StartRoutine(host, ThrowAt(2, &after[1]));
  StartRoutine(host, [](bool* after) -> Routine {
    // The child's exception ends the parent as well but is logged once, not once per level.
    co_await ThrowAt(1, after);
    *after = true;  // the parent does not go on past a failed child
  }(&after[2]));
  StartRoutine(host, [](bool* after) -> Routine {
    // The predicate throws when a frame checks it, outside the routine's own code, and that must
    // end the routine like a throw in its body.
    co_await WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
    *after = true;
  }(&after[3]));
  Frames(4);
  // One error for each failing routine: the immediate throw, the one after two frames, the failed
  // child and the bad predicate.
  EXPECT_EQ(errors(), 4);
  EXPECT_TRUE(log.Contains("boom 2"));
  // The message names the object and the component type, so a failure can be traced to its host.
  EXPECT_TRUE(log.Contains("Routine on 'host' (Tests.AsyncHost): bad predicate"));
  for (bool a : after) EXPECT_FALSE(a);
  EXPECT_EQ(counted, 4) << "other routines on the host go on";
}

}  // namespace
