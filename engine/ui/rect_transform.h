#pragma once
#include <array>
#include <string>

#include "engine/core/game_object.h"

namespace eng {

class Canvas;
class CanvasGroup;

// The effect of every enabled CanvasGroup from an object up to the root.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
class Graphic;
class ScrollRect;
class LayoutGroup;

// A UI rectangle. Its position follows its anchors inside the parent's rectangle: the pivot sits
// at lerp(anchor points, pivot) + anchoredPosition, and the size is the anchors' span plus
// sizeDelta. A rectangle without a parent is laid out in the reference screen (canvas units are
// screen pixels, origin bottom left, y up), which is where root canvases live.
class RectTransform : public Transform {
  ENG_COMPONENT(RectTransform, "RectTransform")
 public:
  RectTransform() { is_rect_ = true; }
  RectTransform(const RectTransform& o);  // the layout, not the cached component lookup

  Vector2 anchorMin() const { return anchor_min_; }
  void set_anchorMin(Vector2 v) { Set(anchor_min_, v); }
  Vector2 anchorMax() const { return anchor_max_; }
  void set_anchorMax(Vector2 v) { Set(anchor_max_, v); }
  Vector2 pivot() const { return pivot_; }
  void set_pivot(Vector2 v) { Set(pivot_, v); }
  Vector2 sizeDelta() const { return size_delta_; }
  void set_sizeDelta(Vector2 v) { Set(size_delta_, v); }
  Vector2 anchoredPosition() const;
  void set_anchoredPosition(Vector2 v);
  // Lower-left corner relative to the lower-left anchor, upper-right relative to the upper-right.
  Vector2 offsetMin() const;
  void set_offsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void set_offsetMax(Vector2 v);
  // Anchors (0,0)-(1,1), offsets 0: fills the parent.
  void StretchToParent();

  // The rectangle in local space (relative to the pivot).
  Rect rect() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> GetWorldCorners() const;
  // Bounding box of the world corners; for overlay canvases world units are screen pixels
  // (origin bottom left).
  Rect screenRect() const;
  // Is a screen point (bottom-left pixels) inside the rectangle?
  bool ContainsScreenPoint(Vector2 p) const;

  // The parent's rectangle in its local space (the screen for a rectangle without a parent).
  Rect ParentRect() const;
  // Lays the rectangle out in a given parent rectangle: returns the local affine and the local
  // rect. The UI pass calls it top-down so each level is resolved once.
  Affine2 Resolve(const Rect& parentRect, Rect* outRect) const;

 protected:
  Affine2 LocalAffine() const override;

 private:
  friend class UISystem;
  friend class LayoutGroup;
  // rect() and set_anchoredPosition() with the parent's rectangle already known (a layout group
  // places all its children in its own), instead of working it out up the tree each time.
  Rect RectIn(const Rect& parentRect) const;
  void SetAnchoredPositionIn(const Rect& parentRect, Vector2 v);
  Vector2 AnchorReference(const Rect& parentRect, Vector2* size) const;
  void Mirror(Vector2 reference) const;
  static void Set(Vector2& field, Vector2 v) {
    if (!(field == v)) NoteLayoutChange();
    field = v;
  }

  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 size_delta_{100, 100};
  // anchoredPosition is the truth; localPosition mirrors it. A write to localPosition through
  // Transform (set_position, SetParent keeping the world position) is noticed as a mismatch with
  // the last mirrored value and turned back into an anchored position.
  mutable Vector2 anchored_;
  mutable Vector2 mirrored_;
  // The UI components of this object, looked up again when the component count changes. The UI
  // pass hears of every destroyed component and resets the count then, so a removal followed
  // by an addition is not missed.
  struct UIParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    ScrollRect* scroll = nullptr;
    LayoutGroup* layout = nullptr;
  };
  mutable size_t parts_count_ = 0;  // 0: not looked up (an object always has a transform)
  mutable UIParts parts_;
  // What the canvas groups here and above allow, while derivedStateValid() holds.
  friend GroupState GroupStateOfTransform(const Transform* t);
  mutable GroupState group_state_;
};

// Inline: the UI pass resolves every rectangle of every canvas each frame.
inline Vector2 RectTransform::AnchorReference(const Rect& pr, Vector2* size) const {
  Vector2 lo{pr.x + pr.width * anchor_min_.x, pr.y + pr.height * anchor_min_.y};
  Vector2 span{pr.width * (anchor_max_.x - anchor_min_.x),
               pr.height * (anchor_max_.y - anchor_min_.y)};
  if (size) *size = span + size_delta_;
  return {lo.x + span.x * pivot_.x, lo.y + span.y * pivot_.y};
}

inline void RectTransform::Mirror(Vector2 reference) const {
  Vector2 lp{local_position_.x, local_position_.y};
  if (!(lp == mirrored_)) anchored_ = lp - reference;  // written through Transform
  mirrored_ = reference + anchored_;
  // localPosition is a cache of the anchored layout; the object itself is never const.
  auto& self = const_cast<RectTransform&>(*this);
  self.local_position_.x = mirrored_.x;
  self.local_position_.y = mirrored_.y;
}

inline Affine2 RectTransform::Resolve(const Rect& parentRect, Rect* outRect) const {
  Vector2 size;
  Mirror(AnchorReference(parentRect, &size));
  if (outRect) *outRect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  if (local_euler_ == Vector3{})  // the common case, without the trigonometry
    return {local_scale_.x, 0, 0, local_scale_.y, local_position_.x, local_position_.y};
  return Transform::LocalAffine();
}

namespace UI {
// A new UI object with a RectTransform on the "UI" layer.
RectTransform* CreateElement(std::string name, Transform* parent = nullptr);
// The RectTransform of an object, or null.
RectTransform* RectOf(const GameObject* go);
}  // namespace UI

}  // namespace eng
