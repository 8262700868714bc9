/*
 * Checks ObjectPool through hooks that count their calls, so a test can compare what the pool
 * reports with what was really created and destroyed. Items go out through Get and come back
 * through Release, and the fixture's counters show which hooks ran on the way. The last test
 * builds its own pool, because it needs a hook that throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/pool/object_pool.h"

using namespace eng;

namespace {
struct Bullet {
  int id;
  bool live = false;
};
// Counts every hook and owns the items, so leaks and double frees show up under the sanitizer.
struct PoolTest : ::testing::Test {
  int created = 0, gets = 0, releases = 0, destroyed = 0;
  // The hooks capture the fixture, not the pool, so the pool can be returned by value but must not
  // outlive the test.
  ObjectPool<Bullet*> MakePool(int maxSize) {
    return ObjectPool<Bullet*>([this] { return new Bullet{++created}; },
                               [this](Bullet*& b) {
                                 ++gets;
                                 b->live = true;
                               },
                               [this](Bullet*& b) {
                                 ++releases;
                                 b->live = false;
                               },
                               [this](Bullet*& b) {
                                 ++destroyed;
                                 delete b;
                               },
                               4, maxSize);
  }
};
}  // namespace

TEST_F(PoolTest, ReusesReleasedItemsAndCounts) {
  auto pool = MakePool(10);
  Bullet* a = pool.Get();
  Bullet* b = pool.Get();
  EXPECT_TRUE(a->live);
  EXPECT_EQ(pool.CountAll(), 2);
  EXPECT_EQ(pool.CountActive(), 2);
  pool.Release(a);
  EXPECT_FALSE(a->live);
  EXPECT_EQ(pool.CountInactive(), 1);
  EXPECT_EQ(pool.Get(), a) << "the released item comes back";
  EXPECT_EQ(created, 2);
  // Two first handouts and one reuse: the get hook runs on reuse too, while created stays at 2.
  EXPECT_EQ(gets, 3);
  pool.Release(a);
  pool.Release(b);
  pool.Clear();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(pool.CountAll(), 0);
}

TEST_F(PoolTest, ItemsPastMaxSizeAreDestroyedOnRelease) {
  auto pool = MakePool(2);
  std::vector<Bullet*> out;
  for (int i = 0; i < 4; ++i) out.push_back(pool.Get());
  // The first two releases fill the idle store to its limit of 2 and the other two items are
  // destroyed, yet the release hook runs for all 4.
  for (Bullet* b : out) pool.Release(b);
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(releases, 4);
  EXPECT_EQ(pool.CountAll(), 2);
  EXPECT_EQ(pool.CountActive(), 0);
}

TEST_F(PoolTest, DoubleReleaseIsLoggedAndIgnored) {
  auto pool = MakePool(10);
  Bullet* a = pool.Get();
  pool.Release(a);
  ScopedLogCapture log;
  pool.Release(a);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
  EXPECT_EQ(pool.CountInactive(), 1);
  EXPECT_EQ(releases, 1);
  // Were the item stored twice, both calls would return it; held once, it leaves the second call
  // to create a new one.
  Bullet* x = pool.Get();
  Bullet* y = pool.Get();
  EXPECT_NE(x, y) << "one item is never handed out twice";
  pool.Release(x);
  pool.Release(y);
}

TEST_F(PoolTest, ThrowingHookIsLoggedAndThePoolStaysSound) {
  ObjectPool<std::shared_ptr<int>> pool([] { return std::make_shared<int>(1); },
                                        [](auto&) { throw std::runtime_error("boom"); });
  ScopedLogCapture log;
  auto item = pool.Get();
  // A failed get hook does not cost the caller the item, which can still be released and handed
  // out again.
  ASSERT_TRUE(item);
  EXPECT_TRUE(log.Contains("boom"));
  pool.Release(item);
  EXPECT_EQ(pool.CountInactive(), 1);
  EXPECT_EQ(pool.Get(), item);
}
