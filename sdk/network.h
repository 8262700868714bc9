#pragma once
#include "engine/core/engine.h"

namespace sdk {

// The device's network as the simulation config's "network" section plays it: the reachability
// at the start of the run, then each change at its moment of real run time, on the current
// engine's app state (where the game reads it every frame). Each change is logged.
class SimNetwork {
 public:
  // Applies the start value and schedules the changes; call once, when the run begins.
  static void Start();
  static const char* Name(eng::NetworkReachability r);  // "local", "carrier", "none"
};

}  // namespace sdk
