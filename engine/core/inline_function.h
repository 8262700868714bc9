/*
 * Hides a callable's type behind a table of four functions: the constructor picks inline or heap
 * storage at compile time, and calls, copies, moves and destruction then go through ops_ without
 * knowing the type. buf_ holds either the callable itself or a D* to it on the heap. ops_ is null
 * exactly when nothing is stored, so buf_ may be read only while ops_ is set.
 */
#pragma once
// A copyable callable like std::function that keeps callables of up to kInlineBytes (a lambda
// holding a Ref and a few values) inside itself instead of on the heap. Used where callables are
// made every frame (tweens restarted under a finger, their callbacks).
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

template <typename Sig>
class InlineFunction;

template <typename R, typename... A>
class InlineFunction<R(A...)> {
 public:
  static constexpr size_t kInlineBytes = 48;

  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}  // NOLINT
  template <typename F, typename D = std::decay_t<F>>
  requires(!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, A...>)
      InlineFunction(F&& f) {  // NOLINT
    if constexpr (std::is_constructible_v<bool, const D&>)
      if (!static_cast<bool>(f)) return;  // an empty std::function or null pointer stays empty
    if constexpr (kInline<D>) {
      ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
    } else {
      *reinterpret_cast<D**>(buf_) = new D(std::forward<F>(f));
    }
    ops_ = &kOps<D>;
  }
  InlineFunction(const InlineFunction& o) {
    if (o.ops_) o.ops_->copy(o.buf_, buf_);
    ops_ = o.ops_;
  }
  InlineFunction(InlineFunction&& o) noexcept {
    if (o.ops_) o.ops_->move(o.buf_, buf_);
    // The move has already destroyed o's callable, so o must become empty, or its destructor would
    // destroy it a second time.
    ops_ = std::exchange(o.ops_, nullptr);
  }
  InlineFunction& operator=(const InlineFunction& o) {
    if (this != &o) {
      // The copy is made before this object is touched: if copying the callable throws, the old
      // one is still in place, and the move that follows cannot throw.
      InlineFunction copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  InlineFunction& operator=(InlineFunction&& o) noexcept {
    if (this != &o) {
      // The old callable has to go first, since move fills buf_ without looking at what is there.
      Reset();
      if (o.ops_) o.ops_->move(o.buf_, buf_);
      ops_ = std::exchange(o.ops_, nullptr);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  ~InlineFunction() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }
  bool operator==(std::nullptr_t) const noexcept { return ops_ == nullptr; }

  // Const as in std::function, yet the stored callable is called as non-const, so a mutable lambda
  // can change its own state through a const wrapper.
  R operator()(A... a) const {
    if (!ops_) throw std::bad_function_call();
    return ops_->call(const_cast<unsigned char*>(buf_), std::forward<A>(a)...);
  }

 private:
  struct Ops {
    R (*call)(void*, A&&...);
    void (*copy)(const void* from, void* to);
    void (*move)(void* from, void* to);  // leaves `from` destroyed
    void (*destroy)(void*);
  };
  // A 48-byte callable stays inline, a 56-byte one goes to the heap. One whose move may throw goes
  // there too, whatever its size: moving the wrapper is noexcept, and for a heap callable it only
  // hands over the pointer.
  template <typename D>
  static constexpr bool kInline =
      sizeof(D) <= kInlineBytes &&
      alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;
  template <typename D>
  static D* Get(void* b) {
    if constexpr (kInline<D>)
      return std::launder(reinterpret_cast<D*>(b));
    else
      return *reinterpret_cast<D**>(b);
  }
  template <typename D>
  static constexpr Ops kOps{
      [](void* b, A&&... a) -> R { return std::invoke(*Get<D>(b), std::forward<A>(a)...); },
      [](const void* from, void* to) {
        const D& f = *Get<D>(const_cast<void*>(from));
        if constexpr (kInline<D>)
          ::new (to) D(f);
        else
          *reinterpret_cast<D**>(to) = new D(f);
      },
      [](void* from, void* to) {
        if constexpr (kInline<D>) {
          D* f = Get<D>(from);
          ::new (to) D(std::move(*f));
          f->~D();
        } else {
          *reinterpret_cast<D**>(to) = *reinterpret_cast<D**>(from);
        }
      },
      [](void* b) {
        if constexpr (kInline<D>)
          Get<D>(b)->~D();
        else
          delete Get<D>(b);
      }};

  // ops_ is cleared before destroy runs, so a callable whose destructor reaches back to this
  // wrapper finds it empty.
  void Reset() noexcept {
    if (ops_) std::exchange(ops_, nullptr)->destroy(buf_);
  }

  alignas(std::max_align_t) unsigned char buf_[kInlineBytes];
  const Ops* ops_ = nullptr;
};

}  // namespace eng
