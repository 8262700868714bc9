#pragma once
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"
#include "game/framework/utilities/material.h"

namespace Framework {

// An image shown everywhere except inside the masks above it (the scroll viewports around it):
// the inverse of a masked image.
class CutOutMaskUI : public eng::Image, public eng::DrawSource {
  ENG_COMPONENT(CutOutMaskUI, "Framework.CutOutMaskUI")
 public:
  // A copy of the normal drawing material whose stencil test passes outside the masks.
  Material materialForRendering() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  // Outside any mask it draws as a plain image; under one it draws itself (CollectDraws),
  // because the UI pass would keep it inside the mask instead.
  bool BuildDraw(eng::Rect& drawRect, eng::DrawCommand& cmd) const override;
  void CollectDraws(std::vector<eng::DrawCommand>& out) override;

  Material _material;  // the image's normal drawing material

 private:
  // Screen rectangle (bottom-left pixels) of the nearest mask above, if any.
  bool MaskAbove(eng::Rect& maskRect) const;
};

}  // namespace Framework
