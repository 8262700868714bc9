/*
 * Builds and applies quaternion rotations, and offers vector helpers for rounding, random draws,
 * turning about a pivot and segment intersection. Euler angles become a product of three axis
 * rotations, and that quaternion then turns a point relative to its pivot. The 2D rotation works
 * with plain sine and cosine instead. Random draws come from the engine's shared generator.
 */
#include "game/framework/utilities/vector_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/random.h"
#include "game/framework/utilities/math_utils.h"

namespace Framework {

using eng::Vector2;
using eng::Vector3;

namespace {
Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Round(float v) { return static_cast<float>(MathUtils::RoundToEven(v)); }
}  // namespace

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  Vector3 n = axis.Normalized();
  // A quaternion acts on both sides of a vector, so it stores half the angle: 90 degrees about +y
  // gives y = w = 0.707.
  float half = angle * eng::kDeg2Rad / 2, s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 a) {
  // The right factor of a product acts on the vector first, so reordering these factors would
  // change the rotation.
  return AngleAxis(a.y, {0, 1, 0}) * AngleAxis(a.x, {1, 0, 0}) * AngleAxis(a.z, {0, 0, 1});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f == Vector3{}) return {};
  Vector3 r = Cross(up, f).Normalized();
  if (r == Vector3{}) r = {1, 0, 0};  // looking straight along up
  Vector3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f, turned into a quaternion.
  float trace = r.x + u.y + f.z;
  Quaternion q;
  // With a positive trace, s is four times w and well above zero. Otherwise the largest diagonal
  // entry picks the component to solve for first, which keeps the divisor large. Facing -z with +y
  // up gives a trace of -1 and takes the y branch: s = 4 and q = (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, s / 4};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1 + r.x - u.y - f.z) * 2;
    q = {s / 4, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1 + u.y - r.x - f.z) * 2;
    q = {(u.x + r.y) / s, s / 4, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1 + f.z - r.x - u.y) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, s / 4, (r.y - u.x) / s};
  }
  return q;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 q{x, y, z};
  // Short form of q * v * conjugate(q), which holds only for a unit quaternion; nothing is
  // normalized here.
  Vector3 t = Cross(q, v) * 2;
  return v + t * w + Cross(q, t);
}

Vector2 VectorHelper::RoundVector(Vector2 v) { return {Round(v.x), Round(v.y)}; }
Vector3 VectorHelper::RoundVector(Vector3 v) { return {Round(v.x), Round(v.y), Round(v.z)}; }

Vector2 VectorHelper::RandomVector(Vector2 minimum, Vector2 maximum) {
  auto& rng = eng::Random::Shared();
  return {rng.Range(minimum.x, maximum.x), rng.Range(minimum.y, maximum.y)};
}

Vector3 VectorHelper::RandomVector(Vector3 minimum, Vector3 maximum) {
  auto& rng = eng::Random::Shared();
  return {rng.Range(minimum.x, maximum.x), rng.Range(minimum.y, maximum.y),
          rng.Range(minimum.z, maximum.z)};
}

Vector2 VectorHelper::GetRandomDirVector2() {
  Vector2 v = RandomVector(Vector2::zero(), Vector2::one());
  float m = v.Magnitude();
  return m > 0.00001f ? v / m : Vector2{};
}

Vector3 VectorHelper::GetRandomDirVector3() {
  Vector3 v = RandomVector(Vector3::zero(), Vector3::one());
  float m = v.Magnitude();
  return m > 0.00001f ? v / m : Vector3{};
}

Vector3 VectorHelper::RotatePointAroundPivot(Vector2 point, Vector2 pivot, float angle) {
  // Moves the pivot to the origin, turns and moves back: (2, 1) about (1, 1) by 90 degrees becomes
  // (1, 2).
  return RotateVector2(point - pivot, angle) + pivot;
}

Vector3 VectorHelper::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles) {
  return RotatePointAroundPivot(point, pivot, Quaternion::Euler(angles));
}

Vector3 VectorHelper::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Quaternion q) {
  return q * (point - pivot) + pivot;
}

Vector2 VectorHelper::RotateVector2(Vector2 v, float angle) {
  if (angle == 0) return v;
  float r = angle * eng::kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool VectorHelper::Approximately(float a, float b, float tolerance) {
  // The bound is inclusive, and a NaN on either side gives false.
  return std::fabs(a - b) <= tolerance;
}

bool VectorHelper::IntersectLineSegments2D(Vector2 p1start, Vector2 p1end, Vector2 p2start,
                                           Vector2 p2end, Vector2& intersection) {
  constexpr float kTolerance = 0.00001f;
  intersection = Vector2{};
  Vector2 r = p1end - p1start, s = p2end - p2start, qp = p2start - p1start;
  float rxs = CrossProduct2D(r, s);
  if (std::fabs(rxs) > kTolerance) {
    // Solves p1start + r * t = p2start + s * u; both must lie in 0..1, so touching ends count. For
    // (0,0)-(2,2) and (0,2)-(2,0), rxs is -8, t and u are 0.5 and the point is (1,1).
    float t = CrossProduct2D(qp, s) / rxs, u = CrossProduct2D(qp, r) / rxs;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    intersection = p1start + r * t;
    return true;
  }
  if (std::fabs(CrossProduct2D(qp, r)) > kTolerance) return false;  // parallel, apart
  float rr = Vector2::Dot(r, r);
  if (rr == 0) return false;  // the first segment is a point
  // On a common line, t0 and t1 place the second segment's ends along the first, in units of r;
  // they are sorted because s may run backwards. For (0,0)-(4,0) and (6,0)-(2,0) they are 1.5 and
  // 0.5, so the overlap is 0.5 to 1 and its middle, (3,0), is returned.
  float t0 = Vector2::Dot(qp, r) / rr, t1 = t0 + Vector2::Dot(s, r) / rr;
  if (t0 > t1) std::swap(t0, t1);
  if (t0 > 1 || t1 < 0) return false;
  intersection = p1start + r * ((std::max(t0, 0.0f) + std::min(t1, 1.0f)) / 2);
  return true;
}

}  // namespace Framework
