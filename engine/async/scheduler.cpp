/*
 * Steps the engine's coroutines, each started routine or running task being a strand from a pool.
 * An await reaches NoteWait, which records on the strand what it waits for; the Routines and
 * EndOfFrame phases call Pass, which resumes through Run the strands whose wait is over. Ending a
 * strand goes through Finish, which clears it, destroys its frames and lets Settle inform those
 * waiting on its task. Ended strands stay in `active_` with id 0 until the outermost Pass compacts
 * the list.
 */
#include "engine/async/scheduler.h"

#include <algorithm>
#include <atomic>

namespace eng::detail {

namespace {
std::atomic<uint64_t> g_next_id{1};

// Frame steps are floats summed into a double clock, so whole-frame waits can fall short by a
// hair; a microsecond of slack keeps them on the frame they name.
constexpr double kTimeSlack = 1e-6;

std::string Describe(const Strand* s) {
  if (!s || !s->routine) return "Task";
  // StartRoutine passes a Component as owner, so the downcast is valid for routines; other strands
  // have returned above.
  auto* c = static_cast<Component*>(s->owner);
  return fmt::format("Routine on '{}' ({})", c->gameObject() ? c->gameObject()->name() : "?",
                     c->TypeName());
}

template <typename F>
bool Barrier(const Strand* s, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Log::Error("{}: {}", Describe(s), e.what());
  } catch (...) {
    Log::Error("{}: unknown error", Describe(s));
  }
  return false;
}
}  // namespace

// The bare throw rethrows the exception being handled so that Barrier can log it. The flag makes
// Run or Holds finish the strand as Faulted.
void PromiseBase::unhandled_exception() noexcept {
  Barrier(strand, [] { throw; });
  if (strand) strand->failed = true;
}

void Suspend(Strand* s, std::coroutine_handle<> h, WaitKind kind, double amount,
             const std::function<bool()>* pred) {
  s->scheduler->NoteWait(*s, h, kind, amount, pred);
}

bool Stopping(const Strand* s) noexcept { return !s || s->stopping || s->failed; }

Scheduler::Scheduler() : engine_(Engine::Current()) {}

Scheduler::~Scheduler() {
  // Set first, so Settle runs no callbacks and StartRoutine refuses new routines while frames are
  // destroyed.
  closing_ = true;
  for (Strand* s : active_)
    if (s->id) Finish(*s, TaskStatus::Canceled);
}

Scheduler& Scheduler::Get() { return Engine::Current().GetModule<Scheduler>(); }

Scheduler* Scheduler::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<Scheduler>() : nullptr;
}

// The id tells a reused slot from the original: if slot 3 now holds id 9, a reference {3, 5} finds
// nothing.
Strand* Scheduler::Lookup(StrandRef r) {
  if (!r.id || r.slot >= pool_.size()) return nullptr;
  Strand& s = pool_[r.slot];
  return s.id == r.id ? &s : nullptr;
}

Strand& Scheduler::Open(std::coroutine_handle<> root, PromiseBase& promise, Object* owner,
                        bool routine) {
  Strand* s;
  if (!free_.empty()) {
    s = free_.back();
    free_.pop_back();
  } else {
    // Growing a deque at the end leaves its elements in place, so Strand pointers held elsewhere
    // stay valid.
    s = &pool_.emplace_back();
    s->slot = static_cast<uint32_t>(pool_.size() - 1);
    s->scheduler = this;
  }
  s->id = g_next_id++;
  s->root = s->leaf = root;
  s->owner = owner;
  s->owner_component = dynamic_cast<Component*>(owner);
  s->routine = routine;
  promise.strand = s;
  active_.push_back(s);
  return *s;
}

void Scheduler::ClearWait(Strand& s) {
  if (s.wait == WaitKind::EndOfFrame) --end_of_frame_waits_;
  s.wait = WaitKind::None;
  s.pred = nullptr;
}

