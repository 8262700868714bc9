#include "engine/async/frame_pool.h"

#include <cassert>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept frame stays poisoned, so a dangling handle into it is still caught.
#define SNACK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SNACK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SNACK_POISON(p, n) ((void)(p), (void)(n))
#define SNACK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng::detail {

namespace {

// Plain arrays, never destroyed: frames freed by other objects' destructors at exit still find
// their list, and kept frames stay reachable for the leak checker.
struct Lists {
  void* frames[FramePool::kClasses][FramePool::kKeep];
  size_t count[FramePool::kClasses];
};
constinit Lists g_lists{};

// The class of a frame of this size; kClasses or more when it is too large to keep.
size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / FramePool::kGranule; }

void CheckThread() {
#ifndef NDEBUG
  static const std::thread::id owner = std::this_thread::get_id();
  assert(owner == std::this_thread::get_id() && "coroutine frames are game-thread only");
#endif
}

}  // namespace

void* FramePool::Allocate(size_t size) {
  CheckThread();
  const size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (g_lists.count[c] > 0) {
    void* p = g_lists.frames[c][--g_lists.count[c]];
    SNACK_UNPOISON(p, (c + 1) * kGranule);
    return p;
  }
  return ::operator new((c + 1) * kGranule);
}

void FramePool::Free(void* p, size_t size) noexcept {
  if (!p) return;
  CheckThread();
  const size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(p, size);
    return;
  }
  if (g_lists.count[c] == kKeep) {
    ::operator delete(p, (c + 1) * kGranule);
    return;
  }
  SNACK_POISON(p, (c + 1) * kGranule);
  g_lists.frames[c][g_lists.count[c]++] = p;
}

size_t FramePool::Held(size_t size) noexcept {
  const size_t c = ClassOf(size);
  return c < kClasses ? g_lists.count[c] : 0;
}

}  // namespace eng::detail
