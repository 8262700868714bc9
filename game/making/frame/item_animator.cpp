#include "game/making/frame/item_animator.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"

namespace Making {

namespace {

// Squash to (x, y) over one step, then settle back at `rest` over another.
void Squash(eng::Transform* t, float x, float y, eng::Vector3 rest) {
  eng::Tweens::Kill(t);
  eng::Tweens::Sequence()
      .Append(eng::DOScaleY(t, y, ItemAnimator::kStep))
      .Join(eng::DOScaleX(t, x, ItemAnimator::kStep))
      .Append(eng::DOScale(t, rest, ItemAnimator::kStep))
      .SetTarget(t);
}

}  // namespace

void ItemAnimator::ShowUp() {
  eng::Transform* t = transform();
  t->set_localScale(eng::Vector3::one());
  Squash(t, 1.1f, 0.9f, eng::Vector3::one());
}

void ItemAnimator::Shake() {
  eng::Transform* t = transform();
  eng::Vector3 s = t->localScale();
  Squash(t, 0.8f * s.x, 1.2f * s.y, s);
}

}  // namespace Making
