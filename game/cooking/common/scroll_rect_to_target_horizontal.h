#pragma once
#include <functional>

#include "engine/async/routine.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/widgets.h"

namespace BubbleTeaGame {

// Pages an item strip's scroll view: moves its content so that the cell at the target index sits
// at the left edge, over durationPerUnit seconds per cell of travel, eased by a keyframed curve.
// A page is itemsPerViewport cells. Requests made while a page moves are ignored.
class ScrollRectToTargetHorizontal : public eng::Component {
  ENG_COMPONENT(ScrollRectToTargetHorizontal, "BubbleTeaGame.ScrollRectToTargetHorizontal")
 public:
  // Scene data.
  float unit = 200;              // content width of one cell step
  float durationPerUnit = 0.1f;  // seconds per unit of travel
  eng::AnimationCurve curve = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  eng::Ref<eng::ScrollRect> scrollRect;
  eng::Ref<eng::RectTransform> content;
  int itemsPerViewport = 4;

  void Awake() override;
  // One page right, clamped to the last full page; ignored while scrolling or already there.
  void MoveRight(int totalItems, std::function<void()> onCompleted);
  // One page left, down to the first; ignored while scrolling or already there.
  void MoveLeft(std::function<void()> onCompleted);
  // Content back to the left edge at once, index 0.
  void ResetScroll();
  // Stops a running scroll without its completion.
  void StopScrolling();
  int ItemsPerViewport() const { return itemsPerViewport; }
  int TargetIndex() const { return _targetIndex; }
  bool IsScrolling() const { return _scrolling.IsRunning(); }

 private:
  eng::Routine ScrollToTarget(std::function<void()> onCompleted);
  int _targetIndex = 0;
  eng::RoutineHandle _scrolling;
};

}  // namespace BubbleTeaGame
