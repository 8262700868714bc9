/*
 * Turns raw 64-bit generator output into integers and floats within a range. Integer ranges are
 * offsets from Below, which may draw more than once; the float versions draw once and use the top
 * 24 bits.
 */
#include "engine/platform/random.h"

#include <algorithm>

namespace eng {

uint64_t Random::Below(uint64_t n) {
  if (n == 0) return 0;
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  uint64_t v;
  do v = gen_();
  while (v >= limit);
  return v % n;
}

int Random::Range(int min, int maxExclusive) {
  if (min >= maxExclusive) return min;
  // Subtracts in 64 bits, since INT_MIN to INT_MAX spans 4294967295, too much for an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(Below(span)));
}

float Random::Range(float min, float maxInclusive) {
  // 24 random bits over [0, 1] inclusive.
  float t = static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1);
  float v = min + (maxInclusive - min) * t;
  return std::clamp(v, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float Random::Value01() { return static_cast<float>(gen_() >> 40) * (1.0f / (1u << 24)); }

Random& Random::Shared() {
  static Random shared(1);
  return shared;
}

}  // namespace eng
