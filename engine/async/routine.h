#pragma once
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/async/frame_pool.h"

namespace eng {

class Component;

namespace detail {

struct Strand;

// What a suspended routine or task waits for.
enum class WaitKind : uint8_t { None, Frames, GameTime, RealTime, Until, While, EndOfFrame, Join };

// Every engine coroutine promise knows the strand (the scheduled chain of frames) it runs on.
struct PromiseBase {
  Strand* strand = nullptr;
  void unhandled_exception() noexcept;
  // Frames come from the frame pool (frame_pool.h).
  static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { FramePool::Free(p, size); }
};

template <typename P>
concept EnginePromise = std::derived_from<P, PromiseBase>;

// Records the wait on the strand; the scheduler resumes `h` once it is over.
void Suspend(Strand* s, std::coroutine_handle<> h, WaitKind kind, double amount,
             const std::function<bool()>* pred);
// True when the strand was stopped while running: nothing more may start on it.
bool Stopping(const Strand* s) noexcept;

// Base of the engine's awaitables: always suspends, the scheduler decides when to resume. The
// awaitable lives in the awaiting frame for the whole wait, so the strand may point at its
// predicate.
class Wait {
 public:
  Wait(WaitKind kind, double amount, std::function<bool()> pred = {})
      : kind_(kind), amount_(amount), pred_(std::move(pred)) {}
  bool await_ready() const noexcept { return false; }
  template <EnginePromise P>
  void await_suspend(std::coroutine_handle<P> h) {
    Suspend(h.promise().strand, h, kind_, amount_, &pred_);
  }
  void await_resume() const noexcept {}

 private:
  WaitKind kind_;
  double amount_;
  std::function<bool()> pred_;
};

}  // namespace detail

// Resumes in the first Routines phase where game time (scaled) has reached start + seconds.
// Zero or negative seconds resume on the next frame.
struct WaitForSeconds : detail::Wait {
  explicit WaitForSeconds(double seconds) : Wait(detail::WaitKind::GameTime, seconds) {}
};
// As WaitForSeconds, on real (unscaled) time.
struct WaitForSecondsRealtime : detail::Wait {
  explicit WaitForSecondsRealtime(double seconds) : Wait(detail::WaitKind::RealTime, seconds) {}
};
struct NextFrame : detail::Wait {
  NextFrame() : Wait(detail::WaitKind::Frames, 1) {}
};
// Resumes n frames later (at least one).
struct WaitFrames : detail::Wait {
  explicit WaitFrames(int n) : Wait(detail::WaitKind::Frames, n) {}
};
// Resumes in the same frame's EndOfFrame phase (the next one when already there).
struct WaitForEndOfFrame : detail::Wait {
  WaitForEndOfFrame() : Wait(detail::WaitKind::EndOfFrame, 0) {}
};
// Checked once per Routines phase from the next frame on; resumes when the predicate holds.
// An empty predicate holds at once.
// With GCC 12, name the wait before awaiting it when the lambda captures anything that owns
// memory: `auto w = WaitUntil([p] {...}); co_await w;` — a temporary inside the co_await
// expression can be destroyed twice by that compiler.
struct WaitUntil : detail::Wait {
  explicit WaitUntil(std::function<bool()> pred)
      : Wait(detail::WaitKind::Until, 0, std::move(pred)) {}
};
// Resumes once the predicate stops holding.
struct WaitWhile : detail::Wait {
  explicit WaitWhile(std::function<bool()> pred)
      : Wait(detail::WaitKind::While, 0, std::move(pred)) {}
};

// Coroutine hosted by a component: `Routine Blink() { co_await WaitForSeconds(1); ... }`.
// Nothing runs until it is started (or awaited by another routine, which resumes when it ends).
class Routine {
 public:
  struct promise_type : detail::PromiseBase {
    std::coroutine_handle<> continuation;  // the awaiting routine, if nested
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it inside the awaiting one (same host, same lifetime).
  struct Awaiter;
  Awaiter operator co_await() &&;

  // Hands the frame over (to the scheduler).
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct Routine::Awaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.h_; }
  template <detail::EnginePromise P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
    detail::Strand* s = parent.promise().strand;
    if (detail::Stopping(s)) return std::noop_coroutine();
    child.h_.promise().strand = s;
    child.h_.promise().continuation = parent;
    return child.h_;
  }
  void await_resume() const noexcept {}
};
inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this)}; }

// Refers to a started routine; empty or stale handles are harmless.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
  bool IsRunning() const;
  void Stop() const;
  uint64_t id() const { return id_; }

 private:
  uint32_t slot_ = 0;
  uint64_t id_ = 0;
};

// Starts a routine on a host: its first part runs now, up to its first co_await. It ends unrun
// (frames destroyed, no further code) when the host is disabled or destroyed. An inactive host
// gets a warning and nothing starts. A throwing routine is logged and only that routine ends.
RoutineHandle StartRoutine(Component* host, Routine r);
void StopRoutine(const RoutineHandle& h);
void StopAllRoutines(Component* host);

struct Routines {
  static RoutineHandle Start(Component* host, Routine r) {
    return StartRoutine(host, std::move(r));
  }
  static void Stop(const RoutineHandle& h) { StopRoutine(h); }
  static void StopAll(Component* host) { StopAllRoutines(host); }
};

}  // namespace eng
