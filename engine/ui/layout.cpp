/*
 * Positions the active rectangle children of a group in a row, a column or a grid. Each layout
 * gathers the children, works in distances from the group's top-left corner with y down, and hands
 * every child's final box to Place, which converts it to anchors, size and anchored position.
 * Switching a group on or off tells the UI system to rebuild its list of groups.
 */
#include "engine/ui/layout.h"

#include <cmath>

#include "engine/ui/ui_system.h"

namespace eng {

// The returned reference is to storage that the next call on this group clears and refills.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
  children_.clear();
  for (Transform* c : transform()->children())
    if (c->isRect() && c->gameObject()->activeSelf())
      children_.push_back(static_cast<RectTransform*>(c));
  return children_;
}

// The UI pass keeps the list of groups to apply; it hears when one is switched.
void LayoutGroup::OnEnable() {
  if (auto* ui = Engine::Current().FindModule<UISystem>()) ui->LayoutsChanged();
}
void LayoutGroup::OnDisable() {
  if (auto* ui = Engine::Current().FindModule<UISystem>()) ui->LayoutsChanged();
}

void LayoutGroup::Place(RectTransform* child, const Rect& area, float x, float y, float w,
                        float h) const {
  Vector2 pv = child->pivot();
  // The anchors go first because SetAnchoredPositionIn measures from them. The position is that of
  // the pivot, with y up: a 100 x 40 child at (10, 20) with a centred pivot gets (60, -40).
  child->set_anchorMin({0, 1});
  child->set_anchorMax({0, 1});
  child->set_sizeDelta({w, h});
  child->SetAnchoredPositionIn(area, {x + w * pv.x, -(y + h * (1 - pv.y))});
}

// The alignment value counts through a 3 x 3 table row by row: 5 gives column 2 and row 1, so
// AlignX is 1 and AlignY is 0.5.
float LayoutGroup::AlignX() const {
  return 0.5f * static_cast<float>(static_cast<int>(childAlignment) % 3);
}
float LayoutGroup::AlignY() const {
  return 0.5f * static_cast<float>(static_cast<int>(childAlignment) / 3);
}

void HorizontalOrVerticalLayoutGroup::Arrange(bool vertical) {
  auto* self = UI::RectOf(gameObject());
  const auto& kids = LayoutChildren();
  if (!self || kids.empty()) return;
  Rect r = self->rect();
  float innerW = r.width - padding.left - padding.right;
  float innerH = r.height - padding.top - padding.bottom;
  float mainAvail = vertical ? innerH : innerW, crossAvail = vertical ? innerW : innerH;
  bool controlMain = vertical ? childControlHeight : childControlWidth;
  bool controlCross = vertical ? childControlWidth : childControlHeight;
  bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
  bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;
  float alignMain = vertical ? AlignY() : AlignX(), alignCross = vertical ? AlignX() : AlignY();

  std::vector<Vector2>& sizes = sizes_;
  sizes.clear();
  float total = spacing * static_cast<float>(kids.size() - 1);
  for (RectTransform* k : kids) {
    Rect kr = RectOfChild(k, r);
    sizes.push_back(vertical ? Vector2{kr.height, kr.width} : Vector2{kr.width, kr.height});
    total += sizes.back().x;
  }
  float n = static_cast<float>(kids.size());
  // With 300 available, two children of 100 and spacing 10, total is 210 and share is 45, so the
  // slots start at 0 and 155 and end at 300. Without expansion the spare 90 goes into the cursor
  // by alignment. When children overflow, share stays 0 and a centred or end alignment starts
  // before the padding edge.
  float share = expandMain ? std::max(0.0f, mainAvail - total) / n : 0;
  float cursor = (mainAvail - (total + share * n)) * alignMain;
  for (size_t i = 0; i < kids.size(); ++i) {
    float slot = sizes[i].x + share;
    float m = controlMain ? slot : sizes[i].x;
    float c = controlCross && expandCross ? crossAvail : sizes[i].y;
    float pm = cursor + (slot - m) * alignMain, pc = (crossAvail - c) * alignCross;
    if (vertical)
      Place(kids[i], r, padding.left + pc, padding.top + pm, c, m);
    else
      Place(kids[i], r, padding.left + pm, padding.top + pc, m, c);
    cursor += slot + spacing;
  }
}

void GridLayoutGroup::ApplyLayout() {
  auto* self = UI::RectOf(gameObject());
  const auto& kids = LayoutChildren();
  if (!self || kids.empty()) return;
  Rect r = self->rect();
  float innerW = r.width - padding.left - padding.right;
  float innerH = r.height - padding.top - padding.bottom;
  int n = static_cast<int>(kids.size()), count = std::max(1, constraintCount), cols;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      cols = count;
      break;
    case Constraint::FixedRowCount:
      // Rounds up: 7 children in 2 rows need 4 columns.
      cols = (n + count - 1) / count;
      break;
    default:
      // A row has one gap fewer than it has cells, so one spacing is added before dividing: width
      // 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns, where 320 / 110 would
      // give 2.
      cols = static_cast<int>(std::floor((innerW + spacing.x + 1e-3f) / (cellSize.x + spacing.x)));
      break;
  }
  // No more columns than children, so that alignment works on the block really filled; n is at
  // least 1 here.
  cols = std::clamp(cols, 1, n);
  int rows = (n + cols - 1) / cols;
  float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  float ox = padding.left + (innerW - blockW) * AlignX();
  float oy = padding.top + (innerH - blockH) * AlignY();
  for (int i = 0; i < n; ++i)
    Place(kids[static_cast<size_t>(i)], r, ox + (i % cols) * (cellSize.x + spacing.x),
          oy + (i / cols) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
}

}  // namespace eng
