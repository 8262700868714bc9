#pragma once
#include <functional>

#include "engine/core/game_object.h"
#include "game/making/jelly/clickable.h"

namespace Jelly {

// A tap target: forwards each press call to its callback when one is set. A copy starts with no
// callbacks (their owners bind them when enabled).
class BoxTrigger : public eng::Component, public IClickable {
  ENG_COMPONENT(BoxTrigger, "Jelly.BoxTrigger")
 public:
  BoxTrigger() = default;
  BoxTrigger(const BoxTrigger& o) : eng::Component(o) {}

  std::function<void()> OnMouseDownAction;
  std::function<void()> OnMouseUpAction;
  std::function<void()> OnMouseDragAction;

  bool IsPassive() const override { return true; }
  void OnMouseButtonDown() override {
    if (OnMouseDownAction) OnMouseDownAction();
  }
  void OnMouseButtonDrag() override {
    if (OnMouseDragAction) OnMouseDragAction();
  }
  void OnMouseButtonUp() override {
    if (OnMouseUpAction) OnMouseUpAction();
  }
};

}  // namespace Jelly
