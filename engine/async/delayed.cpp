/*
 * Each call pairs a wait with a callback in one small coroutine and starts it on the host; the
 * variants differ only in the wait.
 */
#include "engine/async/delayed.h"

namespace eng {

namespace {
// Takes both by value so they live in the coroutine frame, where the scheduler may point at the
// predicate during the wait.
Routine After(detail::Wait wait, std::function<void()> fn) {
  co_await wait;
  if (fn) fn();
}
}  // namespace

RoutineHandle Delayed::Call(Component* host, float seconds, std::function<void()> fn) {
  return StartRoutine(host, After(WaitForSeconds(seconds), std::move(fn)));
}

RoutineHandle Delayed::CallRealtime(Component* host, float seconds, std::function<void()> fn) {
  return StartRoutine(host, After(WaitForSecondsRealtime(seconds), std::move(fn)));
}

RoutineHandle Delayed::CallAfterFrames(Component* host, int frames, std::function<void()> fn) {
  return StartRoutine(host, After(WaitFrames(frames), std::move(fn)));
}

RoutineHandle Delayed::CallWhen(Component* host, std::function<bool()> pred,
                                std::function<void()> fn) {
  return StartRoutine(host, After(WaitUntil(std::move(pred)), std::move(fn)));
}

}  // namespace eng
