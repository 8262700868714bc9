/*
 * Checks that the generator repeats exactly for a given seed, that its draws stay in range, and
 * that Pick and Shuffle consume draws predictably. Most tests use their own Random; one reseeds
 * the shared instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/platform/random.h"

using namespace eng;

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  std::vector<int> sa, sb, sc;
  for (int i = 0; i < 50; ++i) {
    sa.push_back(a.Range(0, 1000));
    sb.push_back(b.Range(0, 1000));
    sc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
  // Pinned: the mapping is ours, so these hold with any standard library.
  Random p(7);
  std::vector<int> pinned;
  for (int i = 0; i < 5; ++i) pinned.push_back(p.Range(0, 100));
  EXPECT_EQ(pinned, (std::vector<int>{15, 50, 78, 46, 21}));
  // Seeding again restarts the shared sequence, so the first draw repeats.
  Random::SetSeed(5);
  int first = Random::Shared().Range(0, 1 << 30);
  Random::SetSeed(5);
  EXPECT_EQ(Random::Shared().Range(0, 1 << 30), first);
}

TEST(Random, RangesStayInBounds) {
  Random r(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // The int upper bound is exclusive, so -3 to 4 gives seven values, -3 through 3. The float
    // upper bound may be reached.
    int v = r.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
    float f = r.Range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
    float u = r.Value01();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
  EXPECT_EQ(seen.size(), 7u) << "every value is reached";
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(r.Range(9, 2), 9);
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
  // This span is 4294967295, too wide for an int subtraction.
  int wide = r.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, PickAndShuffle) {
  Random r(3);
  EXPECT_FALSE(r.Pick(std::vector<int>{}));
  EXPECT_EQ(r.Pick(std::vector<int>{8}), 8);
  std::vector<int> v(20);
  for (int i = 0; i < 20; ++i) v[static_cast<size_t>(i)] = i;
  auto shuffled = v;
  r.Shuffle(shuffled);
  EXPECT_NE(shuffled, v);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), v.begin()));
  auto again = v;
  Random r2(3);
  // Even a one-element Pick uses up a draw, so leaving it out would shift the shuffle.
  r2.Pick(std::vector<int>{8});  // the same draws as above (the empty pick draws nothing)
  r2.Shuffle(again);
  EXPECT_EQ(again, shuffled);
  std::vector<int> none;
  r.Shuffle(none);
  EXPECT_TRUE(none.empty());
}
