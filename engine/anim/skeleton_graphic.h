#pragma once
#include "engine/anim/skeleton.h"
#include "engine/ui/graphic.h"

namespace eng {

// The skeleton as a UI graphic under a canvas: the same state, skins and events as
// SkeletonAnimation, its figure filling the RectTransform.
class SkeletonGraphic : public Graphic, public SkeletonCommon {
  ENG_COMPONENT(SkeletonGraphic, "Skeleton.SkeletonGraphic")
 public:
  SkeletonGraphic() = default;
  SkeletonGraphic(const SkeletonGraphic& o) = default;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The figure keeps the data's proportions, standing at the bottom centre of the rectangle.
  bool BuildDraw(Rect& drawRect, DrawCommand& cmd) const override;
};

}  // namespace eng
