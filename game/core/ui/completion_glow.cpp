/*
 * Runs the glow as two chained tweens, growth and then an endless linear turn, and resets it on
 * stop.
 */
#include "game/core/ui/completion_glow.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"

namespace Games::CompletionGlow {

void Start(eng::Transform* glow, float growSeconds) {
  eng::Tweens::Kill(glow);
  // The callback keeps a Ref, not the raw pointer, because the glow may be destroyed while
  // growing.
  eng::DOScale(glow, 1.0f, growSeconds).OnComplete([ref = eng::Ref<eng::Transform>(glow)] {
    if (eng::Transform* g = ref.get())
      eng::DOLocalRotate(g, {0, 0, -360}, kGlowTurnSeconds, eng::RotateMode::FastBeyond360)
          .SetEase(eng::Ease::Linear)
          .SetLoops(-1, eng::LoopType::Restart);
  });
}

void Stop(eng::Transform* glow) {
  // Killed first, or a running tween could overwrite the reset.
  eng::Tweens::Kill(glow);
  glow->set_localEulerAngles({});
  glow->set_localScale({0, 0, 0});
}

}  // namespace Games::CompletionGlow
