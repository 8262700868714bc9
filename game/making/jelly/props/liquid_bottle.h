#pragma once
#include "engine/anim/skeleton.h"
#include "game/core/pool/pool_manager.h"
#include "game/home/order/catalogue.h"
#include "game/making/jelly/item_animator.h"

namespace Jelly {

// A flavour bottle: its colour is the jelly's, its skeleton pours ("water") into the mold.
class LiquidBottle : public PoolElement, public ILiquidColor {
  ENG_COMPONENT(LiquidBottle, "Jelly.LiquidBottle")
 public:
  static constexpr const char* IDLE_KEY = "idle";
  static constexpr const char* WATER_KEY = "water";

  eng::Ref<eng::SkeletonAnimation> _skeletonAnimation;
  EntityColor _color = EntityColor::apple;  // set in the template
  eng::Ref<ItemAnimator> _animator;

  int ID() const { return _id; }
  EntityColor Color() const { return _color; }
  EntityColor GetColor() const override { return _color; }

  // Placed at its holder's origin, standing ("idle", once).
  void OnInit(int id);
  // Pours once.
  void PlayAnimation();
  void ShowUp();
  void Hide();

 private:
  int _id = 0;
};

}  // namespace Jelly
