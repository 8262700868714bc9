/*
 * Tests single tweens from creation to death: values of each type, loops, delays, time scale,
 * handles and callbacks. A tween reads its start through a getter when it begins and writes
 * through a setter on each engine step. Most tests use the fixture's Linear, which drives the
 * shared `value`, so expected numbers are simple fractions of the distance. Callbacks are observed
 * through counters or the fixture's log, where the order of entries matters as much as their
 * presence.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tween_fixture.h"

using namespace eng;

TEST_F(TweenTest, EveryValueTypeReachesItsEndWithTheDefaultEase) {
  int i = 0;
  Vector2 v2;
  // Starts away from zero to show that the start is part of the result: three quarters from 1 to 3
  // is 2.5, and from 1 to 5 is 4. The z component already equals its end and must stay put.
  Vector3 v3{1, 1, 1};
  Color col = Color::black();
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.f, 1);
  Tweens::To([&] { return i; }, [&](int v) { i = v; }, 10, 1);
  Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -4}, 1);
  Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 5, 1}, 1);
  Tweens::To([&] { return col; }, [&](Color c) { col = c; }, Color::white(), 1);
  Step(0.5);
  // OutQuad is the default: three quarters of the way at half time.
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_EQ(i, 8) << "7.5 rounds up";
  EXPECT_EQ(v2, (Vector2{3, -3}));
  EXPECT_EQ(v3, (Vector3{2.5f, 4, 1}));
  EXPECT_FLOAT_EQ(col.r, 0.75f);
  EXPECT_EQ(Tweens::TotalPlaying(), 5);
  Step(0.5);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(i, 10);
  EXPECT_EQ(v3, (Vector3{3, 5, 1}));
  EXPECT_EQ(col, Color::white());
  EXPECT_EQ(Tweens::TotalPlaying(), 0);

  // Affects the tween made next, which goes from 10 to 20 and so reads 15 halfway.
  Tweens::defaultEase = Ease::Linear;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 20.f, 1);
  Step(0.5);
  EXPECT_FLOAT_EQ(value, 15);
}

TEST_F(TweenTest, LoopTypes) {
  struct Case {
    LoopType type;
    int loops;
    double at;
    float expected;
    bool active;
    int stepCompletes;
  };
  // At 1.25 seconds, Restart is a quarter up again (2.5), Yoyo a quarter down (7.5), and
  // Incremental a quarter beyond the first loop's end (12.5). Yoyo finishes at 0 after an even
  // number of loops and at 10 after an odd number.
  const Case cases[] = {
      {LoopType::Restart, 2, 0.5, 5, true, 0},
      {LoopType::Restart, 2, 1.25, 2.5f, true, 1},
      {LoopType::Restart, 2, 2, 10, false, 2},
      {LoopType::Yoyo, 2, 1.25, 7.5f, true, 1},
      {LoopType::Yoyo, 2, 2, 0, false, 2},
      {LoopType::Yoyo, 3, 3, 10, false, 3},
      {LoopType::Incremental, 2, 1.25, 12.5f, true, 1},
      {LoopType::Incremental, 3, 3, 30, false, 3},
      {LoopType::Restart, -1, 5.25, 2.5f, true, 5},
      {LoopType::Yoyo, -1, 3.25, 7.5f, true, 3},
      {LoopType::Incremental, -1, 4.5, 45, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "type " << int(c.type) << " loops " << c.loops << " at " << c.at);
    value = 0;
    int steps = 0, completes = 0;
    Tween t =
        Linear(10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
          ++completes;
        });
    Run(c.at);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(t.IsActive(), c.active);
    EXPECT_EQ(steps, c.stepCompletes);
    // OnComplete belongs to the whole tween, not to a loop, so it must not have run while loops
    // remain.
    EXPECT_EQ(completes, c.active ? 0 : 1);
    // Tweens that are still active would go on writing the shared `value` during the next case.
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, BigStepOverManyLoopsCountsEveryLoop) {
  int steps = 0;
  Linear(10, 1).SetLoops(4, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  Step(2.5);
  // 2.5 seconds finish two passes and half of the third, which goes forward again.
  EXPECT_EQ(steps, 2);
  EXPECT_FLOAT_EQ(value, 5);
  // Far more time than is left: only the two remaining loops may be counted, and the fourth ends
  // back at 0.
  Step(100);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(value, 0);
}

TEST_F(TweenTest, DelayHoldsStartAndCarriesTheRemainder) {
  bool started = false;
  Linear(10, 1).SetDelay(0.5f).OnStart([&] { started = true; });
  Step();
  EXPECT_FALSE(started);
  EXPECT_EQ(value, 0);
  Step(0.5);  // 0.25 past the delay
  EXPECT_TRUE(started);
  // Dropping the extra 0.25 would leave `value` at 0 for the frame in which the tween starts.
  EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStarts) {
  Linear(10, 1).SetDelay(0.5f);
  value = 6;  // changed during the delay
  Step(1.0);
  // Half of the step is used up by the delay. The other half brings the tween midway from 6 to 10;
  // a start of 0 read at creation would give 5.
  EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(TweenTest, ScaledAndUnscaledTime) {
  float scaled = 0, unscaled = 0;
  Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 10.f, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.f, 1)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  Time::set_timeScale(0);
  Step(0.5);
  EXPECT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 5);
  Time::set_timeScale(0.5f);
  Step(0.5);
  // At scale 0.5 the half-second step counts as 0.25 seconds for the scaled tween, its first
  // movement.
  EXPECT_FLOAT_EQ(scaled, 2.5f);
  EXPECT_FLOAT_EQ(unscaled, 10);
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    value = 0;
    log.clear();
    Tween t = Linear(10, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    Step();
    t.Kill(complete);
    EXPECT_FALSE(t.IsActive());
    // Completing jumps to the end value and runs OnComplete before OnKill. A plain kill leaves the
    // value where it was, a quarter of the way.
    EXPECT_FLOAT_EQ(value, complete ? 10 : 2.5f);
    EXPECT_EQ(log, complete ? (std::vector<std::string>{"complete", "kill"})
                            : (std::vector<std::string>{"kill"}));
    // A dead handle is inert.
    t.SetDelay(1).OnComplete(Note("late")).Kill(true);
    t.Play();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(t.Elapsed(), 0);
    Step();
    EXPECT_FLOAT_EQ(value, complete ? 10 : 2.5f);
    // The log must not grow: neither the "late" callback nor a second "kill" may run through the
    // dead handle.
    EXPECT_EQ(log.size(), complete ? 2u : 1u);
  }
}

TEST_F(TweenTest, KillByTargetAndId) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Tween ta = Linear(1, 1).SetTarget(a);
  Tween ta2 = Linear(1, 1).SetTarget(a).SetId("fade");
  Tween tb = Linear(1, 1).SetTarget(b).SetId(7);
  Tween free = Linear(1, 1).SetId("other");
  EXPECT_TRUE(Tweens::IsTweening(a));
  // Kill returns how many tweens it ended. This one matches by id and leaves the other tween on
  // the same target alone, so the later kill by target finds just one.
  EXPECT_EQ(Tweens::Kill("fade"), 1);
  EXPECT_FALSE(ta2.IsActive());
  EXPECT_EQ(Tweens::Kill(a), 1);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_EQ(Tweens::Kill(8), 0);
  bool completed = false;
  tb.OnComplete([&] { completed = true; });
  // The second argument completes the tween first, which is why its OnComplete runs.
  EXPECT_EQ(Tweens::Kill(7, true), 1);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(free.IsActive());
  EXPECT_EQ(Tweens::TotalPlaying(), 1);
  EXPECT_EQ(Tweens::KillAll(), 1);
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutTouchingIt) {
  GameObject* go = GameObject::Create("mover");
  Transform* tr = go->transform();
  int writes = 0, kills = 0;
  // The lambdas hold a raw Transform pointer. SetTarget is what ties the tween's life to the
  // object, so that they are not called once it is gone.
  Tween t = Tweens::To([tr] { return tr->localPosition(); },
                       [tr, &writes](Vector3 v) {
                         ++writes;
                         tr->set_localPosition(v);
                       },
                       Vector3{10, 0, 0}, 1)
                .SetTarget(tr)
                .OnKill([&] { ++kills; });
  Step();
  EXPECT_EQ(writes, 1);
  Object::Destroy(go);
  EXPECT_TRUE(t.IsActive()) << "destruction waits for the end of the frame";
  Step();
  // The tween still writes once in this frame, because the object exists until the frame ends.
  EXPECT_EQ(writes, 2);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(kills, 1);
  Step();
  EXPECT_EQ(writes, 2);

  // Destroyed in the middle of a frame, before the tweens step.
  GameObject* other = GameObject::Create("other");
  Transform* tr2 = other->transform();
  Tween t2 = Tweens::To([tr2] { return tr2->localScale(); },
                        [tr2, &writes](Vector3 v) {
                          ++writes;
                          tr2->set_localScale(v);
                        },
                        Vector3{2, 2, 2}, 1)
                 .SetTarget(other);
  Object::DestroyImmediate(other);
  // Immediate destruction kills the tween at once, without waiting for a step. It never started,
  // so `writes` stays at 2.
  EXPECT_FALSE(t2.IsActive());
  Step();
  EXPECT_EQ(writes, 2);
}

TEST_F(TweenTest, ZeroDurationAppliesAndCompletesInTheCreatingCall) {
  bool done = false;
  // OnComplete is attached after Linear has returned, yet it has run by the end of this statement.
  // The handle then reports complete until the next step removes the tween.
  Tween t = Linear(5, 0).OnComplete([&] { done = true; });
  EXPECT_EQ(value, 5);
  EXPECT_TRUE(done);
  EXPECT_TRUE(t.IsComplete());
  Step();
  EXPECT_FALSE(t.IsActive());

  int calls = 0;
  Tweens::DelayedCall(0, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, SpeedBasedDurationFromDistance) {
  value = 2;
  Tween t = Linear(12, 5).SetSpeedBased();  // 10 units at 5 per second
  Step();
  // Read after a step, since the length depends on the start value, which the tween reads when it
  // begins.
  EXPECT_FLOAT_EQ(t.Duration(), 2);
  EXPECT_FLOAT_EQ(value, 3.25f);
  Run(1.75);
  EXPECT_EQ(value, 12);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeAndFrom) {
  value = 2;
  Linear(3, 1).SetRelative();
  value = 4;  // read at start, not at creation
  Step(1);
  // The end is an offset from the start read on the first step: 4 + 3 = 7.
  EXPECT_EQ(value, 7);

  value = 1;
  // From swaps the direction: 9 becomes the start and the current value, 1, the end.
  Linear(9, 1).From();
  EXPECT_EQ(value, 9) << "From jumps to the start value at once";
  Step(0.5);
  EXPECT_FLOAT_EQ(value, 5);
  Step(0.5);
  EXPECT_EQ(value, 1);

  value = 1;
  Linear(3, 1).SetRelative().From();
  // Combined with SetRelative, the start is the current value plus the offset, 1 + 3 = 4, and the
  // tween returns to 1.
  EXPECT_EQ(value, 4);
  Step(1);
  EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, PausePlayRewindRestartComplete) {
  int starts = 0;
  // Auto-kill is turned off so that the handle can still be restarted after completing.
  Tween t = Linear(10, 1).SetAutoKill(false).OnStart([&] { ++starts; });
  Step();
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Step();
  EXPECT_FLOAT_EQ(value, 2.5f);
  t.Play();
  Step();
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);

  t.Rewind();
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(t.IsPlaying());
  Step();
  EXPECT_EQ(value, 0);

  t.Restart();
  Step();
  EXPECT_FLOAT_EQ(value, 2.5f);
  // OnStart ran for the first play and again for the restart. Resuming from a pause doesn't count
  // as a start.
  EXPECT_EQ(starts, 2);

  t.Complete();
  EXPECT_EQ(value, 10);
  EXPECT_TRUE(t.IsComplete());
  Step();
  EXPECT_TRUE(t.IsActive()) << "auto-kill is off";
  t.Restart();
  Step();
  EXPECT_FLOAT_EQ(value, 2.5f);

  // Endless loops complete at the end of the loop in progress.
  t.Kill();
  value = 0;
  bool done = false;
  Tween endless =
      Linear(10, 1).SetLoops(-1, LoopType::Incremental).OnComplete([&] { done = true; });
  Run(2.5);
  // At 2.5 seconds the third loop is under way, and Incremental adds 10 per loop, so completing
  // lands on 30.
  endless.Complete();
  EXPECT_TRUE(done);
  EXPECT_EQ(value, 30);
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, CurveAsEase) {
  // Keys on 0..2 map onto the tween's time.
  Linear(10, 1).SetEase(AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0.5f, 0, 0}}));
  Step(0.5);
  EXPECT_FLOAT_EQ(value, 10);
  Step(0.5);
  // The curve ends at 0.5, so the tween finishes halfway to its target. A curve decides the final
  // value, unlike the built-in eases, which end on 1.
  EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, CallbackOrderAndFaultsInCallbacks) {
  ScopedLogCapture capture;
  Linear(10, 0.5f)
      .OnStart(Note("start"))
      .OnUpdate([this] {
        log.push_back("update");
        // Thrown in both frames, so two errors are logged, and the later callbacks of the second
        // frame must still run.
        throw std::runtime_error("bad update");
      })
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  Step();
  Step();
  EXPECT_EQ(log,
            (std::vector<std::string>{"start", "update", "update", "step", "complete", "kill"}));
  EXPECT_EQ(value, 10) << "a throwing callback does not stop the tween";
  EXPECT_EQ(capture.sink().Count(LogLevel::Error), 2);
}

TEST_F(TweenTest, CallbacksMayKillTheirTweenAndMakeNewOnes) {
  Tween t;
  Tween made;
  // The handles are declared beforehand and captured by reference, because the callback needs the
  // handle this assignment produces.
  t = Linear(10, 1).OnUpdate([&] {
    t.Kill();
    made = Tweens::To([] { return 0.f; }, [](float) {}, 1.f, 1);
  });
  Step();
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(made.IsActive());
  // The value is written before OnUpdate runs, so killing the tween there keeps this frame's
  // movement.
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_FLOAT_EQ(made.Elapsed(), 0) << "made during the step: moves from the next one";
  Step();
  EXPECT_FLOAT_EQ(made.Elapsed(), 0.25f);
}

TEST_F(TweenTest, DelayedCall) {
  int scaled = 0, real = 0;
  Tweens::DelayedCall(0.5f, [&] { ++scaled; });
  Tweens::DelayedCall(
      0.5f, [&] { ++real; }, true);
  Time::set_timeScale(0);
  Run(1);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  Time::set_timeScale(1);
  // The scaled call spent none of its wait while time stood still, so it needs the full 0.5
  // seconds now.
  Run(0.5);
  EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, HandlesOfAnotherEngineAreInert) {
  Tween t = Linear(1, 1);
  {
    // The newest engine becomes the current one, and handles are looked up there. When it is
    // destroyed the first engine is current again and the handle works as before.
    Engine other;
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
  }
  EXPECT_TRUE(t.IsActive());
}

TEST(IntTweenRange, CountsExactlyNearTheIntLimits) {
  eng::Engine engine;
  int v = 0;
  // A float can't hold the largest int: it rounds up to 2147483648, which doesn't fit in an int.
  // Interpolation needs more precision than float to arrive exactly.
  eng::Tweens::To([&] { return v; }, [&](int x) { v = x; }, std::numeric_limits<int>::max(), 1.0f)
      .SetEase(eng::Ease::Linear);
  for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
  EXPECT_NEAR(v, std::numeric_limits<int>::max() / 2.0, 64.0);
  // Together with the first 30 steps this makes 70, past the 60 needed, because 1/60 isn't exact
  // in binary and the sum could fall just short.
  for (int i = 0; i < 40; ++i) engine.Step(1.0 / 60);
  EXPECT_EQ(v, std::numeric_limits<int>::max());
}
