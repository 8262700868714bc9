#pragma once
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

// UI and sprite shortcuts, over Tweens::To like the transform ones; each targets the component it
// drives. A null component gives an inert handle.
namespace eng {

Tween DOAnchorPos(RectTransform* rt, Vector2 to, float duration);
Tween DOSizeDelta(RectTransform* rt, Vector2 to, float duration);
Tween DOFade(CanvasGroup* group, float alpha, float duration);
// Image and Text (any Graphic).
Tween DOColor(Graphic* g, Color to, float duration);
Tween DOFade(Graphic* g, float alpha, float duration);
Tween DOColor(SpriteRenderer* s, Color to, float duration);
Tween DOFade(SpriteRenderer* s, float alpha, float duration);
Tween DOFillAmount(Image* image, float to, float duration);

}  // namespace eng
