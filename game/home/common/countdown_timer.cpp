/*
 * Keeps at most one delayed call pending, so starting again replaces it and the full delay begins
 * anew.
 */
#include "game/home/common/countdown_timer.h"

namespace Games {

void CountdownTimer::StartCountdown(float seconds) {
  // Without this the earlier call would stay pending and fire as well.
  StopCountdown();
  _countdownTween = eng::Tweens::DelayedCall(
                        seconds,
                        [this] {
                          if (OnTrigger.listener_count() > 0) OnTrigger.Emit();
                        },
                        /*unscaled=*/true)
                        .SetTarget(this);
}

void CountdownTimer::StopCountdown() {
  _countdownTween.Kill();
  _countdownTween = {};
}

}  // namespace Games
