#pragma once
#include "engine/core/game_object.h"

namespace Making {

// The pop and squeeze of props, on the object's own transform. Each game names its own subclass.
class ItemAnimator : public eng::Component {
 public:
  static constexpr float kStep = 0.15f;  // the squash, then the release

  bool IsPassive() const override { return true; }
  // Scale 1, squashed to (1.1, 0.9), then back to 1.
  void ShowUp();
  // From the current scale s: stretched to (0.8 s.x, 1.2 s.y), then back to s.
  void Shake();
  void Hide() {}
};

}  // namespace Making
