#pragma once
#include "engine/core/math.h"

namespace Framework {

// Angles are in degrees unless named otherwise.
struct MathUtils {
  static float Remap(float x, float A, float B, float C, float D);
  static float ClampAngle(float angle, float minimumAngle, float maximumAngle);
  // Angle from vectorB to vectorA, 0..360: against (1, 0) the counter-clockwise angle of A.
  static float AngleBetween2D(eng::Vector2 vectorA, eng::Vector2 vectorB);
  static eng::Vector3 DirectionFromAngle(float angle);    // (sin a, 0, cos a)
  static eng::Vector3 DirectionFromAngle2D(float angle);  // (cos a, sin a, 0)
  // Nearest point of the segment lineStart..lineEnd.
  static eng::Vector3 ProjectPointOnLine(eng::Vector3 point, eng::Vector3 lineStart,
                                         eng::Vector3 lineEnd);
  static float DistanceBetweenPointAndLine(eng::Vector3 point, eng::Vector3 lineStart,
                                           eng::Vector3 lineEnd);
  // Rounded to fractNum decimals, midpoints to the even digit.
  static float NormalizeFloat(float value, int fractNum);
  static float GetAngle(eng::Vector3 start, eng::Vector3 end);  // in the x-z plane
  static float GetAngle(eng::Vector2 start, eng::Vector2 end);

  // Nearest whole number, midpoints to even (2.5 -> 2, 3.5 -> 4).
  static double RoundToEven(double value);
  static float Dot(eng::Vector3 a, eng::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};

}  // namespace Framework
