/*
 * Checks when the observable list and value notify their listeners and what they pass along. A
 * list notice carries the items after the change and the items concerned, with one notice per call
 * however many items it touches. The tests separate three kinds of write: those that skip the
 * notice for an equal value, those that force it and those that stay silent by design.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/utilities/observable.h"

using Framework::ObservableList;
using Framework::ObservableValue;

namespace {

// Records every change notice: the items after the change and the items changed.
struct ListSpy {
  // Both vectors grow together, so the same index in each belongs to the same notice. The entries
  // are copies and keep their content when the list changes later.
  std::vector<std::vector<int>> current, changed;
  explicit ListSpy(ObservableList<int>& list) {
    // The handler holds the address of this spy, so the spy must not be moved or destroyed while
    // the list can still notify.
    list.OnListChanged.Connect([this](const std::vector<int>& now, const std::vector<int>& ch) {
      current.push_back(now);
      changed.push_back(ch);
    });
  }
};

TEST(UtilitiesObservable, ListNotifiesWithTheChangedItems) {
  ObservableList<int> list;
  ListSpy spy(list);
  list.Add(1);
  list.AddRange({2, 3, 4});
  list.Insert(0, 9);
  list.InsertRange(1, {7, 8});
  list.RemoveAt(0);
  list.RemoveRange(0, 2);
  list.RemoveAll([](int v) { return v % 2 == 0; });
  using V = std::vector<int>;
  // Seven calls give seven notices. The list grows to 9, 7, 8, 1, 2, 3, 4, loses 9, then 7 and 8,
  // and RemoveAll takes 2 and 4 out together.
  EXPECT_EQ(spy.changed, (std::vector<V>{{1}, {2, 3, 4}, {9}, {7, 8}, {9}, {7, 8}, {2, 4}}));
  EXPECT_EQ(spy.current.back(), (V{1, 3}));
  EXPECT_EQ(list.ReadOnlyList(), (V{1, 3}));
  EXPECT_EQ(list.IndexOf(3), 1);
  EXPECT_EQ(list.IndexOf(42), -1);
  EXPECT_TRUE(list.Contains(1));
}

TEST(UtilitiesObservable, RemoveOfAnAbsentItemStillNotifies) {
  ObservableList<int> list(std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 1}));
  ListSpy spy(list);
  // The notice names 5 as changed although the contents stay 1, 2, 1, so a listener cannot take a
  // notice as proof of a removal.
  list.Remmove(5);
  list.Remmove(1);  // only the first equal item
  ASSERT_EQ(spy.changed.size(), 2u);
  EXPECT_EQ(spy.changed[0], std::vector<int>{5});
  EXPECT_EQ(spy.current[0], (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(spy.current[1], (std::vector<int>{2, 1}));
}

TEST(UtilitiesObservable, IndexerWriteOfAnEqualItemIsSilent) {
  ObservableList<std::string> list;
  list.Add("a");
  int notices = 0;
  list.OnListChanged.Connect([&](const auto&, const auto&) { ++notices; });
  list.Set(0, "a");
  EXPECT_EQ(notices, 0);
  list.Set(0, "b");
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(list[0], "b");
  // With one item in the list, both positions are out of bounds and must throw instead of growing
  // it.
  EXPECT_THROW(list.Set(3, "c"), std::out_of_range);
  EXPECT_THROW(list.Insert(5, "c"), std::out_of_range);
}

TEST(UtilitiesObservable, ClearAndReplaceReportTheFormerItems) {
  auto shared = std::make_shared<std::vector<int>>(std::vector<int>{4, 5});
  ObservableList<int> list(shared);
  shared->push_back(6);  // the given list itself is used, not a copy
  EXPECT_EQ(list.Count(), 3);
  ListSpy spy(list);
  list.Clear();
  // The reported items are the ones held before the call, so they have to be kept aside before the
  // list is emptied.
  EXPECT_EQ(spy.changed[0], (std::vector<int>{4, 5, 6}));
  EXPECT_TRUE(spy.current[0].empty());

  auto next = std::make_shared<std::vector<int>>(std::vector<int>{7});
  list.ForceSetList(next);
  EXPECT_TRUE(spy.changed[1].empty());  // the former (cleared) list
  EXPECT_EQ(spy.current[1], std::vector<int>{7});
  list.ForceSetList(std::make_shared<std::vector<int>>(std::vector<int>{8}));
  EXPECT_EQ(spy.changed[2], std::vector<int>{7});
  // The list is swapped, but the number of notices stays at 3.
  list.SetListWithoutNotify(next);
  EXPECT_EQ(spy.changed.size(), 3u);
  EXPECT_EQ(list.ReadOnlyList(), std::vector<int>{7});
}

TEST(UtilitiesObservable, AddRangeOfItselfAndNoListeners) {
  ObservableList<int> list;
  list.Add(1);  // nobody listens: nothing to report, nothing breaks
  // The source is the list's own content, so appending must cope with the source changing under
  // it: one item becomes two.
  list.AddRange(list.ReadOnlyList());
  EXPECT_EQ(list.ReadOnlyList(), (std::vector<int>{1, 1}));
}

TEST(UtilitiesObservable, ValueNotifiesOnlyForAChange) {
  ObservableValue<int> value(3);
  std::vector<int> heard;
  value.OnValueChanged.Connect([&](const int& v) { heard.push_back(v); });
  value.SetValue(3);
  value.SetValue(4);
  value.SetValue(4);
  value.ForceSet(4);
  value.ForceSet(4);
  value.SetWithoutNotify(9);
  // The three entries come from the first SetValue(4) and the two ForceSet calls. Setting 3 or 4
  // again is skipped as equal, and 9 is stored without a notice.
  EXPECT_EQ(heard, (std::vector<int>{4, 4, 4}));
  EXPECT_EQ(value.Value(), 9);
}

// Setting null on a value that is still absent notifies, although the two pointers would compare
// equal. For a real pointer the usual rule holds, so the second write of the same text is silent.
TEST(UtilitiesObservable, AnAbsentValueNeverCountsAsEqual) {
  ObservableValue<const char*> value;
  int notices = 0;
  value.OnValueChanged.Connect([&](const char* const&) { ++notices; });
  value.SetValue(nullptr);
  EXPECT_EQ(notices, 1);
  static const char* text = "x";
  value.SetValue(text);
  value.SetValue(text);
  EXPECT_EQ(notices, 2);
}

}  // namespace
