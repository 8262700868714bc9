/*
 * Exercises sequences, which place tweens, callbacks and other sequences on one timeline and move
 * them all with a single playhead. Each test builds a sequence, advances the fixture's engine by
 * known amounts and compares the driven values or the callback log with the expected position.
 * Steps are mostly multiples of 0.25, which binary floating point holds exactly, so playheads land
 * precisely on the boundaries being tested. Together they cover placement, looping, easing and who
 * controls a nested tween.
 */
#include <gtest/gtest.h>

#include <map>

#include "tween_fixture.h"

using namespace eng;

namespace {

struct SequenceTest : TweenTest {
  std::map<std::string, float> v;
  Tween Drive(const std::string& name, float end, float duration) {
    v[name] = 0;
    // The lambdas keep this pointer for the tween's whole life. That works because adding entries
    // to a std::map doesn't move the existing ones.
    float* slot = &v[name];
    return Tweens::To([slot] { return *slot; }, [slot](float x) { *slot = x; }, end, duration)
        .SetEase(Ease::Linear);
  }
};

}  // namespace

TEST_F(SequenceTest, PlacementOfAppendJoinInsertPrependAndIntervals) {
  // Before the prepend: a [0,1], gap [1,1.5], b [1.5,2.5], c joins b, d at 0.25.
  // The prepend of e (0.5 s) moves everything 0.5 later.
  Sequence s = Tweens::Sequence()
                   .Append(Drive("a", 10, 1))
                   .AppendInterval(0.5f)
                   .Append(Drive("b", 4, 1))
                   .Join(Drive("c", 2, 0.5f))
                   .Insert(0.25f, Drive("d", 1, 0.5f))
                   .Prepend(Drive("e", 1, 0.5f));
  // The last item, b, ends at 2.5 before the prepend, and the 0.5 shift makes that 3.
  EXPECT_FLOAT_EQ(s.Duration(), 3);
  struct Check {
    double at;
    float a, b, c, d, e;
  };
  // After the shift, b and c both start at 2.0. At 2.25, b is a quarter of the way to 4 and c,
  // half as long, is halfway to 2, so both read 1.
  const Check checks[] = {
      {0.25, 0, 0, 0, 0, 0.5f}, {1.0, 5, 0, 0, 0.5f, 1}, {1.5, 10, 0, 0, 1, 1},
      {2.25, 10, 1, 1, 1, 1},   {3.0, 10, 4, 2, 1, 1},
  };
  double now = 0;
  for (const Check& k : checks) {
    Run(k.at - now);
    now = k.at;
    SCOPED_TRACE(now);
    EXPECT_FLOAT_EQ(v["a"], k.a);
    EXPECT_FLOAT_EQ(v["b"], k.b);
    EXPECT_FLOAT_EQ(v["c"], k.c);
    EXPECT_FLOAT_EQ(v["d"], k.d);
    EXPECT_FLOAT_EQ(v["e"], k.e);
  }
  // At exactly 3.0 the sequence may be finished but still held, or already gone. One more step
  // must remove it.
  EXPECT_TRUE(s.IsComplete() || !s.IsActive());
  Step();
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksFireOnceInTimeOrderAcrossABigStep) {
  Tweens::Sequence()
      .AppendCallback(Note("at0"))
      .Append(Linear(10, 1).OnComplete(Note("tween done")))
      .InsertCallback(0.5f, Note("at0.5"))
      .AppendCallback(Note("at1"))
      .JoinCallback(Note("joined at1"))
      .InsertCallback(0.25f, Note("at0.25"))
      .OnComplete(Note("complete"));
  // One step crosses the whole one-second timeline. Callbacks still run by position, not by the
  // order they were added. At 1.0 the tween's own completion comes before the callbacks appended
  // after it.
  Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"at0", "at0.25", "at0.5", "tween done", "at1",
                                           "joined at1", "complete"}));
  Step(5);
  EXPECT_EQ(log.size(), 7u);
}

TEST_F(SequenceTest, NestedTweensReadTheirStartWhenReachedAndAreNotSteppedAlone) {
  Sequence s = Tweens::Sequence().SetDelay(1);
  s.Append(Linear(5, 1)).Append(Linear(10, 1));
  // Only the sequence counts as playing; its two nested tweens don't.
  EXPECT_EQ(Tweens::TotalPlaying(), 1);
  Run(1);
  EXPECT_EQ(value, 0) << "nested tweens wait for the sequence";
  Run(1.5);
  // After the delay the playhead is at 1.5. The second tween read its start as 5, where the first
  // one ended, so halfway to 10 is 7.5. A start read at creation would give 5.
  EXPECT_FLOAT_EQ(value, 7.5f);
  s.Pause();
  Run(1);
  EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRefireCallbacks) {
  Sequence s = Tweens::Sequence()
                   .Append(Linear(10, 1))
                   .AppendCallback(Note("cb"))
                   .SetLoops(2, LoopType::Restart)
                   .OnStepComplete(Note("step"))
                   .SetAutoKill(false);
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 5);
  Run(0.75);
  // 1.25 seconds in is a quarter into the second pass, which started again from 0.
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"cb", "step"}));
  Step(5);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"cb", "step", "cb", "step"}));

  s.Rewind();
  EXPECT_EQ(value, 0);
  // Play is needed because rewinding leaves the playhead stopped at the start. The 1.5 seconds
  // then cover a full pass, which logs "cb" and "step" again, and half of the next.
  s.Play();
  Step(1.5);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_EQ(log.size(), 6u) << "the callback fires again after a rewind";
}

