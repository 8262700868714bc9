#pragma once
// Coroutine frames recycled by size, so a routine started every few frames (a sound's wait, a
// pop-in) costs no heap allocation once the pool holds a frame of its size.
#include <cstddef>

namespace eng::detail {

// Frames are rounded up to a size class; a frame goes back to its class's free list and is handed
// out again only for a frame of that class. Larger frames, and frames beyond what a class keeps,
// go to the heap. Coroutines are made and destroyed on the game thread only (the engine runs no
// other thread); debug builds check it.
struct FramePool {
  static constexpr size_t kGranule = 64;
  static constexpr size_t kClasses = 16;  // frames of up to kGranule * kClasses bytes are kept
  static constexpr size_t kKeep = 64;     // free frames kept per class

  static void* Allocate(size_t size);
  static void Free(void* p, size_t size) noexcept;
  // Free frames held for frames of this size (tests).
  static size_t Held(size_t size) noexcept;
};

}  // namespace eng::detail
