#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace eng {

// Seedable random numbers. The mapping from the generator to ranges is our own (not the standard
// distributions), so a seed gives the same sequence with any standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }

  uint64_t NextU64() { return gen_(); }
  // [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // [min, maxInclusive].
  float Range(float min, float maxInclusive);
  // [0, 1).
  float Value01();
  // Uniform in [0, n); 0 when n is 0.
  uint64_t Below(uint64_t n);

  template <typename T>
  std::optional<T> Pick(const std::vector<T>& items) {
    if (items.empty()) return std::nullopt;
    return items[static_cast<size_t>(Below(items.size()))];
  }
  // Fisher-Yates.
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
      size_t j = static_cast<size_t>(Below(i));
      using std::swap;
      swap(items[i - 1], items[j]);
    }
  }

  // The process-wide generator game code shares; reseeded by SetSeed (the app passes --seed).
  static Random& Shared();
  static void SetSeed(uint64_t seed) { Shared().Seed(seed); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
