/*
 * Shows a hand as a hint once the player has been idle: Bind hides it and ties it to the timer,
 * and Play starts the wait or, in the tutorial, shows the hand at once.
 */
#include "game/making/jelly/idle_hint.h"

#include "game/making/jelly/jelly_controller.h"

namespace Jelly {

void IdleHint::Bind(const eng::Object* owner, eng::GameObject* hand, Games::CountdownTimer* timer) {
  if (hand) hand->SetActive(false);
  if (!timer) return;
  // Held as a Ref, so a trigger after the hand is gone does nothing.
  eng::Ref<eng::GameObject> handRef = hand;
  timer->OnTrigger.Connect(owner, [handRef] {
    if (eng::GameObject* h = handRef.get()) h->SetActive(true);
  });
}

void IdleHint::Play(eng::GameObject* hand, Games::CountdownTimer* timer) {
  if (JellyController::IsTutorial()) {
    if (hand) hand->SetActive(true);
    return;
  }
  Restart(timer);
}

void IdleHint::Pause(eng::GameObject* hand, Games::CountdownTimer* timer) {
  if (hand) hand->SetActive(false);
  if (timer) timer->StopCountdown();
}

void IdleHint::Restart(Games::CountdownTimer* timer) {
  if (timer) timer->StartCountdown(kIdleSeconds);
}

}  // namespace Jelly
