/*
 * Checks a history of fixed capacity that drops its oldest entry when full and reuses that entry's
 * storage for the new one.
 */
#include "engine/core/history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using eng::History;

namespace {

template <typename H>
std::vector<int> Kept(const H& h) {
  std::vector<int> v;
  for (int x : h) v.push_back(x);
  return v;
}

}  // namespace

TEST(History, KeepsTheLatestEntriesOldestFirst) {
  struct Case {
    int pushed;
    std::vector<int> kept;
  };
  // With room for 4, the fifth push drops 0, and after 11 pushes 7 to 10 remain.
  const Case cases[] = {
      {0, {}}, {1, {0}}, {3, {0, 1, 2}}, {4, {0, 1, 2, 3}}, {5, {1, 2, 3, 4}}, {11, {7, 8, 9, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pushed);
    History<int, 4> h;
    for (int i = 0; i < c.pushed; ++i) h.push_back(i);
    EXPECT_EQ(Kept(h), c.kept);
    ASSERT_EQ(h.size(), c.kept.size());
    for (size_t i = 0; i < h.size(); ++i) EXPECT_EQ(h[i], c.kept[i]);
    if (!h.empty()) {
      EXPECT_EQ(h.front(), c.kept.front());
      EXPECT_EQ(h.back(), c.kept.back());
    }
    EXPECT_EQ(std::ranges::count_if(h, [](int x) { return x % 2 == 0; }),
              std::ranges::count_if(c.kept, [](int x) { return x % 2 == 0; }));
  }
}

TEST(History, AFullHistoryRefillsTheOldestSlotInPlace) {
  History<std::string, 2> h;
  // 100 characters are too long for a string's usual inline buffer, so data() below points to heap
  // storage, with room for the 50 characters assigned later.
  h.PushSlot() = std::string(100, 'a');
  h.PushSlot() = "b";
  const char* storage = h.front().data();
  std::string& slot = h.PushSlot();
  EXPECT_EQ(slot.data(), storage) << "the oldest slot, as it was";
  slot.assign(50, 'c');
  EXPECT_EQ(slot.data(), storage) << "its storage kept";
  EXPECT_EQ(h.front(), "b");
  EXPECT_EQ(h.back(), std::string(50, 'c'));

  h.clear();
  EXPECT_TRUE(h.empty());
  h.push_back("d");
  EXPECT_EQ(h.size(), 1u);
  EXPECT_EQ(h.front(), "d");
}

// Prepared entries stand for the fresh slots still to come, with their room: a history that
// fills up later keeps the storage made in advance, and reads back only what was pushed.
TEST(History, PreparedEntriesAreTheFreshSlots) {
  History<std::string, 3> h;
  h.push_back("first");
  // One of the three slots is in use, so there are two fresh ones to reserve room for.
  h.Prepare([](std::string& s) { s.reserve(64); });
  std::string& fresh = h.PushSlot();
  EXPECT_GE(fresh.capacity(), 64u);
  const char* storage = fresh.data();
  // 40 characters stay within the 64 reserved, so the string has no need to move.
  fresh.assign(40, 'x');
  EXPECT_EQ(h.back().data(), storage) << "the room made in advance";
  h.push_back("third");
  h.push_back("fourth");  // full: the oldest slot again
  EXPECT_EQ(h.size(), 3u);
  EXPECT_EQ(h.front(), std::string(40, 'x'));
  EXPECT_EQ(h.back(), "fourth");
  // All three slots are in use and must keep their contents: the next push drops the run of x and
  // leaves "third" in front.
  h.Prepare([](std::string& s) { s.reserve(64); });  // nothing left to prepare
  h.push_back("fifth");
  EXPECT_EQ(h.front(), "third");
}