void Scheduler::Run(Strand& s) {
  ClearWait(s);
  s.executing = true;
  s.leaf.resume();
  s.executing = false;
  // Failure is tested before done(): when a nested routine throws, its parent is not resumed, so
  // the root is still suspended and would look merely waiting.
  if (s.failed) {
    Finish(s, TaskStatus::Faulted);
  } else if (s.stopping) {
    Finish(s, s.stop_status);
  } else if (s.root.done()) {
    Finish(s, TaskStatus::Completed);
  } else if (s.token.IsCancellationRequested()) {
    Finish(s, TaskStatus::Canceled);
  }
}

void Scheduler::End(Strand& s, TaskStatus why) {
  if (!s.id || s.stopping) return;
  // A frame must not be destroyed while its code is on the stack, so the request is only recorded;
  // Run or Holds finishes the strand once that code returns. A second End does not change the
  // recorded status.
  if (s.executing) {
    s.stopping = true;
    s.stop_status = why;
    return;
  }
  Finish(s, why);
}

void Scheduler::EndRoutinesOf(const Object* host) {
  // Index loop: ending a strand can run destructors that start others.
  for (size_t i = 0; i < active_.size(); ++i) {
    Strand* s = active_[i];
    if (s->id && s->routine && s->owner == host) End(*s, TaskStatus::Canceled);
  }
}

void Scheduler::Finish(Strand& s, TaskStatus why) {
  std::coroutine_handle<> root = std::exchange(s.root, {});
  std::shared_ptr<TaskCore> task = std::move(s.task);
  s.id = 0;
  s.leaf = {};
  s.owner = nullptr;
  s.owner_component = nullptr;
  s.token = {};
  ClearWait(s);
  s.executing = s.stopping = s.failed = false;
  // Frame destructors may run user code; the slot is already free of it.
  if (root) root.destroy();
  if (!task) return;
  task->status = why;
  Settle(*task);
}

void Scheduler::Settle(TaskCore& core) {
  // Moved out first, so callbacks that add to the core's lists do not disturb these loops.
  auto callbacks = std::move(core.on_completed);
  auto joiners = std::move(core.joiners);
  if (closing_) return;
  bool completed = core.status == TaskStatus::Completed;
  if (completed)
    for (auto& fn : callbacks) Guarded("Task completion callback", fn);
  // Joiners resume at once if the task completed; if it faulted or was cancelled, they are
  // cancelled. Each is looked up afresh, since running an earlier one may have ended it.
  for (StrandRef r : joiners) {
    Strand* j = Lookup(r);
    if (!j || j->wait != WaitKind::Join) continue;
    if (completed && !j->token.IsCancellationRequested() && !OwnerLeaving(*j)) {
      Run(*j);
    } else {
      End(*j, TaskStatus::Canceled);
    }
  }
}

void Scheduler::NoteWait(Strand& s, std::coroutine_handle<> h, WaitKind kind, double amount,
                         const std::function<bool()>* pred) {
  const TimeState& t = engine_.time();
  s.leaf = h;
  s.wait = kind;
  s.wait_frame = t.frameCount;
  s.wait_in_end_of_frame = in_end_of_frame_;
  if (kind == WaitKind::EndOfFrame) ++end_of_frame_waits_;
  switch (kind) {
    case WaitKind::Frames:
      // From frame 10, an amount of 3 resumes in frame 13, and 0 or less in frame 11.
      s.resume_frame = t.frameCount + std::max<int64_t>(1, static_cast<int64_t>(amount));
      break;
    case WaitKind::GameTime:
      s.resume_at = t.time + amount;
      break;
    case WaitKind::RealTime:
      s.resume_at = t.unscaledTime + amount;
      break;
    case WaitKind::Until:
    case WaitKind::While:
      // Points into the awaiting frame. An empty predicate is stored as null, which Holds counts
      // as satisfied.
      s.pred = (pred && *pred) ? pred : nullptr;
      break;
    default:
      break;
  }
}

