/*
 * Prepares a pooled mold, fills it with liquid behind a growing mask, and fades it out before
 * returning it to the pool. OnInit leaves the collider off, so the caller enables it when the mold
 * should react to taps. Position lives on the root transform, while scale and rotation go to
 * _scaler.
 */
#include "game/making/jelly/props/mold.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/framework/extensions.h"

namespace Jelly {

using Framework::SpriteRendererExtension;

void Mold::OnEnable() {
  if (BoxTrigger* trigger = _boxTrigger.get())
    trigger->OnMouseDownAction = [this] { OnMouseDownHandler(); };
}

void Mold::OnDisable() {
  // The handler captures this, so it is removed while the mold is disabled; OnEnable sets it
  // again.
  if (BoxTrigger* trigger = _boxTrigger.get()) trigger->OnMouseDownAction = nullptr;
}

void Mold::OnMouseDownHandler() {
  if (ItemAnimator* a = _animator.get()) a->Shake();
}

void Mold::OnInit(int id) {
  Id = id;
  SpriteRendererExtension::SetAlpha(_moldSr.get(), 1);
  SpriteRendererExtension::SetAlpha(_moldCoverSr.get(), 1);
  if (eng::SpriteRenderer* liquid = _liquidSr.get()) liquid->gameObject()->SetActive(false);
  if (eng::SpriteMask* mask = _maskLiquid.get()) mask->transform()->set_localScale({0, 0, 0});
  // Both transforms are reset because SetLocalPositionY moves the root while SetLocalScale and
  // SetEulerAngleZ change _scaler, and a reused mold keeps those values.
  for (eng::Transform* t : {transform(), _scaler.get()}) {
    if (!t) continue;
    t->set_localPosition({});
    t->set_localEulerAngles({});
    t->set_localScale(eng::Vector3::one());
  }
  _animator = GetComponent<ItemAnimator>();
  EnableCollider(false);
}

void Mold::ShowLiquid(float duration) {
  eng::SpriteRenderer* liquid = _liquidSr.get();
  eng::SpriteMask* mask = _maskLiquid.get();
  if (!liquid || !mask) return;
  eng::Transform* m = mask->transform();
  // Stops an earlier fill, which would otherwise keep driving the same scale and fire its own
  // completion.
  eng::Tweens::Kill(m);
  m->set_localScale({0, 0, 0});
  // The liquid is bound to the empty mask before it is activated, so it does not appear whole
  // ahead of the fill.
  liquid->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
  liquid->gameObject()->SetActive(true);
  eng::Ref<eng::SpriteRenderer> liquidRef = liquid;
  // When the mask is fully open, the liquid is released from it first; still bound, it would
  // disappear once the mask drops back to scale 0.
  eng::DOScale(m, 1.0f, duration).OnComplete([liquidRef, m] {
    if (eng::SpriteRenderer* l = liquidRef.get())
      l->maskInteraction = eng::SpriteMaskInteraction::None;
    m->set_localScale({0, 0, 0});
  });
}

void Mold::HideLiquid() {
  if (eng::SpriteRenderer* liquid = _liquidSr.get()) liquid->gameObject()->SetActive(false);
}

void Mold::SetLiquid(const eng::Sprite* sprite) {
  if (eng::SpriteRenderer* liquid = _liquidSr.get()) liquid->set_sprite(sprite);
}

// This setter and the next two return the mold so that calls can be chained.
Mold* Mold::SetLocalScale(float value) {
  if (eng::Transform* s = _scaler.get()) s->set_localScale({value, value, value});
  return this;
}

Mold* Mold::SetLocalPositionY(int value) {
  Framework::TranformExtension::SetLocalPosY(transform(), static_cast<float>(value));
  return this;
}

Mold* Mold::SetEulerAngleZ(int angle) {
  if (eng::Transform* s = _scaler.get())
    Framework::TranformExtension::SetLocalEulerAngleZ(s, static_cast<float>(angle));
  return this;
}

void Mold::EnableCollider(bool enable) {
  if (eng::BoxCollider2D* c = _boxCollider.get()) c->set_enabled(enable);
}

void Mold::FadeOut() {
  if (eng::SpriteRenderer* cover = _moldCoverSr.get()) eng::DOFade(cover, 0, kFadeDuration);
  eng::Ref<Mold> self = this;
  // Without a mold picture an empty delay of the same length takes the fade's place, so Hide still
  // runs after 1 s. The cover's fade is not waited for.
  eng::Tween fade = _moldSr ? eng::DOFade(_moldSr.get(), 0, kFadeDuration)
                            : eng::Tweens::DelayedCall(kFadeDuration, [] {});
  fade.OnComplete([self] {
    if (Mold* m = self.get()) m->Hide();
  });
}

void Mold::ShowUp() {
  if (ItemAnimator* a = _animator.get()) a->ShowUp();
}

void Mold::Hide() { DespawnSelf(); }

}  // namespace Jelly
