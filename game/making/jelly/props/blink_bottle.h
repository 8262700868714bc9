#pragma once
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/pool/pool_manager.h"
#include "game/home/order/catalogue.h"
#include "game/making/jelly/item_animator.h"

namespace Jelly {

// A glitter bottle: shaken over the jelly, it sprinkles the overlay picture `_asset`.
class BlinkBottle : public PoolElement, public IBlinkAsset {
  ENG_COMPONENT(BlinkBottle, "Jelly.BlinkBottle")
 public:
  static constexpr float kTiltAngle = 70;   // local, when shown
  static constexpr float kPourAngle = 110;  // world, while shaking
  static constexpr float kTurnDuration = 1.0f;

  eng::Ref<eng::SpriteRenderer> _bottleSr;
  eng::Ref<eng::ParticleSystem> _blinkFx;
  eng::Ref<ItemAnimator> _itemAnimator;
  const eng::Sprite* _asset = nullptr;  // the glitter overlay, also the order's picture

  const eng::Sprite* Asset() const { return _asset; }
  const eng::Sprite* GetAsset() const override { return _asset; }

  // Pops in, opaque, tilted.
  void ShowUp();
  // Turns to the pouring angle.
  void ChangeState();
  void PlayFx();
  void StopFx();
  void FadeOut(int seconds);
  void Hide();
};

}  // namespace Jelly
