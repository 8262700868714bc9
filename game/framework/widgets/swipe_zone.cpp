/*
 * Compares where a pointer went down with where it came up and fires a swipe or a press. Only the
 * straight distance counts, not the path between.
 */
#include "game/framework/widgets/swipe_zone.h"

#include "engine/core/engine.h"
#include "game/framework/utilities/math_utils.h"

namespace Framework {

SwipeZone::ESwipeDirection SwipeZone::AngleToSwipeDirection(float angle) {
  // Each direction owns a quarter turn that includes its lower bound: 45 is Up, 315 is Right.
  if (angle < 45 || angle >= 315) return ESwipeDirection::Right;
  if (angle < 135) return ESwipeDirection::Up;
  if (angle < 225) return ESwipeDirection::Left;
  return ESwipeDirection::Down;
}

void SwipeZone::OnPointerDown(eng::PointerEventData& eventData) {
  _firstTouchPosition = eventData.position;
}

void SwipeZone::OnPointerUp(eng::PointerEventData& eventData) {
  int64_t frame = eng::Time::frameCount();
  if (frame == _lastPointerUpAt) return;  // one release per frame
  _destination = eventData.position;
  _deltaSwipe = _destination - _firstTouchPosition;
  _length = _deltaSwipe.Magnitude();
  // With the default limits, a length from 10 to 50 fires neither event.
  if (_length > _minimalSwipeLength) {
    _angle = MathUtils::AngleBetween2D(_deltaSwipe, {1, 0});
    _swipeDirection = AngleToSwipeDirection(_angle);
    Swipe();
  }
  if (_length < _maximumPressLength) Press();
  _lastPointerUpAt = frame;
}

}  // namespace Framework
