/*
 * Runs an action after a wait by starting a coroutine on a component. Each Invoke method moves its
 * arguments into the matching CR coroutine, passes that to StartRoutine and returns the handle.
 * The coroutines differ only in what they await, and all finish through Run.
 */
#include "game/framework/mono_behavior_extension.h"

namespace Framework {

namespace {
// Calling an empty std::function throws std::bad_function_call, so an unset action is skipped and
// the wait simply ends.
void Run(const std::function<void()>& action) {
  if (action) action();
}
}  // namespace

// The action is taken by value here and in the other waits, so the coroutine frame owns it. A
// reference parameter could dangle once the routine suspends and the caller returns.
eng::Routine CoroutineHelper::CRDelayAction(float delay, std::function<void()> action) {
  co_await eng::WaitForSeconds(delay);
  Run(action);
}

eng::Routine CoroutineHelper::CRDelayRealtimeAction(float delay, std::function<void()> action) {
  co_await eng::WaitForSecondsRealtime(delay);
  Run(action);
}

eng::Routine CoroutineHelper::CRDelayFrameAction(int frameCount, std::function<void()> action) {
  // With 0 or less nothing is awaited, so the action runs before the caller has received the
  // handle.
  if (frameCount > 0) co_await eng::WaitFrames(frameCount);
  Run(action);
}

eng::Routine CoroutineHelper::CRDelayUntilAction(std::function<bool()> predicate,
                                                 std::function<void()> action) {
  // The wait takes over the predicate, which is not used again afterwards.
  co_await eng::WaitUntil(std::move(predicate));
  Run(action);
}

eng::RoutineHandle MonoBehaviorExtension::InvokeDelay(eng::Component* self, float delay,
                                                      std::function<void()> action) {
  return eng::StartRoutine(self, CoroutineHelper::CRDelayAction(delay, std::move(action)));
}

eng::RoutineHandle MonoBehaviorExtension::InvokeDelayRealtime(eng::Component* self, float delay,
                                                              std::function<void()> action) {
  return eng::StartRoutine(self, CoroutineHelper::CRDelayRealtimeAction(delay, std::move(action)));
}

eng::RoutineHandle MonoBehaviorExtension::InvokeDelayFrame(eng::Component* self, int frameCount,
                                                           std::function<void()> action) {
  return eng::StartRoutine(self,
                           CoroutineHelper::CRDelayFrameAction(frameCount, std::move(action)));
}

eng::RoutineHandle MonoBehaviorExtension::InvokeDelayUntil(eng::Component* self,
                                                           std::function<bool()> predicate,
                                                           std::function<void()> action) {
  return eng::StartRoutine(
      self, CoroutineHelper::CRDelayUntilAction(std::move(predicate), std::move(action)));
}

}  // namespace Framework
