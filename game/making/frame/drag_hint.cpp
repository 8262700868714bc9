#include "game/making/frame/drag_hint.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"

namespace Making {

void DragHint::Awake() {
  if (_hand) _rest = _hand->localPosition();
}

void DragHint::OnEnable() {
  eng::Transform* hand = _hand.get();
  if (!hand) return;
  eng::Tweens::Kill(hand);
  hand->set_localPosition(_rest);
  hand->set_localScale(eng::Vector3::one());
  eng::Tweens::Sequence()
      .Append(eng::DOScale(hand, kPressScale, kPressSeconds))
      .Append(
          eng::DOLocalMoveX(hand, _rest.x + _distance, kSlideSeconds).SetEase(eng::Ease::InOutQuad))
      .Append(eng::DOScale(hand, 1.0f, kPressSeconds))
      .Append(eng::DOLocalMoveX(hand, _rest.x, kReturnSeconds))
      .SetLoops(-1)
      .SetTarget(hand);
}

void DragHint::OnDisable() {
  eng::Transform* hand = _hand.get();
  if (!hand) return;
  eng::Tweens::Kill(hand);
  hand->set_localPosition(_rest);
  hand->set_localScale(eng::Vector3::one());
}

}  // namespace Making
