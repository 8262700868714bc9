/*
 * Shows a skeleton as a UI graphic, registered with the AnimationSystem while enabled and fitted
 * to its rectangle when drawn.
 */
#include "engine/anim/skeleton_graphic.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace eng {

void SkeletonGraphic::Awake() {
  Graphic::Awake();
  Initialize();
}

void SkeletonGraphic::OnEnable() { Engine::Current().GetModule<AnimationSystem>().Add(this); }

void SkeletonGraphic::OnDisable() { Engine::Current().GetModule<AnimationSystem>().Remove(this); }

bool SkeletonGraphic::BuildDraw(Rect& drawRect, DrawCommand& cmd) const {
  if (!valid()) return false;
  Graphic::BuildDraw(drawRect, cmd);
  cmd.sprite = &bodySprite();
  const Vector2 size = bodySprite().size;
  if (size.x > 0 && size.y > 0 && drawRect.width > 0 && drawRect.height > 0) {
    // The smaller ratio keeps the whole figure inside: a 100x200 sprite in a 300x300 rectangle
    // scales by 1.5 to 150x300, centred horizontally.
    const float scale = std::min(drawRect.width / size.x, drawRect.height / size.y);
    const float cx = drawRect.center().x;
    drawRect.width = size.x * scale;
    drawRect.height = size.y * scale;
    drawRect.x = cx - drawRect.width / 2;
  }
  return true;
}

}  // namespace eng
