/*
 * Pages a horizontal strip by whole cells. MoveRight and MoveLeft choose the first visible cell
 * and start ScrollToTarget, which eases the content there with dragging disabled. The page index
 * changes only through these calls and ResetScroll, not when the user drags.
 */
#include "game/cooking/common/scroll_rect_to_target_horizontal.h"

#include <algorithm>
#include <cmath>

#include "uikit/wiring.h"

namespace BubbleTeaGame {

void ScrollRectToTargetHorizontal::Awake() {
  GameScenes::CheckWired(TypeName(), {{"scrollRect", scrollRect}, {"content", content}});
}

void ScrollRectToTargetHorizontal::MoveRight(int totalItems, std::function<void()> onCompleted) {
  // With 10 items and 4 per view the index goes 0, 4, 6, so the last page is full. With 4 or fewer
  // nothing moves, and a refused move does not call onCompleted.
  int last = totalItems - itemsPerViewport;
  if (IsScrolling() || _targetIndex >= last) return;
  _targetIndex = std::min(_targetIndex + itemsPerViewport, last);
  _scrolling = eng::StartRoutine(this, ScrollToTarget(std::move(onCompleted)));
}

void ScrollRectToTargetHorizontal::MoveLeft(std::function<void()> onCompleted) {
  if (IsScrolling() || _targetIndex <= 0) return;
  _targetIndex = std::max(_targetIndex - itemsPerViewport, 0);
  _scrolling = eng::StartRoutine(this, ScrollToTarget(std::move(onCompleted)));
}

void ScrollRectToTargetHorizontal::ResetScroll() {
  content->set_anchoredPosition({0, content->anchoredPosition().y});
  _targetIndex = 0;
  eng::ScrollRect* s = scrollRect.get();
  s->StopMovement();
  s->set_horizontalNormalizedPosition(0);
}

void ScrollRectToTargetHorizontal::StopScrolling() {
  _scrolling.Stop();
  _scrolling = {};
  // A routine stopped midway never reaches its own line that enables dragging again.
  scrollRect->dragEnabled = true;
}

eng::Routine ScrollRectToTargetHorizontal::ScrollToTarget(std::function<void()> onCompleted) {
  // Lets the caller store the handle before this routine can clear it.
  co_await eng::NextFrame();
  eng::ScrollRect* view = scrollRect.get();
  eng::RectTransform* c = content.get();
  if (!view || !c) co_return;
  view->dragEnabled = false;
  view->StopMovement();
  const float start = c->anchoredPosition().x;
  eng::RectTransform* viewport = view->viewRect();
  float viewWidth = viewport ? viewport->rect().width : 0;
  float limit = std::max(c->rect().width - viewWidth, 0.0f);
  // Content moves left to show later cells: at unit 220, index 4 gives -880, and 10 cells in an
  // 880 view stop at -1320.
  float target = -std::clamp(unit * static_cast<float>(_targetIndex), 0.0f, limit);
  // Time follows the real distance, so a drag beforehand shortens or lengthens it; 880 at 0.08 s
  // per unit takes 0.32 s.
  float duration = unit > 0 ? durationPerUnit * std::fabs(target - start) / unit : 0;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += eng::Time::deltaTime();
    float x = start + (target - start) * curve.Evaluate(elapsed / duration);
    c->set_anchoredPosition({x, c->anchoredPosition().y});
    co_await eng::NextFrame();
  }
  // The last frame may overshoot the duration, so the exact target is set here.
  c->set_anchoredPosition({target, c->anchoredPosition().y});
  view->dragEnabled = true;
  // Cleared before the callback, so a scroll started there keeps its handle.
  _scrolling = {};
  if (onCompleted) onCompleted();
}

}  // namespace BubbleTeaGame
