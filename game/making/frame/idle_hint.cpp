/*
 * Shows and hides a step's hint hand and drives its idle countdown. Bind connects the timer's
 * trigger to the hand, and Play, Pause and Restart then steer both.
 */
#include "game/making/frame/idle_hint.h"

#include "engine/platform/prefs.h"
#include "game/making/frame/making_game.h"

namespace Making {

void IdleHint::Bind(const eng::Object* owner, eng::GameObject* hand, Games::CountdownTimer* timer) {
  if (hand) hand->SetActive(false);
  if (!timer) return;
  // The handler outlives this call, so it holds a reference and checks it, not the bare pointer.
  eng::Ref<eng::GameObject> handRef = hand;
  timer->OnTrigger.Connect(owner, [handRef] {
    if (eng::GameObject* h = handRef.get()) h->SetActive(true);
  });
}

void IdleHint::Play(eng::GameObject* hand, Games::CountdownTimer* timer) {
  if (IsTutorial()) {
    if (hand) hand->SetActive(true);
    // On a first play no countdown starts here, as the hand is already showing.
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

}  // namespace Making

namespace Making {

bool IsTutorial() { return eng::PlayerPrefs::GetInt(kIsTutorialKey, 0) == 0; }

void SetIsTutorial(bool value) { eng::PlayerPrefs::SetInt(kIsTutorialKey, value ? 1 : 0); }

}  // namespace Making
