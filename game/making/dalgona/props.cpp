/*
 * Moves the kitchen props by coroutine and tween, so the steps give an order and go on without
 * waiting. The stove switches flame objects in two timed stages. The bottle and the chopstick each
 * swap between a picture that moves and one that works, and report back through a callback. A new
 * order first stops the motion still running on that prop, which keeps a late stage from undoing
 * it. The frame animation runs on its own from being enabled until disabled.
 */
#include "game/making/dalgona/props.h"

#include <cmath>

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/framework/extensions.h"

// ---- the stove ----

void StoveMachineController::Show(bool half, bool full, bool on) {
  if (_goHeatHalf) _goHeatHalf->SetActive(half);
  if (_goHeatFull) _goHeatFull->SetActive(full);
  if (_goStatusOn) _goStatusOn->SetActive(on);
  if (_goStatusOff) _goStatusOff->SetActive(!on);
}

void StoveMachineController::Awake() { Show(false, false, false); }

void StoveMachineController::StopRoutines() {
  // Both handles are stopped, whichever order comes in. Otherwise a TurnOff given 0.2 s after a
  // TurnOn would be followed by the full flame lighting up in the middle of the cooling.
  eng::StopRoutine(_turnOn);
  eng::StopRoutine(_turnOff);
}

void StoveMachineController::TurnOn() {
  // _isOn changes when the order is given, not when the flame is full, so a repeated order returns
  // here and doesn't restart the half-second stage.
  if (_isOn) return;
  _isOn = true;
  StopRoutines();
  _turnOn = eng::StartRoutine(this, TurnOnRoutine());
}

void StoveMachineController::TurnOff() {
  if (!_isOn) return;
  _isOn = false;
  StopRoutines();
  _turnOff = eng::StartRoutine(this, TurnOffRoutine());
}

eng::Routine StoveMachineController::TurnOnRoutine() {
  Show(true, false, true);
  co_await eng::WaitForSeconds(kStageSeconds);
  if (_goHeatFull) _goHeatFull->SetActive(true);
}

eng::Routine StoveMachineController::TurnOffRoutine() {
  // The status lamp goes off at once while the small flame lingers, so the stove looks off and
  // still hot.
  Show(true, false, false);
  co_await eng::WaitForSeconds(kStageSeconds);
  if (_goHeatHalf) _goHeatHalf->SetActive(false);
}

// ---- the sugar bottle ----

void BottleController::Turn(eng::Transform* reference, std::function<void()> done) {
  eng::Transform* bottle = _tfBottleStand.get();
  // With nothing to turn, the callback runs at once, so a caller waiting for it isn't left
  // hanging.
  if (!bottle || !reference) {
    if (done) done();
    return;
  }
  // Killing the turn drops its completion callback with it; this is how Stand cancels a pending
  // Pour.
  eng::Tweens::Kill(bottle);
  const float from = bottle->eulerAngles().z;
  const float to = reference->eulerAngles().z;
  // Adding 540 keeps the fmod argument positive for angles between 0 and 360, and the result lies
  // in -180 to 180. From 350 to 10: -340 + 540 = 200, minus 180 gives 20, so the bottle turns 20
  // degrees in 0.2 s and not 340 the other way.
  float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;  // the shortest way
  eng::DORotate(bottle, {0, 0, from + delta}, std::abs(delta) / kDegreesPerSecond,
                eng::RotateMode::FastBeyond360)
      .OnComplete([done = std::move(done)] {
        if (done) done();
      });
}

void BottleController::Stand(std::function<void()> callback) {
  if (_tfBottleStand) _tfBottleStand->gameObject()->SetActive(true);
  if (_goBottlePour) _goBottlePour->SetActive(false);
  if (_goPourEffect) _goPourEffect->SetActive(false);
  Turn(_tfRotateStand.get(), std::move(callback));
}

