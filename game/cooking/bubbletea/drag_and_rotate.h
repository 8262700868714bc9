#pragma once
#include "engine/core/engine.h"
#include "engine/core/signal.h"

namespace BubbleTeaGame {

// The shake gesture on the cup. A press on the "Cup" layer (not over the interface) starts it;
// while held, the cup's holder (the parent of this object) tilts by the horizontal drag, clamped
// to +-30 pixels (dragging right tilts clockwise), and each arrival at a limit counts once until
// the pointer has come back strictly inside the limits or reached the other side, at most three
// times per side. The release turns the holder back upright. Press, release and tilt are handled
// in that order within a frame.
class DragAndRotate : public eng::Component {
  ENG_COMPONENT(DragAndRotate, "BubbleTeaGame.DragAndRotate")
 public:
  // The running total of counted limits, whenever it grows.
  static inline eng::Signal<int> OnRotationCountChanged;

  static constexpr float kReturnDuration = 0.2f;
  static constexpr float kFollowDuration = 0.1f;

  void SetActiveRotate(bool isActive);
  bool CanRotate() const { return _canRotate; }
  bool IsRotating() const { return _isRotating; }
  int LeftCount() const { return _leftRotationCount; }
  int RightCount() const { return _rightRotationCount; }
  int TotalCount() const { return _totalRotationCount; }

  void Update() override;

 private:
  eng::Transform* Holder() const { return transform()->parent(); }
  void OnPress();
  void OnRelease();
  void Follow();

  eng::Vector3 _initialMousePosition;
  eng::Vector3 _initialRotation;
  bool _canRotate = false;
  bool _isRotating = false;
  bool _reachedLeftLimit = false;
  bool _reachedRightLimit = false;
  int _leftRotationCount = 0;
  int _rightRotationCount = 0;
  int _totalRotationCount = 0;
};

}  // namespace BubbleTeaGame
