/*
 * Sweeps an arrow over a row of cells and tracks the nearest one. Each tween update leads to
 * OnArrowMoved, which acts only when the nearest cell differs from _currentItem. Stopping kills
 * the tween and leaves _currentItem as the result.
 */
#include "game/home/common/reward_mover.h"

#include "engine/tween/tween.h"

using namespace eng;

void RewardMover::StartMoveArrow() {
  if (!_arrow) return;
  RectTransform* arrow = _arrow.get();
  Tweens::Kill(arrow);
  // The tween starts from the arrow's present x, so x is reset first. One pass from -355 to 355
  // takes _duration, so at 1.5 s a round trip takes 3 s.
  arrow->set_anchoredPosition({kStartX, arrow->anchoredPosition().y});
  Tweens::To([arrow] { return arrow->anchoredPosition().x; },
             [arrow](float x) {
               arrow->set_anchoredPosition({x, arrow->anchoredPosition().y});
             },
             kEndX, _duration)
      .SetEase(Ease::InOutQuad)
      .SetLoops(-1, LoopType::Yoyo)
      .SetTarget(arrow)
      .OnUpdate([this] { OnArrowMoved(); });
}

void RewardMover::StopMoveArrow() {
  if (_arrow) Tweens::Kill(_arrow.get());
}

Transform* RewardMover::GetMinDistanceItem() const {
  if (!_arrow) return nullptr;
  const Vector3 at = _arrow->position();
  Transform* best = nullptr;
  float bestDistance = 0;
  for (const auto& ref : _items) {
    Transform* item = ref.get();
    if (!item) continue;
    const float d = Vector3::Distance(item->position(), at);
    // The !best test takes the first live cell, so the initial 0 in bestDistance is never
    // compared.
    if (!best || d < bestDistance) {
      best = item;
      bestDistance = d;
    }
  }
  return best;
}

void RewardMover::ScaleUp(Transform* item) {
  if (item) item->set_localScale({1, kCurrentScaleY, 1});
}

void RewardMover::ScaleDown(Transform* item) {
  if (item) item->set_localScale({1, 1, 1});
}

void RewardMover::OnArrowMoved() {
  Transform* nearest = GetMinDistanceItem();
  if (!nearest || nearest == _currentItem.get()) return;
  ScaleDown(_currentItem.get());
  _currentItem = nearest;
  // The listener already finds the new cell in _currentItem, though it is not yet enlarged.
  if (OnItemChange) Guarded("reward item change", [&] { OnItemChange(nearest); });
  ScaleUp(nearest);
}
