/*
 * Connects routines and their handles to the scheduler: StartRoutine gives the coroutine a strand
 * and runs its first part, and handles find that strand again by slot and id.
 */
#include "engine/async/routine.h"

#include "engine/async/scheduler.h"

namespace eng {

using detail::Scheduler;

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A nested routine hands control back to the one awaiting it, unless the strand is ending.
  if (p.continuation && !detail::Stopping(p.strand)) return p.continuation;
  // Control returns to Scheduler::Run, which then finishes the strand.
  return std::noop_coroutine();
}

bool RoutineHandle::IsRunning() const {
  Scheduler* s = Scheduler::Find();
  detail::Strand* st = s ? s->Lookup({slot_, id_}) : nullptr;
  return st && !st->stopping;
}

void RoutineHandle::Stop() const {
  Scheduler* s = Scheduler::Find();
  if (detail::Strand* st = s ? s->Lookup({slot_, id_}) : nullptr) s->End(*st, TaskStatus::Canceled);
}

RoutineHandle StartRoutine(Component* host, Routine r) {
  if (!r) return {};
  if (!host) {
    Log::Warning("StartRoutine: no host, the routine was not started");
    return {};
  }
  if (!host->isActiveAndEnabled()) {
    Log::Warning("StartRoutine: '{}' ({}) is inactive, the routine was not started",
                 host->gameObject() ? host->gameObject()->name() : "?", host->TypeName());
    return {};
  }
  Scheduler& sch = Scheduler::Get();
  if (sch.closing()) return {};
  // From here the strand owns the frame; on the earlier returns `r` still destroys it.
  Routine::Handle h = r.Release();
  detail::Strand& s = sch.Open(h, h.promise(), host, true);
  // Taken before Run, because a routine that ends in its first part has its strand's id reset to
  // 0.
  RoutineHandle handle(s.slot, s.id);
  sch.Run(s);
  return handle;
}

void StopRoutine(const RoutineHandle& h) { h.Stop(); }

void StopAllRoutines(Component* host) {
  if (Scheduler* s = Scheduler::Find()) s->EndRoutinesOf(host);
}

}  // namespace eng
