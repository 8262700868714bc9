#pragma once
#include <functional>

#include "engine/render/sprite_renderer.h"
#include "game/core/pool/pool_manager.h"
#include "game/making/jelly/item_animator.h"

namespace Jelly {

// The jelly out of its mold: its picture (one per eat phase later), the topping's place and the
// glitter overlay.
class MoldJelly : public PoolElement {
  ENG_COMPONENT(MoldJelly, "Jelly.MoldJelly")
 public:
  eng::Ref<eng::Transform> _toppingHolder;
  eng::Ref<eng::SpriteRenderer> _jellySr;
  eng::Ref<eng::SpriteRenderer> _blinkSr;
  eng::Ref<ItemAnimator> _animator;

  eng::Transform* ToppingHolder() const { return _toppingHolder.get(); }
  eng::SpriteRenderer* BlinkSr() const { return _blinkSr.get(); }
  eng::SpriteRenderer* JellySr() const { return _jellySr.get(); }

  void Awake() override;
  void SetJellySprite(const eng::Sprite* sprite);
  void SetEnableToppingHolder(bool enable);
  void Hide();
  // Fades in while falling to local y 0 over `duration` (then onCompleted); pops once opaque.
  void ShowAndDrop(float duration, std::function<void()> onCompleted);
  // The overlay at alpha 0 with that picture (none clears it).
  void SetBlinkSprite(const eng::Sprite* sprite);
  // The overlay fades in over `duration`, then onCompleted.
  void ShowBlink(float duration, std::function<void()> onCompleted);
};

}  // namespace Jelly
