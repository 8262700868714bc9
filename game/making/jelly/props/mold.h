#pragma once
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/pool/pool_manager.h"
#include "game/making/jelly/box_trigger.h"
#include "game/making/jelly/item_animator.h"

namespace Jelly {

// The mold of a jelly: its picture and cover, the liquid poured into it (drawn inside a mask
// while it fills) and the tap target of the remove step, which squeezes the mold.
class Mold : public PoolElement {
  ENG_COMPONENT(Mold, "Jelly.Mold")
 public:
  static constexpr float kFadeDuration = 1.0f;

  eng::Ref<eng::SpriteMask> _maskLiquid;
  eng::Ref<eng::SpriteRenderer> _liquidSr;
  eng::Ref<eng::SpriteRenderer> _moldSr;
  eng::Ref<eng::SpriteRenderer> _moldCoverSr;
  eng::Ref<eng::Transform> _scaler;  // carries the mold's scale and rotation
  eng::Ref<eng::BoxCollider2D> _boxCollider;
  eng::Ref<BoxTrigger> _boxTrigger;
  eng::Ref<ItemAnimator> _animator;
  int Id = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Fresh placement: opaque mold, no liquid, collider off.
  void OnInit(int id);
  // The mask grows from 0 to 1 over `duration`, revealing the liquid; then it is drawn whole.
  void ShowLiquid(float duration);
  void HideLiquid();
  void SetLiquid(const eng::Sprite* sprite);
  Mold* SetLocalScale(float value);
  Mold* SetLocalPositionY(int value);
  Mold* SetEulerAngleZ(int angle);
  void EnableCollider(bool enable);
  // Mold and cover fade out over 1 s, then the mold goes back to its pool.
  void FadeOut();
  void ShowUp();
  void Hide();

 private:
  void OnMouseDownHandler();
};

}  // namespace Jelly
