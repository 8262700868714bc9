/*
 * Draws an image only where it falls outside the viewport of a scroll rect above it. The same mask
 * lookup steers two draw paths so that just one applies: without a mask the ordinary image path
 * draws, with one it declines and the draw list collects a screen-space quad carrying an exclusion
 * rectangle. Enabling registers the component with that list, and disabling takes it out.
 */
#include "game/framework/widgets/cut_out_mask_ui.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/draw_list_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace Framework {

namespace {
constexpr int kStencilNotEqual = 6;
}

Material CutOutMaskUI::materialForRendering() const {
  Material m = _material;
  m.SetInt("_StencilComp", kStencilNotEqual);
  return m;
}

void CutOutMaskUI::OnEnable() { eng::DrawList::Get().Register(this); }

void CutOutMaskUI::OnDisable() {
  if (auto* dl = eng::Engine::Current().FindModule<eng::DrawList>()) dl->Unregister(this);
}

bool CutOutMaskUI::MaskAbove(eng::Rect& maskRect) const {
  for (const eng::Transform* t = transform()->parent(); t; t = t->parent()) {
    auto* scroll = t->gameObject()->GetComponent<eng::ScrollRect>();
    if (!scroll || !scroll->enabled()) continue;
    eng::RectTransform* view = scroll->viewRect();
    // A scroll rect counts only when this image sits under its viewport; for one placed beside the
    // viewport the walk goes on upwards.
    if (view && transform()->IsChildOf(view)) {
      maskRect = view->screenRect();
      return true;
    }
  }
  return false;
}

bool CutOutMaskUI::BuildDraw(eng::Rect& drawRect, eng::DrawCommand& cmd) const {
  eng::Rect mask;
  if (MaskAbove(mask)) return false;
  return Image::BuildDraw(drawRect, cmd);
}

void CutOutMaskUI::CollectDraws(std::vector<eng::DrawCommand>& out) {
  eng::Rect mask;
  eng::Canvas* c = canvas();
  if (!isActiveAndEnabled() || !c || !MaskAbove(mask)) return;
  eng::DrawCommand cmd;
  eng::Rect r = rectTransform()->rect();
  // Calls the base directly, since this class's own override returns false under a mask.
  if (!Image::BuildDraw(r, cmd)) return;
  cmd.color.a *= eng::GroupStateOf(gameObject()).alpha;
  if (cmd.color.a <= 0) return;
  eng::Affine2 world = transform()->localToWorld();
  auto toScreen = [&](eng::Vector2 v) {
    eng::Vector2 p = world.Apply(v);
    return eng::Vector2{p.x, eng::kReferenceHeight - p.y};
  };
  cmd.corners[0] = toScreen({r.x, r.y + r.height});
  cmd.corners[1] = toScreen({r.x + r.width, r.y + r.height});
  cmd.corners[2] = toScreen({r.x + r.width, r.y});
  cmd.corners[3] = toScreen({r.x, r.y});
  // The mask has y up and the command y down, so the mask's top edge becomes the origin: with a
  // reference height of 1080, y 100 and height 50 would give 930.
  cmd.exclude = {mask.x, eng::kReferenceHeight - mask.y - mask.height, mask.width, mask.height};
  // Over the canvas it belongs to; above its siblings there, as it is drawn after the UI pass.
  cmd.sortKey = eng::UISystem::SortKeyFor(c->effectiveSortingOrder());
  out.push_back(std::move(cmd));
}

}  // namespace Framework