TEST_F(SequenceTest, YoyoPlaysBackwardsAndFiresCallbacksGoingForward) {
  Sequence s = Tweens::Sequence()
                   .Append(Drive("a", 10, 1))
                   .AppendCallback(Note("mid"))
                   .Append(Drive("b", 10, 1))
                   .SetLoops(3, LoopType::Yoyo);
  struct Check {
    double at;
    float a, b;
  };
  // A pass lasts 2 seconds, and the second runs backwards from 2 to 4. At 3.5 the playhead is
  // therefore back at 0.5, where a is 5 and b has returned to 0.
  const Check checks[] = {{1.5, 10, 5}, {2.5, 10, 5}, {3.5, 5, 0}, {4.0, 0, 0}, {5.5, 10, 5}};
  double now = 0;
  for (const Check& k : checks) {
    Run(k.at - now);
    now = k.at;
    SCOPED_TRACE(now);
    EXPECT_FLOAT_EQ(v["a"], k.a);
    EXPECT_FLOAT_EQ(v["b"], k.b);
  }
  EXPECT_EQ(log.size(), 2u) << "passes 1 and 3 go forward over the callback";
  Run(0.5);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(v["b"], 10);
}

TEST_F(SequenceTest, NestedSequenceLoopsWithItsParent) {
  int calls = 0;
  Sequence inner = Tweens::Sequence().Append(Linear(10, 1)).AppendCallback([&] { ++calls; });
  Tweens::Sequence().AppendInterval(0.5f).Append(inner).SetLoops(2);
  // A pass of the outer sequence takes 1.5 seconds: the 0.5 interval and then the inner sequence.
  // At 1.25 the inner one is at 0.75, still short of its callback.
  Run(1.25);
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_EQ(calls, 0);
  Run(0.5);
  EXPECT_EQ(value, 0) << "the second pass rewound the inner sequence";
  EXPECT_EQ(calls, 1);
  Run(1);
  EXPECT_FLOAT_EQ(value, 7.5f);
  Run(0.25);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(calls, 2);
}

TEST_F(SequenceTest, EaseWarpsThePlayhead) {
  Tweens::Sequence().Append(Linear(10, 1)).SetEase(Ease::InQuad);
  Step(0.5);
  // InQuad turns half of the time into a quarter of the timeline, and the linear tween inside
  // follows that to 2.5.
  EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(SequenceTest, OwnsItsTweens) {
  ScopedLogCapture capture;
  Tween child = Linear(10, 1).OnKill(Note("child killed"));
  Sequence s = Tweens::Sequence().Append(child);
  // Both calls must have no effect: after them the tween still moves with the sequence, to 2.5 in
  // the next step.
  child.Kill();
  child.Pause();
  EXPECT_TRUE(child.IsActive()) << "a nested tween is controlled by its sequence";
  Step();
  EXPECT_FLOAT_EQ(value, 2.5f);
  s.Append(Linear(1, 1));
  EXPECT_EQ(capture.sink().Count(LogLevel::Warning), 1) << "a playing sequence is sealed";
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  // The nested tween dies with its sequence and isn't counted separately. The rejected one was
  // never nested, so it stands on its own.
  EXPECT_EQ(Tweens::KillAll(), 2) << "the sequence and the tween it turned down";
  EXPECT_FALSE(child.IsActive());
  EXPECT_EQ(log, (std::vector<std::string>{"child killed"}));
}

TEST_F(SequenceTest, NestedTweenOfADestroyedTargetIsSkipped) {
  GameObject* go = GameObject::Create("gone");
  int writes = 0;
  Tweens::Sequence()
      .Append(Tweens::To([] { return 0.f; }, [&](float) { ++writes; }, 1.f, 1).SetTarget(go))
      .Join(Linear(10, 2))
      .OnComplete(Note("complete"));
  Step();
  EXPECT_EQ(writes, 1);
  Object::DestroyImmediate(go);
  // The sequence keeps its full length of 2 seconds and still completes. Only the tween whose
  // target is gone stops writing.
  Run(2);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
}

TEST_F(SequenceTest, HugeStepOverEndlessLoopsLandsInTheRightPass) {
  int steps = 0;
  Tweens::Sequence().Append(Drive("a", 10, 1)).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] {
    ++steps;
  });
  Tween plain = Drive("b", 10, 1).SetLoops(-1, LoopType::Yoyo);
  // Raises the fixture's limit of 1000 seconds per frame, which would otherwise cut the huge step
  // short.
  engine.time().maximumDeltaTime = 1e6f;
  Step(0.5);
  Step(100000.75);  // into the backward pass 100001, a quarter of the way
  // The total is 100001.25 seconds. Pass 100001, counting from 0, is odd and so runs backwards; a
  // quarter of the way down from 10 is 7.5.
  EXPECT_FLOAT_EQ(v["a"], 7.5f);
  EXPECT_FLOAT_EQ(v["b"], 7.5f);
  EXPECT_GT(steps, 0);
  EXPECT_LT(steps, 1000) << "the loops in between are skipped";
  EXPECT_TRUE(plain.IsActive());
}
