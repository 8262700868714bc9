/*
 * Rocks the object between plus and minus angle with an endless yoyo tween, which OnDisable has to
 * kill because it never ends itself.
 */
#include "game/cooking/bubbletea/hand_swing.h"

#include "engine/tween/tween_shortcuts.h"

namespace BubbleTeaGame {

void HandSwing::OnEnable() {
  eng::Tweens::Kill(transform());
  transform()->set_localEulerAngles({0, 0, angle});
  eng::DOLocalRotate(transform(), {0, 0, -angle}, period)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo);
}

void HandSwing::OnDisable() { eng::Tweens::Kill(transform()); }

}  // namespace BubbleTeaGame
