/*
 * Applies the configured reachability to the engine at start and schedules its later changes on
 * the simulated clock.
 */
#include "sdk/network.h"

#include "engine/core/log.h"
#include "sdk/sim_clock.h"
#include "sdk/sim_config.h"

namespace sdk {

const char* SimNetwork::Name(eng::NetworkReachability r) {
  switch (r) {
    case eng::NetworkReachability::NotReachable:
      return "none";
    case eng::NetworkReachability::ViaCarrier:
      return "carrier";
    case eng::NetworkReachability::ViaLocalArea:
      return "local";
  }
  return "?";
}

void SimNetwork::Start() {
  eng::Engine& engine = eng::Engine::Current();
  const NetworkSim& net = SimConfig::Current().network;
  auto apply = [](eng::NetworkReachability r) {
    eng::Engine::Current().app().internetReachability = r;
    eng::Log::Info("Simulated network: {}", Name(r));
  };
  if (engine.app().internetReachability != net.reachability) apply(net.reachability);
  const double now = engine.time().unscaledTime;
  // Change times count on the engine's unscaled clock, not from this call, so the elapsed part is
  // taken off: a change at 30 with Start at 2 waits 28 seconds.
  for (const NetworkChange& c : net.changes)
    SimClock::Get().After(
        c.at - now, [apply, r = c.reachability] { apply(r); }, TimeBase::Real);
}

}  // namespace sdk
