/*
 * Checks the scheduler that delivers the simulated SDKs' delayed answers. Work is posted for the
 * next frame, after a delay in real or game time, or from another thread, and Frame() or Run()
 * then reaches the boundary where due work runs. The tests fix its order, its cancelling and its
 * handling of exceptions.
 */
#include "sdk_fixture.h"

using sdk::SimClock;
using sdk::TimeBase;

namespace {

class SimClockTest : public SdkTest {};

TEST_F(SimClockTest, WorkRunsAtTheNextFrameBoundaryNeverInsideTheCall) {
  std::vector<std::string> seen;
  SimClock::Get().Post([&] {
    seen.push_back("first");
    // Posted while the boundary runs: waits for the next one.
    SimClock::Get().Post([&] { seen.push_back("nested"); });
  });
  EXPECT_TRUE(seen.empty());
  Frame();
  EXPECT_EQ(seen, std::vector<std::string>{"first"});
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "nested"}));
}

TEST_F(SimClockTest, DueWorkRunsInDueOrderThenPostingOrder) {
  std::vector<int> order;
  SimClock::Get().After(0.5, [&] { order.push_back(3); });
  SimClock::Get().After(0.2, [&] { order.push_back(1); });
  SimClock::Get().After(0.2, [&] { order.push_back(2); });
  Run(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SimClockTest, RealTimeRunsWhileTheGameIsPausedAndGameTimeWaits) {
  engine.time().timeScale = 0;
  bool real = false, game = false;
  SimClock::Get().After(
      1, [&] { real = true; }, TimeBase::Real);
  SimClock::Get().After(
      1, [&] { game = true; }, TimeBase::Game);
  Run(2);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  engine.time().timeScale = 1;
  // A whole game second is still owed, because none passed during the two paused seconds.
  Run(1.1);
  EXPECT_TRUE(game);
}

TEST_F(SimClockTest, FiresOnTheFirstFrameAtOrAfterItsDueTime) {
  double firedAt = -1;
  SimClock::Get().After(1.0, [&] { firedAt = Now(); });
  Run(0.95);
  EXPECT_LT(firedAt, 0);
  Run(0.1);
  // Due times are met to within one frame, never early by design of the boundary: the check at
  // 0.95 s finds nothing fired.
  EXPECT_NEAR(firedAt, 1.0, kDt);
}

TEST_F(SimClockTest, CancelledAndOrphanedWorkNeverRuns) {
  int runs = 0;
  auto owner = std::make_shared<int>(0);
  uint64_t cancelled = SimClock::Get().After(0.1, [&] { ++runs; });
  SimClock::Get().After(
      0.1, [&] { ++runs; }, TimeBase::Real, owner);
  // Cancelled by an item of the same batch.
  uint64_t later = 0;
  // Both items are due together and this one was posted first, so it runs first. It captures the
  // id by reference because the id is assigned only on the next line.
  SimClock::Get().After(0.05, [&] { SimClock::Get().Cancel(later); });
  later = SimClock::Get().After(0.05, [&] { ++runs; });
  SimClock::Get().Cancel(cancelled);
  // The work is tied to this owner, so releasing the last reference drops it.
  owner.reset();
  Run(0.5);
  EXPECT_EQ(runs, 0);
  // Cancelled and orphaned items leave the list too, rather than staying there unrun.
  EXPECT_EQ(SimClock::Get().pending(), 0u);
}

TEST_F(SimClockTest, ThreadPostsGoThroughTheMainThreadQueue) {
  bool ran = false;
  SimClock::PostFromThread([&] { ran = true; });
  EXPECT_EQ(eng::MainThreadQueue::Pending(), 1u);
  EXPECT_FALSE(ran);
  Frame();
  EXPECT_TRUE(ran);
}

TEST_F(SimClockTest, AThrowingCallbackIsLoggedAndOthersStillRun) {
  eng::ScopedLogCapture log;
  bool second = false;
  // The exception must not escape Frame(), nor keep the item posted after it from running.
  SimClock::Get().Post([] { throw std::runtime_error("bad handler"); });
  SimClock::Get().Post([&] { second = true; });
  Frame();
  EXPECT_TRUE(second);
  EXPECT_TRUE(log.Contains("bad handler"));
}

}  // namespace
