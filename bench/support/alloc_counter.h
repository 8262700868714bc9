#pragma once
// Counts the program's heap allocations. A benchmark program that links the bench_alloc_counter
// object library replaces the global operator new and delete, so every allocation is seen: the
// engine's, the game's and the standard library's.
#include <cstdint>

namespace bench {

// Allocations (calls to any form of operator new) since the program started.
uint64_t AllocationCount();

// Allocations made between construction and count().
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  uint64_t count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
};

}  // namespace bench
