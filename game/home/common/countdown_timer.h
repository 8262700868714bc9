#pragma once
#include "engine/core/game_object.h"
#include "engine/core/signal.h"
#include "engine/tween/tween.h"

namespace Games {

// Restartable one-shot delay in unscaled time: OnTrigger fires once, `seconds` after the last
// StartCountdown, also while the time scale is 0.
class CountdownTimer : public eng::Component {
  ENG_COMPONENT(CountdownTimer, "Games.CountdownTimer")

 public:
  eng::Signal<> OnTrigger;

  void StartCountdown(float seconds);
  void StopCountdown();
  bool IsCounting() const { return _countdownTween.IsActive(); }

 public:
  // The pending call targets this component, so it dies with it and never reaches listeners
  // of a destroyed timer.
  void OnDestroy() override { StopCountdown(); }

 private:
  eng::Tween _countdownTween;
};

}  // namespace Games