bool Scheduler::Holds(Strand& s, bool want) {
  if (!s.pred) return true;
  bool result = false;
  // Marks the strand as executing so that a predicate that stops its own routine does not destroy
  // the frame holding it.
  s.executing = true;
  if (!Barrier(&s, [&] { result = (*s.pred)() == want; })) s.failed = true;
  s.executing = false;
  if (s.failed || s.stopping) {
    Finish(s, s.failed ? TaskStatus::Faulted : s.stop_status);
    // The strand is already finished, so false keeps Pass from running it.
    return false;
  }
  return result;
}

// Whether the wait may be over; predicates are left to Holds.
bool Scheduler::Due(const Strand& s, bool endOfFrame) const {
  const TimeState& t = engine_.time();
  // A wait begun in frame 10 before this pass ends in frame 10; one begun during the pass ends in
  // frame 11.
  if (endOfFrame)
    return s.wait == WaitKind::EndOfFrame &&
           (s.wait_frame < t.frameCount || !s.wait_in_end_of_frame);
  // Nothing resumes in the frame its wait began.
  if (s.wait_frame >= t.frameCount) return false;
  switch (s.wait) {
    case WaitKind::Frames:
      return t.frameCount >= s.resume_frame;
    case WaitKind::GameTime:
      return t.time + kTimeSlack >= s.resume_at;
    case WaitKind::RealTime:
      return t.unscaledTime + kTimeSlack >= s.resume_at;
    case WaitKind::Until:
    case WaitKind::While:
      return true;
    // Join waits are never due here; Settle resumes them.
    default:
      return false;
  }
}

// Destroyed at the end of this frame: like its per-frame hooks, its strands no longer run.
bool Scheduler::OwnerLeaving(const Strand& s) {
  if (!s.owner) return false;
  if (s.owner->IsDestroyPending()) return true;
  GameObject* go = s.owner_component ? s.owner_component->gameObject() : nullptr;
  return go && go->IsDestroyPending();
}

void Scheduler::Pass(bool endOfFrame) {
  if (endOfFrame && end_of_frame_waits_ == 0) return;
  ++pass_depth_;
  in_end_of_frame_ = endOfFrame;
  // Strands started during the pass are appended and are not due before the next frame.
  for (size_t i = 0; i < active_.size(); ++i) {
    Strand* s = active_[i];
    if (!s->id || s->executing || (endOfFrame && s->wait != WaitKind::EndOfFrame)) continue;
    // Checked before Due, so cancelling ends a strand without waiting out its delay.
    if (s->token.IsCancellationRequested()) {
      Finish(*s, TaskStatus::Canceled);
      continue;
    }
    if (!Due(*s, endOfFrame) || OwnerLeaving(*s)) continue;
    if (s->wait == WaitKind::Until && !Holds(*s, true)) continue;
    if (s->wait == WaitKind::While && !Holds(*s, false)) continue;
    Run(*s);
  }
  in_end_of_frame_ = false;
  // Only the outermost pass compacts, because removing entries would shift the indexes an outer
  // pass is still using.
  if (--pass_depth_ == 0) Compact();
}

// Keeps start order: [A, ended B, C] becomes [A, C], and B goes to `free_` for Open to reuse.
void Scheduler::Compact() {
  size_t w = 0;
  for (Strand* s : active_) {
    if (s->id) {
      active_[w++] = s;
    } else {
      free_.push_back(s);
    }
  }
  active_.resize(w);
}

void Scheduler::OnPhase(Phase p) {
  if (p == Phase::Routines) Pass(false);
  if (p == Phase::EndOfFrame) Pass(true);
}

void Scheduler::OnComponentDisabled(Component* c) { EndRoutinesOf(c); }

// Unlike disabling a component, which ends only routines, this also ends tasks owned by the
// object.
void Scheduler::OnObjectDestroyed(Object* o) {
  for (size_t i = 0; i < active_.size(); ++i) {
    Strand* s = active_[i];
    if (s->id && s->owner == o) End(*s, TaskStatus::Canceled);
  }
}

}  // namespace eng::detail
