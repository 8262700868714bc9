#pragma once
#include <utility>

#include "engine/core/math.h"

namespace Framework {

// A 3D rotation. Euler angles are applied z, then x, then y (degrees), as scene rotations are.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static Quaternion identity() { return {}; }
  static Quaternion AngleAxis(float angle, eng::Vector3 axis);
  static Quaternion Euler(eng::Vector3 angles);
  static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
  // Turns +z onto forward, keeping +y as close to up as it can.
  static Quaternion LookRotation(eng::Vector3 forward, eng::Vector3 up = {0, 1, 0});
  Quaternion operator*(const Quaternion& o) const;
  eng::Vector3 operator*(eng::Vector3 v) const;
};

struct VectorHelper {
  // Components to the nearest whole number, midpoints to even.
  static eng::Vector2 RoundVector(eng::Vector2 vector);
  static eng::Vector3 RoundVector(eng::Vector3 vector);
  // Each component uniform between the bounds' components.
  static eng::Vector2 RandomVector(eng::Vector2 minimum, eng::Vector2 maximum);
  static eng::Vector3 RandomVector(eng::Vector3 minimum, eng::Vector3 maximum);
  // Directions with no negative component (zero when the draw is too short to normalize).
  static eng::Vector2 GetRandomDirVector2();
  static eng::Vector3 GetRandomDirVector3();
  // Counter-clockwise by angle degrees about the pivot; z of the result is 0.
  static eng::Vector3 RotatePointAroundPivot(eng::Vector2 point, eng::Vector2 pivot, float angle);
  static eng::Vector3 RotatePointAroundPivot(eng::Vector3 point, eng::Vector3 pivot,
                                             eng::Vector3 angles);
  static eng::Vector3 RotatePointAroundPivot(eng::Vector3 point, eng::Vector3 pivot,
                                             Quaternion quaternion);
  static eng::Vector2 RotateVector2(eng::Vector2 vector, float angle);
  template <typename T>
  static void Swap(T& lhs, T& rhs) {
    using std::swap;
    swap(lhs, rhs);
  }
  static bool Approximately(float a, float b, float tolerance);
  static float CrossProduct2D(eng::Vector2 a, eng::Vector2 b) { return a.x * b.y - a.y * b.x; }
  // Whether the segments meet; `intersection` is the meeting point (zero when they do not).
  static bool IntersectLineSegments2D(eng::Vector2 p1start, eng::Vector2 p1end,
                                      eng::Vector2 p2start, eng::Vector2 p2end,
                                      eng::Vector2& intersection);
};

}  // namespace Framework
