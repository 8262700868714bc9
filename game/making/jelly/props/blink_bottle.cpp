/*
 * Shows a glitter bottle, turns it to pour, runs its particles and fades it, one stage per method,
 * leaving the order to the caller. A missing picture, particle system or animator skips its own
 * effect.
 */
#include "game/making/jelly/props/blink_bottle.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/framework/extensions.h"

namespace Jelly {

void BlinkBottle::ShowUp() {
  if (ItemAnimator* a = _itemAnimator.get()) a->ShowUp();
  eng::SpriteRenderer* sr = _bottleSr.get();
  if (!sr) return;
  // A bottle reused from the pool may still be faded by FadeOut and turned by ChangeState, so both
  // are reset.
  Framework::SpriteRendererExtension::SetAlpha(sr, 1);
  Framework::TranformExtension::SetLocalEulerAngleZ(sr->transform(), kTiltAngle);
}

void BlinkBottle::ChangeState() {
  if (eng::SpriteRenderer* sr = _bottleSr.get())
    eng::DORotate(sr->transform(), {0, 0, kPourAngle}, kTurnDuration);
}

void BlinkBottle::PlayFx() {
  if (eng::ParticleSystem* fx = _blinkFx.get()) fx->Play();
}

void BlinkBottle::StopFx() {
  if (eng::ParticleSystem* fx = _blinkFx.get()) fx->Stop();
}

void BlinkBottle::FadeOut(int seconds) {
  if (eng::SpriteRenderer* sr = _bottleSr.get()) eng::DOFade(sr, 0, static_cast<float>(seconds));
}

void BlinkBottle::Hide() { DespawnSelf(); }

}  // namespace Jelly
