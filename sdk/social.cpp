/*
 * Simulates the social SDK's start by posting the answer on SimClock; activations are merely
 * counted, and the hide callback is kept for RaiseHideGame to call.
 */
#include "sdk/social.h"

#include "engine/core/object.h"
#include "sdk/sim_clock.h"
#include "sdk/sim_config.h"

namespace sdk {

void SimSocial::Init(std::function<void()> onInitComplete,
                     std::function<void(bool isGameShown)> onHideGame) {
  recorder_.Record("Init");
  on_hide_ = std::move(onHideGame);
  // Copied, so a config change while the start is pending does not alter its answer.
  const SocialSim cfg = SimConfig::Current().social;
  SimClock::Get().After(
      cfg.latency,
      [this, cfg, onInitComplete = std::move(onInitComplete)] {
        initialized_ = cfg.initSucceeds;
        if (onInitComplete) onInitComplete();
      },
      TimeBase::Real, life());
}

void SimSocial::ActivateApp() {
  recorder_.Record("ActivateApp");
  ++activations_;
}

void SimSocial::RaiseHideGame(bool isGameShown) {
  if (on_hide_) eng::Guarded("social hide callback", [&] { on_hide_(isGameShown); });
}

}  // namespace sdk
