/*
 * Shows the jelly once it leaves the mold: it drops into place, then its glitter overlay fades in.
 * SetBlinkSprite comes before ShowBlink, as it supplies the picture to reveal.
 */
#include "game/making/jelly/props/mold_jelly.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/framework/extensions.h"

namespace Jelly {

using Framework::SpriteRendererExtension;

void MoldJelly::Awake() { _animator = GetComponent<ItemAnimator>(); }

void MoldJelly::SetJellySprite(const eng::Sprite* sprite) {
  if (eng::SpriteRenderer* sr = _jellySr.get()) sr->set_sprite(sprite);
}

void MoldJelly::SetEnableToppingHolder(bool enable) {
  if (eng::Transform* t = _toppingHolder.get()) t->gameObject()->SetActive(enable);
}

void MoldJelly::Hide() { gameObject()->SetActive(false); }

void MoldJelly::ShowAndDrop(float duration, std::function<void()> onCompleted) {
  // Made transparent before activation, so the jelly does not flash at its starting height.
  SpriteRendererExtension::SetAlpha(_jellySr.get(), 0);
  gameObject()->SetActive(true);
  // The fall starts from the current local y, which the caller sets beforehand. onCompleted hangs
  // on this tween and the pop on the fade, so a jelly without a picture still reports completion.
  eng::DOLocalMoveY(transform(), 0, duration).OnComplete([onCompleted] {
    if (onCompleted) onCompleted();
  });
  if (eng::SpriteRenderer* sr = _jellySr.get()) {
    eng::Ref<ItemAnimator> animator = _animator;
    eng::DOFade(sr, 1, duration).OnComplete([animator] {
      if (ItemAnimator* a = animator.get()) a->ShowUp();
    });
  }
}

void MoldJelly::SetBlinkSprite(const eng::Sprite* sprite) {
  eng::SpriteRenderer* sr = _blinkSr.get();
  if (!sr) return;
  // Hidden before the swap, so the new overlay stays unseen until ShowBlink.
  SpriteRendererExtension::SetAlpha(sr, 0);
  sr->set_sprite(sprite);
}

void MoldJelly::ShowBlink(float duration, std::function<void()> onCompleted) {
  eng::SpriteRenderer* sr = _blinkSr.get();
  if (!sr) {
    // With no overlay to fade, completion is reported at once so that the caller does not wait
    // forever.
    if (onCompleted) onCompleted();
    return;
  }
  eng::Tweens::Kill(sr);
  SpriteRendererExtension::SetAlpha(sr, 0);
  eng::DOFade(sr, 1, duration).OnComplete([onCompleted] {
    if (onCompleted) onCompleted();
  });
}

}  // namespace Jelly
