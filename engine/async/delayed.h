#pragma once
#include <functional>

#include "engine/async/routine.h"

namespace eng {

// One-shot calls later on, run as routines of the host: they never run once the host has been
// disabled or destroyed. A throwing call is logged.
struct Delayed {
  // After `seconds` of game time (zero or less: next frame).
  static RoutineHandle Call(Component* host, float seconds, std::function<void()> fn);
  // After `seconds` of real time, whatever the time scale.
  static RoutineHandle CallRealtime(Component* host, float seconds, std::function<void()> fn);
  // n frames later (at least one).
  static RoutineHandle CallAfterFrames(Component* host, int frames, std::function<void()> fn);
  // In the first Routines phase, from the next frame on, where `pred` holds.
  static RoutineHandle CallWhen(Component* host, std::function<bool()> pred,
                                std::function<void()> fn);
};

}  // namespace eng
