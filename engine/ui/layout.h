#pragma once
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace eng {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active RectTransform children of its object, in sibling order. Applied by the UI
// pass each frame after LateUpdate (parents before children); ApplyLayout runs it at once.
// Placed children are anchored to the top-left corner of the group's rectangle.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool IsPassive() const override { return true; }
  void OnEnable() override;
  void OnDisable() override;
  virtual void ApplyLayout() = 0;

 protected:
  // The active rectangle children, in kept storage: a layout each frame allocates nothing.
  const std::vector<RectTransform*>& LayoutChildren() const;
  // Puts a child's rectangle at (x, y) from the group's top-left corner (y down), sized w x h;
  // area is the group's own rectangle.
  void Place(RectTransform* child, const Rect& area, float x, float y, float w, float h) const;
  static Rect RectOfChild(const RectTransform* child, const Rect& area) {
    return child->RectIn(area);
  }
  float AlignX() const;  // 0 left, 0.5 centre, 1 right
  float AlignY() const;  // 0 top, 0.5 middle, 1 bottom

 private:
  mutable std::vector<RectTransform*> children_;
};

// Children side by side along one axis. Without size control a child keeps its size; with
// force expand the free space is shared out between the children's slots (and, with size
// control, the children grow to fill them). On the cross axis control + expand fills the group.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

 protected:
  void Arrange(bool vertical);

 private:
  std::vector<Vector2> sizes_;  // (main, cross) of each child; kept for its storage
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENG_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup")
 public:
  void ApplyLayout() override { Arrange(false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENG_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup")
 public:
  void ApplyLayout() override { Arrange(true); }
};

// Equal cells filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
  ENG_COMPONENT(GridLayoutGroup, "GridLayoutGroup")
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  void ApplyLayout() override;
};

}  // namespace eng
