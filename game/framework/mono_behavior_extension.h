#pragma once
#include <functional>

#include "engine/async/routine.h"
#include "engine/core/game_object.h"

namespace Framework {

// The waits behind the delayed calls; each ends with the action when it is set.
struct CoroutineHelper {
  static eng::Routine CRDelayAction(float delay, std::function<void()> action);
  static eng::Routine CRDelayRealtimeAction(float delay, std::function<void()> action);
  static eng::Routine CRDelayFrameAction(int frameCount, std::function<void()> action);
  static eng::Routine CRDelayUntilAction(std::function<bool()> predicate,
                                         std::function<void()> action);
};

// Delayed calls run as routines on `self`: deactivating or destroying it ends them unrun.
struct MonoBehaviorExtension {
  // After `delay` seconds of game time (scaled).
  static eng::RoutineHandle InvokeDelay(eng::Component* self, float delay,
                                        std::function<void()> action);
  // After `delay` seconds of real time, whatever the time scale.
  static eng::RoutineHandle InvokeDelayRealtime(eng::Component* self, float delay,
                                                std::function<void()> action);
  // After `frameCount` frames; 0 or less runs the action inside this call.
  static eng::RoutineHandle InvokeDelayFrame(eng::Component* self, int frameCount,
                                             std::function<void()> action);
  // On the first frame on which the predicate holds.
  static eng::RoutineHandle InvokeDelayUntil(eng::Component* self, std::function<bool()> predicate,
                                             std::function<void()> action);
};

}  // namespace Framework
