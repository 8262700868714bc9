#pragma once
#include <cstdint>

#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"

namespace Framework {

// Tells a release after a long movement (a swipe, with its direction) from one after almost no
// movement (a press).
class SwipeZone : public eng::Component,
                  public eng::IPointerDownHandler,
                  public eng::IPointerUpHandler {
  ENG_COMPONENT(SwipeZone, "Framework.SwipeZone")
 public:
  enum class ESwipeDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

  float _minimalSwipeLength = 50;
  float _maximumPressLength = 10;
  eng::UIEvent<> OnZonePressed;
  eng::UIEvent<ESwipeDirection> OnZoneSwiped;

  void Press() { OnZonePressed.Invoke(); }
  void Swipe() { OnZoneSwiped.Invoke(_swipeDirection); }
  // Counter-clockwise angle from the right, 0..360.
  static ESwipeDirection AngleToSwipeDirection(float angle);

  bool IsPassive() const override { return true; }
  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnPointerUp(eng::PointerEventData& eventData) override;

 private:
  eng::Vector2 _firstTouchPosition;
  float _length = 0;
  eng::Vector2 _destination;
  ESwipeDirection _swipeDirection = ESwipeDirection::None;
  float _angle = 0;
  eng::Vector2 _deltaSwipe;
  int64_t _lastPointerUpAt = -1;  // frame number of the last release handled
};

}  // namespace Framework
