/*
 * Turns 2D colliders into lists of plain shapes for the physics side. Each BuildShapes applies the
 * collider's offset and the given transform, then appends polygons, a circle or a line to `out`.
 * Setters only store the value and call MarkDirty. Polygon outlines that are concave or have more
 * than 8 corners are cut into triangles.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace eng {

namespace {

// Positive when b turns left of a, negative when right, zero when parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Positive for counter-clockwise outlines. For (0,0), (2,0), (2,1), (0,1) the cross products sum
// to 4, so the area is 2.
float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Counter-clockwise with no reflex corner.
bool IsConvexCCW(const std::vector<Vector2>& p) {
  size_t n = p.size();
  // Straight corners give 0 and pass.
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < 0) return false;
  return true;
}

// Needs a counter-clockwise triangle; points on an edge count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a simple counter-clockwise outline.
std::vector<std::array<Vector2, 3>> Triangulate(const std::vector<Vector2>& p) {
  std::vector<std::array<Vector2, 3>> out;
  std::vector<size_t> idx(p.size());
  std::iota(idx.begin(), idx.end(), 0);
  while (idx.size() > 3) {
    size_t m = idx.size();
    bool clipped = false;
    for (size_t i = 0; i < m && !clipped; ++i) {
      // The square 0,1,2,3 first clips corner 0 as triangle (3,0,1), leaving 1,2,3 for the last
      // push.
      Vector2 a = p[idx[(i + m - 1) % m]], b = p[idx[i]], c = p[idx[(i + 1) % m]];
      // Reflex and straight corners cannot be ears.
      if (Cross(b - a, c - b) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < m && empty; ++j) {
        Vector2 q = p[idx[j]];
        // The ear's own corners are skipped, since InTriangle would count them as inside and no
        // ear would pass.
        if (j != i && j != (i + 1) % m && j != (i + m - 1) % m && InTriangle(q, a, b, c))
          empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // self-intersecting outline: keep what was clipped
  }
  if (idx.size() == 3) out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
  return out;
}

std::vector<Vector2> Mapped(const Affine2& m, Vector2 offset, const std::vector<Vector2>& pts) {
  std::vector<Vector2> out;
  out.reserve(pts.size());
  // The offset goes in before the transform, so it rotates and scales with the object.
  for (Vector2 p : pts) out.push_back(m.Apply(p + offset));
  return out;
}

}  // namespace

void Collider2D::set_isTrigger(bool t) {
  if (is_trigger_ == t) return;
  is_trigger_ = t;
  MarkDirty();
}

void Collider2D::set_offset(Vector2 o) {
  offset_ = o;
  MarkDirty();
}

void BoxCollider2D::set_size(Vector2 s) {
  size_ = s;
  MarkDirty();
}

void BoxCollider2D::BuildShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  Vector2 h = size_ * 0.5f;
  out.push_back({ColliderShape::Polygon,
                 Mapped(m, offset(), {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}),
                 {},
                 0});
}

void CircleCollider2D::set_radius(float r) {
  radius_ = r;
  MarkDirty();
}

void CircleCollider2D::BuildShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  // A circle stays a circle under uneven scale by taking the larger axis: lengths 2 and 3 turn
  // radius 0.5 into 1.5.
  float scale = std::max(Vector2(m.a, m.b).Magnitude(), Vector2(m.c, m.d).Magnitude());
  out.push_back({ColliderShape::Circle, {}, m.Apply(offset()), radius_ * scale});
}

void PolygonCollider2D::set_points(std::vector<Vector2> p) {
  points_ = std::move(p);
  MarkDirty();
}

void PolygonCollider2D::BuildShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  std::vector<Vector2> p = Mapped(m, offset(), points_);
  if (p.size() < 3) return;
  // Checked after mapping because a mirroring transform flips the winding, and both IsConvexCCW
  // and Triangulate expect counter-clockwise input.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (p.size() <= 8 && IsConvexCCW(p)) {
    out.push_back({ColliderShape::Polygon, std::move(p), {}, 0});
    return;
  }
  for (auto& t : Triangulate(p)) out.push_back({ColliderShape::Polygon, {t[0], t[1], t[2]}, {}, 0});
}

void EdgeCollider2D::set_points(std::vector<Vector2> p) {
  points_ = std::move(p);
  MarkDirty();
}

void EdgeCollider2D::BuildShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  // The points stay in their given order, with no winding fix or minimum count as for polygons.
  out.push_back({ColliderShape::Line, Mapped(m, offset(), points_), {}, 0});
}

}  // namespace eng
