/*
 * Builds tweens over values of UI and sprite components, each a getter and setter pair passed
 * through On to Tweens::To with the component as target. Colour and fade share two templates that
 * need only a public `color` field, so Graphic and SpriteRenderer behave alike.
 */
#include "engine/tween/tween_ui.h"

namespace eng {

namespace {

// Null returns first, since the lambdas dereference the component.
template <typename E, typename G, typename S>
Tween On(Object* target, G get, S set, E end, float duration) {
  if (!target) return Tween();
  return Tweens::To(std::move(get), std::move(set), end, duration).SetTarget(target);
}

// Colour and alpha of anything with a public `color` field.
template <typename C>
Tween ColorOf(C* c, Color to, float duration) {
  return On(
      c, [c] { return c->color; }, [c](Color v) { c->color = v; }, to, duration);
}
// Touches only the alpha, so red, green and blue can change meanwhile. A colour tween on the same
// component writes alpha too.
template <typename C>
Tween AlphaOf(C* c, float to, float duration) {
  return On(
      c, [c] { return c->color.a; }, [c](float a) { c->color.a = a; }, to, duration);
}

}  // namespace

Tween DOAnchorPos(RectTransform* rt, Vector2 to, float duration) {
  return On(
      rt, [rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->set_anchoredPosition(v); },
      to, duration);
}

Tween DOSizeDelta(RectTransform* rt, Vector2 to, float duration) {
  return On(
      rt, [rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->set_sizeDelta(v); }, to,
      duration);
}

// Assigning alpha goes through GroupSetting, so each step that changes it marks the group state
// cached below as stale.
Tween DOFade(CanvasGroup* group, float alpha, float duration) {
  return On(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
      duration);
}

Tween DOColor(Graphic* g, Color to, float duration) { return ColorOf(g, to, duration); }
Tween DOFade(Graphic* g, float alpha, float duration) { return AlphaOf(g, alpha, duration); }
Tween DOColor(SpriteRenderer* s, Color to, float duration) { return ColorOf(s, to, duration); }
Tween DOFade(SpriteRenderer* s, float alpha, float duration) { return AlphaOf(s, alpha, duration); }

Tween DOFillAmount(Image* image, float to, float duration) {
  return On(
      image, [image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; }, to,
      duration);
}

}  // namespace eng
