/*
 * Counts the owners of one shared_ptr captured in the wrapped lambda, so the count tells how many
 * copies of the callable are alive after each copy, move and assignment. One template body runs
 * the same sequence for a small and a large capture. A second test covers empty wrappers, null
 * function pointers and conversion from std::function.
 */
#include "engine/core/inline_function.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

using eng::InlineFunction;

namespace {

// Small (kept inside) and large (kept on the heap) callables behave alike: called with their own
// state, copied into independent copies, moved out leaving the source empty, destroyed once.
template <size_t Pad>
void CheckCallable() {
  auto life = std::make_shared<int>(0);
  std::array<char, Pad> pad{};
  InlineFunction<int(int)> f = [life, pad, n = 0](int add) mutable {
    n += add + pad[0];
    return n;
  };
  EXPECT_EQ(f(2), 2);
  InlineFunction<int(int)> copy = f;
  EXPECT_EQ(copy(1), 3);
  EXPECT_EQ(f(1), 3) << "the copy has its own state";
  // Three owners: the local life, the lambda in f and the one in copy.
  EXPECT_EQ(life.use_count(), 3);

  InlineFunction<int(int)> moved = std::move(f);
  EXPECT_FALSE(f);
  EXPECT_EQ(moved(1), 4);
  EXPECT_EQ(life.use_count(), 3);

  // Assigning over a live callable has to destroy the old one: copy gives up its lambda and gains
  // a duplicate of the one in moved, so the count stays 3 here and falls to 2 once moved is
  // cleared.
  copy = moved;
  EXPECT_EQ(copy(0), 4);
  moved = nullptr;
  EXPECT_EQ(life.use_count(), 2);
  copy = InlineFunction<int(int)>();
  EXPECT_EQ(life.use_count(), 1) << "every copy destroyed once";
}

}  // namespace

TEST(InlineFunction, SmallAndLargeCallablesKeepTheirStateThroughCopiesAndMoves) {
  CheckCallable<1>();
  CheckCallable<InlineFunction<void()>::kInlineBytes * 2>();
}

TEST(InlineFunction, EmptyOnesStayEmptyAndRefuseTheCall) {
  InlineFunction<void()> none;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == nullptr);
  EXPECT_THROW(none(), std::bad_function_call);
  std::function<void()> emptyStd;
  InlineFunction<void()> fromEmpty = emptyStd;
  EXPECT_FALSE(fromEmpty) << "an empty std::function converts to an empty one";
  void (*nullFn)() = nullptr;
  EXPECT_FALSE(InlineFunction<void()>(nullFn));

  std::string heard;
  std::function<void(const std::string&)> say = [&heard](const std::string& s) { heard += s; };
  InlineFunction<void(const std::string&)> wrapped = say;
  wrapped("hi");
  EXPECT_EQ(heard, "hi");
}