void BottleController::Pour(std::function<void()> callback) {
  // The upright picture is shown first because it is the one that Turn rotates; the poured picture
  // replaces it only in the callback.
  if (_tfBottleStand) _tfBottleStand->gameObject()->SetActive(true);
  if (_goBottlePour) _goBottlePour->SetActive(false);
  if (_goPourEffect) _goPourEffect->SetActive(false);
  eng::Ref<BottleController> self = this;
  Turn(_tfRotatePour.get(), [self, callback = std::move(callback)] {
    BottleController* b = self.get();
    if (!b) return;
    if (b->_tfBottleStand) b->_tfBottleStand->gameObject()->SetActive(false);
    if (b->_goBottlePour) b->_goBottlePour->SetActive(true);
    if (b->_goPourEffect) b->_goPourEffect->SetActive(true);
    if (callback) callback();
  });
}

// ---- the chopstick ----

void StirController::Awake() {
  if (_srFlyIn) {
    _srFlyIn->gameObject()->SetActive(false);
    // Starts transparent so that the fade to 1 in Appear has something to fade from.
    Framework::SpriteRendererExtension::SetAlpha(_srFlyIn.get(), 0);
  }
  if (_srStir) _srStir->gameObject()->SetActive(false);
}

void StirController::Appear(std::function<void()> callback) {
  eng::SpriteRenderer* fly = _srFlyIn.get();
  if (!fly) {
    if (callback) callback();
    return;
  }
  eng::Transform* t = fly->transform();
  eng::Tweens::Kill(t);
  eng::Tweens::Kill(fly);
  fly->gameObject()->SetActive(true);
  eng::Ref<StirController> self = this;
  // Fades in where it is for 0.3 s, then flies to its parent's origin in 0.7 s, so the callback
  // comes after one second.
  eng::Tweens::Sequence()
      .Append(eng::DOFade(fly, 1, kFadeInSeconds))
      .Append(eng::DOLocalMove(t, {}, kFlySeconds))
      .AppendCallback([self, callback = std::move(callback)] {
        if (StirController* s = self.get()) {
          if (s->_srFlyIn) s->_srFlyIn->gameObject()->SetActive(false);
          if (s->_srStir) s->_srStir->gameObject()->SetActive(true);
        }
        // Runs even when the controller has been destroyed, so the caller's callback has to check
        // its own objects.
        if (callback) callback();
      })
      .SetTarget(t);
}

void StirController::Disappear() {
  eng::SpriteRenderer* fly = _srFlyIn.get();
  // The reverse swap of Appear: the standing picture goes and the flying one takes its place to
  // leave.
  if (_srStir) _srStir->gameObject()->SetActive(false);
  if (!fly) {
    gameObject()->SetActive(false);
    return;
  }
  eng::Transform* t = fly->transform();
  eng::Tweens::Kill(t);
  fly->gameObject()->SetActive(true);
  eng::Ref<StirController> self = this;
  eng::Tweens::Sequence()
      .Append(eng::DOLocalMoveY(t, kOutY, kOutSeconds))
      .Append(eng::DOFade(fly, 0, kFadeOutSeconds))
      .AppendCallback([self] {
        // The whole object is switched off only after the rise and the fade, 0.7 s in total.
        if (StirController* s = self.get()) s->gameObject()->SetActive(false);
      })
      .SetTarget(t);
}

// ---- the frame animation ----

void SpriteSwap::OnEnable() {
  eng::StopRoutine(_loop);
  _loop = eng::StartRoutine(this, Loop());
}

void SpriteSwap::OnDisable() { eng::StopRoutine(_loop); }

eng::Routine SpriteSwap::Loop() {
  while (!_listSprite.empty()) {
    // Checked before use, since the increment below leaves _count equal to the size after the last
    // frame. With three frames it runs 1, 2, 3 and then wraps to 0. An empty list ends the loop.
    if (_count >= static_cast<int>(_listSprite.size())) _count = 0;
    if (_srImage) _srImage->set_sprite(_listSprite[static_cast<size_t>(_count)]);
    ++_count;
    co_await eng::WaitForSeconds(_interval);
  }
}
