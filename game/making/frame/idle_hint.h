#pragma once
#include "engine/core/game_object.h"
#include "game/home/common/countdown_timer.h"

namespace Making {

// The idle hint of the gesture and tap steps: a hand shown at once on a first play ("IsTutorial"
// still 0), otherwise after 7 s without input. Works on the step's own hand and timer.
struct IdleHint {
  static constexpr float kIdleSeconds = 7;

  // Hand hidden; the timer's trigger shows it.
  static void Bind(const eng::Object* owner, eng::GameObject* hand, Games::CountdownTimer* timer);
  // The step's PlayTutorial.
  static void Play(eng::GameObject* hand, Games::CountdownTimer* timer);
  // A press: hand hidden, timer stopped.
  static void Pause(eng::GameObject* hand, Games::CountdownTimer* timer);
  // A release or a counted tap: the timer starts again.
  static void Restart(Games::CountdownTimer* timer);
};

}  // namespace Making
