#pragma once
#include "game/core/pool/pool_manager.h"

namespace Jelly {

// A topping on the jelly.
class Topping : public PoolElement {
  ENG_COMPONENT(Topping, "Jelly.Topping")
 public:
  static constexpr float kShowUpDuration = 0.35f;
  void OnInit();
  // From scale 0 to 1 (out-back).
  void ShowUp();
  void Hide();
};

}  // namespace Jelly
