/*
 * Loops a hand through press, slide, lift and return while the hint is enabled. Awake records the
 * rest position that HandAtRest restores, so it has to run before OnEnable and OnDisable.
 */
#include "game/making/frame/drag_hint.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"

namespace Making {

void DragHint::Awake() {
  if (_hand) _rest = _hand->localPosition();
}

eng::Transform* DragHint::HandAtRest() {
  eng::Transform* hand = _hand.get();
  if (!hand) return nullptr;
  // The kill comes first, or a running loop would write over the restored position and scale.
  eng::Tweens::Kill(hand);
  hand->set_localPosition(_rest);
  hand->set_localScale(eng::Vector3::one());
  return hand;
}

void DragHint::OnEnable() {
  eng::Transform* hand = HandAtRest();
  if (!hand) return;
  eng::Tweens::Sequence()
      .Append(eng::DOScale(hand, kPressScale, kPressSeconds))
      .Append(
          eng::DOLocalMoveX(hand, _rest.x + _distance, kSlideSeconds).SetEase(eng::Ease::InOutQuad))
      .Append(eng::DOScale(hand, 1.0f, kPressSeconds))
      .Append(eng::DOLocalMoveX(hand, _rest.x, kReturnSeconds))
      .SetLoops(-1)
      .SetTarget(hand);
}

void DragHint::OnDisable() { HandAtRest(); }

}  // namespace Making
