#include "engine/async/frame_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <coroutine>
#include <cstdint>
#include <vector>

#include "async_fixture.h"
#include "engine/async/routine.h"

using namespace eng;
using async_test::AsyncTest;
using detail::FramePool;

namespace {

// Records the address of the frame it is awaited in, without suspending.
struct FrameAddress {
  void** out;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h) noexcept {
    *out = h.address();
    return false;
  }
  void await_resume() const noexcept {}
};

// A routine whose frame holds N bytes across its waits: filled before, checked after.
template <size_t N>
Routine Holding(uint8_t seed, int waits, int* done, int* bad, void** frame = nullptr) {
  std::array<uint8_t, N> bytes;
  for (size_t i = 0; i < N; ++i) bytes[i] = static_cast<uint8_t>(seed + i);
  if (frame) co_await FrameAddress{frame};
  for (int w = 0; w < waits; ++w) co_await NextFrame();
  for (size_t i = 0; i < N; ++i)
    if (bytes[i] != static_cast<uint8_t>(seed + i)) ++*bad;
  ++*done;
}

// Runs small and large children inside itself, then checks its own bytes.
Routine Nesting(uint8_t seed, int depth, int* done, int* bad) {
  std::array<uint8_t, 200> bytes;
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(seed ^ i);
  co_await Holding<8>(seed, 1, done, bad);
  if (depth > 0) co_await Nesting(static_cast<uint8_t>(seed + 1), depth - 1, done, bad);
  co_await Holding<700>(seed, 2, done, bad);
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] != static_cast<uint8_t>(seed ^ i)) ++*bad;
  ++*done;
}

}  // namespace

TEST(FramePool, AFreedFrameIsHandedOutOnlyForAFrameOfItsClass) {
  struct Case {
    size_t first, second;
    bool same;
  };
  const Case cases[] = {
      {100, 100, true}, {100, 65, true}, {100, 128, true},   {100, 129, false},  {100, 64, false},
      {1, 64, true},    {1, 65, false},  {1000, 1024, true}, {1000, 900, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    void* a = FramePool::Allocate(c.first);
    FramePool::Free(a, c.first);
    void* b = FramePool::Allocate(c.second);
    if (c.same)
      EXPECT_EQ(a, b);
    else
      EXPECT_NE(a, b);
    // The whole size asked for is usable (ASan would catch a short block).
    std::fill_n(static_cast<uint8_t*>(b), c.second, uint8_t{0xAB});
    FramePool::Free(b, c.second);
  }
  // Beyond the kept classes a frame is the heap's own.
  void* big = FramePool::Allocate(5000);
  FramePool::Free(big, 5000);
  EXPECT_EQ(FramePool::Held(5000), 0u);
}

TEST(FramePool, AClassKeepsABoundedNumberOfFreeFrames) {
  constexpr size_t kSize = 333;
  std::vector<void*> frames;
  for (size_t i = 0; i < FramePool::kKeep + 5; ++i) frames.push_back(FramePool::Allocate(kSize));
  EXPECT_EQ(FramePool::Held(kSize), 0u);
  for (void* p : frames) FramePool::Free(p, kSize);
  EXPECT_EQ(FramePool::Held(kSize), FramePool::kKeep);
  // The kept ones come back, each once.
  std::vector<void*> again;
  for (size_t i = 0; i < FramePool::kKeep; ++i) again.push_back(FramePool::Allocate(kSize));
  EXPECT_EQ(FramePool::Held(kSize), 0u);
  std::sort(again.begin(), again.end());
  EXPECT_EQ(std::adjacent_find(again.begin(), again.end()), again.end());
  for (void* p : again) FramePool::Free(p, kSize);
}

TEST_F(AsyncTest, AFinishedRoutinesFrameServesTheNextRoutineOfItsSize) {
  int done = 0, bad = 0;
  void *first = nullptr, *second = nullptr, *larger = nullptr;
  StartRoutine(host, Holding<300>(1, 1, &done, &bad, &first));
  Frames(2);
  StartRoutine(host, Holding<300>(2, 1, &done, &bad, &second));
  // Started while the second still runs, and of another class: a frame of its own.
  StartRoutine(host, Holding<600>(3, 1, &done, &bad, &larger));
  Frames(2);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(first, second);
  EXPECT_NE(larger, second);
}

TEST_F(AsyncTest, ManyRoutinesAndNestedOnesRunCorrectlyOnRecycledFrames) {
  int done = 0, bad = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const auto seed = static_cast<uint8_t>(frame);
    StartRoutine(host, Holding<16>(seed, frame % 3, &done, &bad));
    StartRoutine(host, Holding<450>(seed, frame % 5, &done, &bad));
    if (frame % 4 == 0) StartRoutine(host, Nesting(seed, 2, &done, &bad));
    Frame();
  }
  Frames(20);
  // 240 flat; 30 nests of three levels, each level two children and itself.
  EXPECT_EQ(done, 240 + 30 * 9);
  EXPECT_EQ(bad, 0);

  // Routines ended unrun by their host going away give their frames back (the leak checker
  // sees any that stays out).
  auto* other = GameObject::Create("other")->AddComponent<async_test::Host>();
  done = 0;
  for (int i = 0; i < 10; ++i)
    StartRoutine(other, Nesting(static_cast<uint8_t>(i), 2, &done, &bad));
  Frames(1);
  other->set_enabled(false);
  Frames(20);
  EXPECT_EQ(done, 10);  // each first child only
  EXPECT_EQ(bad, 0);
}
