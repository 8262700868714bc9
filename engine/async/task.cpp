/*
 * Coroutine tasks that start lazily and can await one another. Creating a task only wraps its
 * suspended frame in a shared TaskCore; RunTask hands that frame to a scheduler strand and runs
 * it, and awaiting a pending task starts it the same way. The core's status decides whether a
 * start is accepted, whether a callback runs now or is queued, and whether an awaiting coroutine
 * goes on, waits or is cancelled.
 */
#include "engine/async/task.h"

#include "engine/async/scheduler.h"

namespace eng {

using detail::Scheduler;
using detail::TaskCore;

Task Task::promise_type::get_return_object() {
  auto core = std::make_shared<TaskCore>();
  core->frame = std::coroutine_handle<promise_type>::from_promise(*this);
  return Task(std::move(core));
}

// An empty task counts as completed: there is nothing to wait for.
TaskStatus Task::status() const { return core_ ? core_->status : TaskStatus::Completed; }

void Task::OnCompleted(std::function<void()> fn) const {
  if (!fn) return;
  switch (status()) {
    case TaskStatus::Completed:
      Guarded("Task completion callback", fn);
      break;
    case TaskStatus::Pending:
    case TaskStatus::Running:
      core_->on_completed.push_back(std::move(fn));
      break;
    default:
      break;
  }
}

bool Task::Awaiter::await_ready() const noexcept {
  return !core || core->status == TaskStatus::Completed;
}

bool Task::Awaiter::Join(detail::Strand* s, std::coroutine_handle<> h) {
  if (detail::Stopping(s)) return true;
  // The awaited task may finish inside this call, so its status is read afresh below; if it did,
  // returning false resumes the awaiting coroutine at once.
  if (core->status == TaskStatus::Pending) RunTask(s->owner, Task(core), s->token);
  Scheduler& sch = Scheduler::Get();
  switch (core->status) {
    case TaskStatus::Completed:
      return false;
    case TaskStatus::Running:
      core->joiners.push_back({s->slot, s->id});
      sch.NoteWait(*s, h, detail::WaitKind::Join, 0, nullptr);
      return true;
    // Covers cancelled and faulted tasks, and one still Pending because RunTask found the
    // scheduler closing.
    default:
      sch.End(*s, TaskStatus::Canceled);
      return true;
  }
}

Task RunTask(Object* owner, Task t, CancellationToken token) {
  TaskCore* core = t.core_.get();
  if (!core) return t;
  if (core->status != TaskStatus::Pending) {
    Log::Warning("RunTask: the task has already been started");
    return t;
  }
  Scheduler& sch = Scheduler::Get();
  if (sch.closing()) return t;
  auto h = std::exchange(core->frame, {});
  detail::Strand& s = sch.Open(h, h.promise(), owner, false);
  s.token = std::move(token);
  s.task = t.core_;
  // Set before Run, so the task's body sees Running and a status set during the run is not
  // overwritten.
  core->status = TaskStatus::Running;
  sch.Run(s);
  return t;
}

detail::Wait Delay(int milliseconds, bool realtime) {
  return Delay(std::chrono::duration<double>(milliseconds / 1000.0), realtime);
}

detail::Wait Delay(std::chrono::duration<double> seconds, bool realtime) {
  return detail::Wait(realtime ? detail::WaitKind::RealTime : detail::WaitKind::GameTime,
                      seconds.count());
}

detail::Wait DelayFrame(int frames) { return detail::Wait(detail::WaitKind::Frames, frames); }

}  // namespace eng
