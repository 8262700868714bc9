#pragma once
#include <chrono>
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/routine.h"

namespace eng {

class Object;

// Cancellation flag shared by a source and the tokens it hands out.
class CancellationToken {
 public:
  CancellationToken() = default;  // never cancelled
  bool IsCancellationRequested() const { return state_ && *state_; }
  bool CanBeCanceled() const { return state_ != nullptr; }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<const bool> s) : state_(std::move(s)) {}
  std::shared_ptr<const bool> state_;
};

class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<bool>(false)) {}
  void Cancel() { *state_ = true; }
  bool IsCancellationRequested() const { return *state_; }
  CancellationToken Token() const { return CancellationToken(state_); }

 private:
  std::shared_ptr<bool> state_;
};

enum class TaskStatus { Pending, Running, Completed, Canceled, Faulted };

namespace detail {
struct TaskCore;
}

// Awaitable task: `Task Load() { co_await Delay(500); co_await other; }`. Nothing runs until
// RunTask starts it (or another task awaits it). Copies refer to the same task.
class Task {
 public:
  struct promise_type : detail::PromiseBase {
    Task get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
  };

  Task() = default;
  TaskStatus status() const;
  // Ran to its end (not cancelled, not failed).
  bool IsCompleted() const { return status() == TaskStatus::Completed; }
  bool IsCanceled() const { return status() == TaskStatus::Canceled; }
  bool IsFaulted() const { return status() == TaskStatus::Faulted; }
  // Runs once the task has run to its end (at once if it already has); never on cancel or fault.
  void OnCompleted(std::function<void()> fn) const;

  // Awaiting starts a pending task (bound to the awaiting task's owner and token) and resumes when
  // it completes; if it is cancelled or fails instead, the awaiting task is cancelled too.
  struct Awaiter {
    std::shared_ptr<detail::TaskCore> core;
    bool await_ready() const noexcept;
    template <detail::EnginePromise P>
    bool await_suspend(std::coroutine_handle<P> h) {
      return Join(h.promise().strand, h);
    }
    void await_resume() const noexcept {}

   private:
    bool Join(detail::Strand* s, std::coroutine_handle<> h);
  };
  Awaiter operator co_await() const { return Awaiter{core_}; }

 private:
  friend Task RunTask(Object* owner, Task t, CancellationToken token);
  explicit Task(std::shared_ptr<detail::TaskCore> c) : core_(std::move(c)) {}
  std::shared_ptr<detail::TaskCore> core_;
};

// Starts a task now (its first part runs up to its first co_await). A task bound to an owner is
// cancelled when the owner is destroyed; a cancelled token ends it at its next suspension.
// Returns the task itself, now running.
Task RunTask(Object* owner, Task t, CancellationToken token = {});
inline Task RunTask(Task t, CancellationToken token = {}) {
  return RunTask(nullptr, std::move(t), std::move(token));
}

// Game-time delay (real time when `realtime`); zero or less resumes on the next frame.
detail::Wait Delay(int milliseconds, bool realtime = false);
detail::Wait Delay(std::chrono::duration<double> seconds, bool realtime = false);
// A bare floating number is ambiguous (seconds or milliseconds): pass a duration instead.
template <std::floating_point F>
detail::Wait Delay(F, bool = false) = delete;
// Resumes n frames later (at least one).
detail::Wait DelayFrame(int frames = 1);

}  // namespace eng
