/*
 * Turns the wing on each update while IsPlaying is set and runs the wind particles beside it.
 * StartRotate and StopRotate switch both, and Hide ends the show.
 */
#include "game/making/jelly/props/fan.h"

#include "engine/async/delayed.h"
#include "engine/core/log.h"
#include "engine/tween/tween_ui.h"
#include "game/framework/extensions.h"

namespace Jelly {

void Fan::Update() {
  if (!IsPlaying) return;
  // The step is not scaled by elapsed time, so speed follows the frame rate: at 40 degrees a full
  // turn takes 9 frames.
  if (eng::Transform* wing = _wingTf.get())
    Framework::TranformExtension::AddLocalEulerAngleZ(wing, kWingStep);
}

void Fan::StartRotate() {
  IsPlaying = true;
  eng::Log::Error("===dev log call play fx");
  if (eng::ParticleSystem* fx = _fx.get()) {
    // Hide deactivates the particle object, so it is activated again before playing.
    fx->gameObject()->SetActive(true);
    fx->Play();
  }
}

void Fan::StopRotate() {
  IsPlaying = false;
  eng::Log::Error("===dev log call stop fx");
  if (eng::ParticleSystem* fx = _fx.get()) fx->Stop();
}

void Fan::Hide(float duration, std::function<void()> action) {
  IsPlaying = false;
  for (auto& sr : _spriteRenderersList)
    if (sr) eng::DOFade(sr.get(), 0, duration);
  if (eng::ParticleSystem* fx = _fx.get()) fx->gameObject()->SetActive(false);
  eng::Delayed::Call(this, duration, [action] {
    if (action) action();
  });
}

}  // namespace Jelly
