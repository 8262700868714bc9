/*
 * Resolves anchored rectangles into local rectangles, transforms and corners. Queries start from
 * the parent's rectangle, which is itself found by climbing the tree, and pass it to
 * AnchorReference for the size and the anchor point. The anchored position and the transform's
 * local position are kept in step by Mirror, so reads and writes of the anchored position go
 * through it.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace eng {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform::RectTransform(const RectTransform& o)
    : Transform(o),
      anchor_min_(o.anchor_min_),
      anchor_max_(o.anchor_max_),
      pivot_(o.pivot_),
      size_delta_(o.size_delta_),
      anchored_(o.anchored_),
      mirrored_(o.mirrored_) {
  is_rect_ = true;
}

// Under a parent that is a plain transform the rectangle is empty, so anchors add no span and
// sizeDelta alone gives the size.
Rect RectTransform::ParentRect() const {
  if (parent_ && parent_->isRect()) return static_cast<const RectTransform*>(parent_)->rect();
  if (!parent_) return {0, 0, kReferenceWidth, kReferenceHeight};
  return {};
}

Affine2 RectTransform::LocalAffine() const { return Resolve(ParentRect(), nullptr); }

Vector2 RectTransform::anchoredPosition() const {
  Mirror(AnchorReference(ParentRect(), nullptr));
  return anchored_;
}

void RectTransform::set_anchoredPosition(Vector2 v) { SetAnchoredPositionIn(ParentRect(), v); }

void RectTransform::SetAnchoredPositionIn(const Rect& parentRect, Vector2 v) {
  Vector2 ref = AnchorReference(parentRect, nullptr);
  // The first Mirror takes in any pending write to localPosition; otherwise the second would see
  // that mismatch and replace v with it. The second then pushes v out to localPosition.
  Mirror(ref);
  if (!(anchored_ == v)) NoteLayoutChange();
  anchored_ = v;
  Mirror(ref);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(size_delta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(size_delta_, Vector2::one() - pivot_);
}
// Moves the lower-left corner and leaves the upper-right where it is. With pivot 0.5, size 100 and
// position 0, going from -50 to -30 makes d 20, the size 80 and the position 10, so the upper
// offset is still 10 + 40 = 50.
void RectTransform::set_offsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  Set(size_delta_, size_delta_ - d);
  set_anchoredPosition(anchoredPosition() + Mul(d, Vector2::one() - pivot_));
}
void RectTransform::set_offsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  Set(size_delta_, size_delta_ + d);
  set_anchoredPosition(anchoredPosition() + Mul(d, pivot_));
}

void RectTransform::StretchToParent() {
  Set(anchor_min_, {0, 0});
  Set(anchor_max_, {1, 1});
  Set(size_delta_, {});
  set_anchoredPosition({});
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(const Rect& parentRect) const {
  Vector2 size;
  AnchorReference(parentRect, &size);
  // The pivot is the local origin: width 100 with pivot 0.25 runs from -25 to 75.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
  Affine2 w = localToWorld();
  Rect r = rect();
  return {w.Apply({r.x, r.y}), w.Apply({r.x, r.y + r.height}),
          w.Apply({r.x + r.width, r.y + r.height}), w.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::screenRect() const {
  auto c = GetWorldCorners();
  return Rect::Bounds(c.data(), c.size());
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
  // Testing in local space keeps the answer exact for a rotated rectangle, where the screen
  // bounding box would be too large.
  return rect().Contains(worldToLocal().Apply(p));
}

namespace UI {

RectTransform* CreateElement(std::string name, Transform* parent) {
  Engine& e = Engine::Current();
  GameObject* go = e.CreateGameObject(std::move(name), parent);
  auto* rt = go->AddComponent<RectTransform>();
  if (int layer = e.NameToLayer("UI"); layer >= 0) go->set_layer(layer);
  return rt;
}

RectTransform* RectOf(const GameObject* go) {
  Transform* t = go ? go->transform() : nullptr;
  return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr;
}

}  // namespace UI
}  // namespace eng
