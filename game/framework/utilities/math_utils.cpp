/*
 * Provides stateless helpers for mapping ranges, measuring angles, finding nearest points on a
 * segment and rounding decimals.
 */
#include "game/framework/utilities/math_utils.h"

#include <algorithm>
#include <cmath>

namespace Framework {

using eng::Vector2;
using eng::Vector3;

float MathUtils::Remap(float x, float A, float B, float C, float D) {
  // Not clamped: from 0..10 to 100..200, 5 gives 150 and 20 gives 300. A and B must differ, or
  // this divides by zero.
  return (x - A) / (B - A) * (D - C) + C;
}

float MathUtils::ClampAngle(float angle, float minimumAngle, float maximumAngle) {
  // At most one turn is taken off, so 370 becomes 10 but 725 becomes 365 before the clamp.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, minimumAngle, maximumAngle);
}

float MathUtils::AngleBetween2D(Vector2 a, Vector2 b) {
  double lengths = static_cast<double>(a.Magnitude()) * b.Magnitude();
  if (lengths < 1e-15) return 0;
  // Rounding can push the ratio just past 1, where acos returns NaN.
  double cosine = std::clamp(Vector2::Dot(a, b) / lengths, -1.0, 1.0);
  float angle = static_cast<float>(std::acos(cosine)) * 57.29578f;
  // Against b = (1, 0), a = (0, 1) gives 90 and a = (0, -1) gives 270.
  return a.x * b.y - a.y * b.x > 0 ? 360 - angle : angle;
}

Vector3 MathUtils::DirectionFromAngle(float angle) {
  float r = angle * eng::kDeg2Rad;
  return {std::sin(r), 0, std::cos(r)};
}

Vector3 MathUtils::DirectionFromAngle2D(float angle) {
  float r = angle * eng::kDeg2Rad;
  return {std::cos(r), std::sin(r), 0};
}

Vector3 MathUtils::ProjectPointOnLine(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
  Vector3 toPoint = point - lineStart;
  Vector3 dir = lineEnd - lineStart;
  float length = dir.Magnitude();
  // If the ends coincide, dir stays undivided and the clamp below keeps the result at lineStart.
  if (length > 0.000001f) dir = dir / length;
  float along = std::clamp(Dot(dir, toPoint), 0.0f, length);
  return lineStart + dir * along;
}

float MathUtils::DistanceBetweenPointAndLine(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
  return Vector3::Distance(point, ProjectPointOnLine(point, lineStart, lineEnd));
}

double MathUtils::RoundToEven(double value) {
  double r = std::round(value);  // halves away from zero
  // Halving first picks the even neighbour: 2.5 becomes 1.25, rounds to 1 and doubles to 2.
  if (std::fabs(value - std::trunc(value)) == 0.5) r = 2.0 * std::round(value / 2.0);
  return r;
}

float MathUtils::NormalizeFloat(float value, int fractNum) {
  double scale = std::pow(10.0, fractNum);
  return static_cast<float>(RoundToEven(static_cast<double>(value) * scale) / scale);
}

float MathUtils::GetAngle(Vector3 start, Vector3 end) {
  // The angle points from end towards start, within -180..180.
  return std::atan2(start.z - end.z, start.x - end.x) * eng::kRad2Deg;
}

float MathUtils::GetAngle(Vector2 start, Vector2 end) {
  return std::atan2(start.y - end.y, start.x - end.x) * eng::kRad2Deg;
}

}  // namespace Framework
