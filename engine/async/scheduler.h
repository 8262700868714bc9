#pragma once
// Internal to the async module: the strands and the module that steps them.
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/core/engine.h"

namespace eng::detail {

struct StrandRef {
  uint32_t slot = 0;
  uint64_t id = 0;
};

// What a Task value shares with the strand running it.
struct TaskCore {
  TaskStatus status = TaskStatus::Pending;
  std::coroutine_handle<Task::promise_type> frame;  // owned until the task starts
  std::vector<std::function<void()>> on_completed;
  std::vector<StrandRef> joiners;  // tasks awaiting this one
  TaskCore() = default;
  TaskCore(const TaskCore&) = delete;
  TaskCore& operator=(const TaskCore&) = delete;
  ~TaskCore() {
    if (frame) frame.destroy();
  }
};

// One scheduled chain of coroutine frames: a started routine (with the routines it awaits) or a
// running task. Slots are pooled; `id` is unique for the process and 0 while the slot is free.
class Scheduler;

struct Strand {
  uint64_t id = 0;
  uint32_t slot = 0;
  Scheduler* scheduler = nullptr;
  std::coroutine_handle<> root;  // owned; destroying it destroys the nested frames
  std::coroutine_handle<> leaf;  // the frame to resume
  Object* owner = nullptr;       // routine host or task owner (identity only)
  Component* owner_component = nullptr;
  bool routine = false;
  CancellationToken token;
  std::shared_ptr<TaskCore> task;

  WaitKind wait = WaitKind::None;
  bool wait_in_end_of_frame = false;  // the wait began during the EndOfFrame pass
  int64_t wait_frame = 0;             // frame count when the wait began
  int64_t resume_frame = 0;
  double resume_at = 0;
  const std::function<bool()>* pred = nullptr;

  bool executing = false;  // its code is on the stack: ending waits until it suspends
  bool stopping = false;
  bool failed = false;
  TaskStatus stop_status = TaskStatus::Canceled;
};

class Scheduler : public Module {
 public:
  Scheduler();
  ~Scheduler() override;
  // The current engine's scheduler, created on first use.
  static Scheduler& Get();
  // The current engine's scheduler if it exists (handles may outlive their engine).
  static Scheduler* Find();

  bool closing() const { return closing_; }
  Strand* Lookup(StrandRef r);
  Strand& Open(std::coroutine_handle<> root, PromiseBase& promise, Object* owner, bool routine);
  // Resumes the strand; then ends it if it finished, failed, was stopped or cancelled.
  void Run(Strand& s);
  // Ends the strand now, or as soon as its running code suspends.
  void End(Strand& s, TaskStatus why);
  void EndRoutinesOf(const Object* host);
  void NoteWait(Strand& s, std::coroutine_handle<> h, WaitKind kind, double amount,
                const std::function<bool()>* pred);

  void OnPhase(Phase p) override;
  void OnComponentDisabled(Component* c) override;
  void OnObjectDestroyed(Object* o) override;

 private:
  void Pass(bool endOfFrame);
  bool Due(const Strand& s, bool endOfFrame) const;
  bool Holds(Strand& s, bool want);
  void ClearWait(Strand& s);
  static bool OwnerLeaving(const Strand& s);
  void Finish(Strand& s, TaskStatus why);
  void Settle(TaskCore& core);
  void Compact();

  Engine& engine_;
  std::deque<Strand> pool_;      // stable addresses
  std::vector<Strand*> active_;  // start order; ended entries are dropped between passes
  std::vector<Strand*> free_;
  int end_of_frame_waits_ = 0;  // lets frames without such waits skip the second pass
  bool in_end_of_frame_ = false;
  int pass_depth_ = 0;
  bool closing_ = false;
};

}  // namespace eng::detail
