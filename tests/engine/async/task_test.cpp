/*
 * Checks coroutine tasks from their start to completion, cancellation or failure, stepping the
 * frames by hand. A task's body begins when RunTask is called on it or when another task awaits
 * it, runs straight to its first wait, and goes on in a later frame. The small coroutines at the
 * top leave traces in logs and flags owned by the tests, so those locals must outlive the tasks
 * that write to them. The expected frame counts are exact, at 60 frames to a second of real time.
 */
#include "engine/async/task.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "async_fixture.h"

using namespace eng;
using namespace std::chrono_literals;
using async_test::AsyncTest;
using async_test::FrameGuard;
using async_test::Host;

namespace {

Task AwaitOnce(detail::Wait wait, int64_t* resumedAt) {
  co_await wait;
  *resumedAt = Time::frameCount();
}

// name is taken by value because the copy lives in the coroutine frame across the wait; a
// reference to a caller's temporary would dangle after the first suspension.
Task Steps(std::vector<std::string>* log, std::string name, int frames) {
  log->push_back(name + " begins");
  co_await DelayFrame(frames);
  log->push_back(name + " ends " + std::to_string(Time::frameCount()));
}

Task GuardedWait(bool* destroyed, bool* after) {
  // g lives in the coroutine frame, so destroyed tells that the frame is gone, whether the body
  // finished or was cancelled at the wait. The 100 ms below are 6 frames.
  FrameGuard g{destroyed};
  co_await Delay(100);
  *after = true;
}

TEST_F(AsyncTest, TaskDelaysFollowTheirClock) {
  struct Case {
    const char* name;
    detail::Wait wait;
    float timeScale;
    int64_t frames;  // -1: never
  };
  // Game delays stretch with the time scale: 500 ms at scale 0.5 take 1000 ms of real time, so 60
  // frames, and at scale 0 they do not end. Real-time delays and frame counts ignore the scale. A
  // zero delay, or a condition that is already true, still costs one frame.
  const Case cases[] = {
      {"500 ms", Delay(500), 1, 30},
      {"half a second", Delay(0.5s), 1, 30},
      {"game ms at scale 0.5", Delay(500), 0.5f, 60},
      {"game ms at scale 0", Delay(500), 0, -1},
      {"real ms at scale 0", Delay(500, true), 0, 30},
      {"zero ms", Delay(0), 1, 1},
      {"two frames", DelayFrame(2), 0, 2},
      {"wait until", WaitUntil([] { return true; }), 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Time::set_timeScale(c.timeScale);
    int64_t resumedAt = -1, start = frame();
    Task t = RunTask(AwaitOnce(c.wait, &resumedAt));
    EXPECT_EQ(t.status(), TaskStatus::Running);
    // The limit of 200 is well above the longest finite case, 60 frames, and ends the loop for the
    // case that does not resume.
    for (int i = 0; i < 200 && resumedAt < 0; ++i) Frame();
    EXPECT_EQ(resumedAt < 0 ? -1 : resumedAt - start, c.frames);
    EXPECT_EQ(t.IsCompleted(), c.frames >= 0);
  }
}

TEST_F(AsyncTest, TasksStartOnlyWhenRunAndReportCompletion) {
  std::vector<std::string> log;
  Task t = Steps(&log, "a", 2);
  Frames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(t.status(), TaskStatus::Pending);
  int done = 0;
  t.OnCompleted([&] { ++done; });
  RunTask(t);
  EXPECT_EQ(log, std::vector<std::string>{"a begins"});
  RunTask(t);
  EXPECT_EQ(warnings(), 1) << "a task runs once";
  Frames(3);
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(done, 1);
  t.OnCompleted([&] { done += 10; });
  EXPECT_EQ(done, 11) << "registered after completion: runs at once";
  EXPECT_TRUE(Task().IsCompleted()) << "an empty task has nothing to wait for";
  auto held = std::make_shared<int>();
  {
    Task never = [](std::shared_ptr<int>) -> Task { co_return; }(held);
    EXPECT_EQ(held.use_count(), 2) << "the frame holds its parameter";
  }
  EXPECT_EQ(held.use_count(), 1) << "a task dropped unrun frees its frame";
}

TEST_F(AsyncTest, ATaskAwaitsOthersAndResumesInTheFrameTheyComplete) {
  std::vector<std::string> log;
  Task running = RunTask(Steps(&log, "running", 3));
  Task finished = RunTask([](std::vector<std::string>* log) -> Task {
    log->push_back("finished");
    co_return;
  }(&log));
  // The log and the tasks come in as parameters because parameters are copied into the coroutine
  // frame; captures would belong to the lambda object, which is gone at the end of this statement.
  Task outer = RunTask([](std::vector<std::string>* log, Task running, Task finished) -> Task {
    // finished is already complete, so the body goes straight on without giving up a frame.
    co_await finished;
    log->push_back("after finished");
    // Awaiting a task that has not been run starts it here, which is why "pending begins" is
    // logged before the first frame is stepped.
    co_await Steps(log, "pending", 1);
    log->push_back("after pending " + std::to_string(Time::frameCount()));
    co_await running;
    log->push_back("after running " + std::to_string(Time::frameCount()));
  }(&log, running, finished));
  int64_t f = frame();
  Frames(4);
  auto at = [&](int64_t d) { return std::to_string(f + d); };
  EXPECT_EQ(log, (std::vector<std::string>{"running begins", "finished", "after finished",
                                           "pending begins", "pending ends " + at(1),
                                           "after pending " + at(1), "running ends " + at(3),
                                           "after running " + at(3)}));
  EXPECT_TRUE(outer.IsCompleted());
}

TEST_F(AsyncTest, ACancelledTokenEndsTheTaskAtItsNextSuspension) {
  struct Case {
    const char* name;
    bool cancelInside;  // cancel from the task's own code, else from outside while it waits
  };
  for (Case c : {Case{"while waiting", false}, Case{"from inside", true}}) {
    SCOPED_TRACE(c.name);
    CancellationSource source;
    struct State {
      CancellationSource* source;
      bool cancelInside;
      bool beforeAwait = false, afterAwait = false;
      bool destroyed = false;
    } st{&source, c.cancelInside};
    int done = 0;
    Task t = RunTask(
        [](State* st) -> Task {
          FrameGuard g{&st->destroyed};
          co_await DelayFrame(1);
          // Cancel does not stop code that is already running: beforeAwait is still set, and the
          // task ends at the co_await below it.
          if (st->cancelInside) st->source->Cancel();
          st->beforeAwait = true;
          co_await DelayFrame(1);
          st->afterAwait = true;
        }(&st),
        source.Token());
    t.OnCompleted([&] { ++done; });
    if (!c.cancelInside) source.Cancel();
    // Two frames would carry an uncancelled body to its end, so after three a false afterAwait is
    // due to the cancellation.
    Frames(3);
    EXPECT_EQ(st.beforeAwait, c.cancelInside);
    EXPECT_FALSE(st.afterAwait);
    EXPECT_TRUE(st.destroyed);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(done, 0) << "completion callbacks are for tasks that ran to their end";
  }
}

TEST_F(AsyncTest, AnOwnedTaskIsCancelledOnDestroyOnly) {
  struct Case {
    const char* name;
    std::function<Object*(AsyncTest&)> owner;
    std::function<void(AsyncTest&)> act;
    bool cancelled;
  };
  const Case cases[] = {
      {"component destroyed", [](AsyncTest& t) { return t.host; },
       [](AsyncTest& t) { Object::Destroy(t.host); }, true},
      {"object destroyed", [](AsyncTest& t) { return t.go; },
       [](AsyncTest& t) { Object::Destroy(t.go); }, true},
      {"component owner, object destroyed", [](AsyncTest& t) { return t.host; },
       [](AsyncTest& t) { Object::DestroyImmediate(t.go); }, true},
      {"component disabled", [](AsyncTest& t) { return t.host; },
       [](AsyncTest& t) { t.host->set_enabled(false); }, false},
      {"object deactivated", [](AsyncTest& t) { return t.go; },
       [](AsyncTest& t) { t.go->SetActive(false); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    go = GameObject::Create("owner");
    host = go->AddComponent<Host>();
    bool destroyed = false, after = false;
    Task t = RunTask(c.owner(*this), GuardedWait(&destroyed, &after));
    c.act(*this);
    // The wait takes 6 frames, so 8 are enough for a task that was not cancelled to complete.
    Frames(8);
    EXPECT_EQ(after, !c.cancelled);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(t.status(), c.cancelled ? TaskStatus::Canceled : TaskStatus::Completed);
    // In the cancelled cases the act has already destroyed something of the pair; here the
    // surviving object is removed before the next case makes its own.
    if (!c.cancelled) Object::DestroyImmediate(go);
  }
}

TEST_F(AsyncTest, AwaitingATaskThatDoesNotCompleteCancelsTheAwaiter) {
  struct Case {
    const char* name;
    bool throws;
  };
  for (Case c : {Case{"cancelled", false}, Case{"failed", true}}) {
    SCOPED_TRACE(c.name);
    CancellationSource source;
    Task inner = RunTask(
        [](bool throws) -> Task {
          co_await DelayFrame(1);
          if (throws) throw std::runtime_error("inner failed");
          co_await DelayFrame(5);
        }(c.throws),
        source.Token());
    bool after = false;
    Task outer = RunTask([](Task inner, bool* after) -> Task {
      co_await inner;
      *after = true;
    }(inner, &after));
    if (!c.throws) source.Cancel();
    Frames(3);
    EXPECT_EQ(inner.status(), c.throws ? TaskStatus::Faulted : TaskStatus::Canceled);
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_FALSE(after);
    // One error, not two: the exception is logged for inner, while outer ends as cancelled and
    // logs nothing.
    EXPECT_EQ(errors(), c.throws ? 1 : 0);
    EXPECT_EQ(log.sink().Contains("Task: inner failed"), c.throws);
  }
}

TEST_F(AsyncTest, ATaskAwaitedPendingInheritsTheAwaitersOwner) {
  bool destroyed = false, after = false;
  Task inner = GuardedWait(&destroyed, &after);
  // Only outer is given the owner; inner starts through the await and picks it up. Its wait lasts
  // 6 frames and only 2 are stepped, so destroyed can be set only by cancellation.
  Task outer = RunTask(host, [](Task inner) -> Task { co_await inner; }(inner));
  EXPECT_EQ(inner.status(), TaskStatus::Running);
  Object::Destroy(go);
  Frames(2);
  EXPECT_TRUE(inner.IsCanceled());
  EXPECT_TRUE(outer.IsCanceled());
  EXPECT_TRUE(destroyed);
}

}  // namespace
