/*
 * Breaks debug shapes into line segments and gizmo entries held in static vectors. The line shapes
 * all end in AddLine, while DrawGizmoPoint and DrawGizmoCube push to the gizmo list themselves.
 * Both routes call StartRecordIfNewFrame before pushing, so the first drawing in a new frame
 * empties both lists. Until that drawing comes, readers still get the shapes of the earlier frame.
 * The vectors have no lock, so drawing and reading belong on one thread.
 */
#include "game/framework/utilities/gizmos_drawer.h"

#include <array>

#include "engine/core/engine.h"
#include "game/framework/utilities/vector_helper.h"

namespace Framework {

using eng::Color;
using eng::Vector3;

namespace {
// A colour of all zeros is the "not given" value: white.
Color OrWhite(Color c) { return c == Color{0, 0, 0, 0} ? Color::white() : c; }
}  // namespace

void GizmosDrawer::StartRecordIfNewFrame() {
  // With no engine the frame is -1, the same as the initial _frame, so shapes pile up across calls
  // until Clear.
  int64_t frame = eng::Engine::HasCurrent() ? eng::Engine::Current().time().frameCount : -1;
  if (frame != _frame) Clear();
  _frame = frame;
}

void GizmosDrawer::AddLine(Vector3 start, Vector3 end, Color color, float duration,
                           bool depthTest) {
  StartRecordIfNewFrame();
  _lines.push_back({start, end, OrWhite(color), duration, depthTest});
}

void GizmosDrawer::DrawArrow(Vector3 origin, Vector3 direction, float arrowLength,
                             float /*arrowHeadLength*/, Color color) {
  // Normalising makes arrowLength alone decide the length; only the shaft is recorded.
  AddLine(origin, origin + direction.Normalized() * arrowLength, color);
}

void GizmosDrawer::DrawCross(Vector3 spot, float crossSize, Color color) {
  Vector3 h{crossSize / 2, 0, 0}, v{0, crossSize / 2, 0};
  AddLine(spot - h, spot + h, color);
  AddLine(spot - v, spot + v, color);
}

void GizmosDrawer::DrawArrowEnd(Vector3 arrowEndPosition, Vector3 direction, Color color,
                                float arrowHeadLength, float arrowHeadAngle) {
  // A zero direction gives the look rotation nothing to face.
  if (direction == Vector3{}) return;
  Quaternion look = Quaternion::LookRotation(direction);
  const std::array<Quaternion, 4> turns{
      Quaternion::Euler(arrowHeadAngle, 0, 0), Quaternion::Euler(-arrowHeadAngle, 0, 0),
      Quaternion::Euler(0, arrowHeadAngle, 0), Quaternion::Euler(0, -arrowHeadAngle, 0)};
  // Unlike DrawArrow, the length of direction counts here: the tip lies one whole direction beyond
  // arrowEndPosition.
  Vector3 tip = arrowEndPosition + direction;
  // Local -z points back from the tip; each turn tilts it up, down or sideways before look carries
  // it into world space.
  for (const Quaternion& turn : turns)
    AddLine(tip, tip + (look * turn) * Vector3{0, 0, -1} * arrowHeadLength, color);
}

void GizmosDrawer::DrawRectangle(Vector3 position, eng::Vector2 size, Color color) {
  float hx = size.x / 2, hy = size.y / 2;
  Vector3 bl = position + Vector3{-hx, -hy, 0}, tl = position + Vector3{-hx, hy, 0};
  Vector3 tr = position + Vector3{hx, hy, 0}, br = position + Vector3{hx, -hy, 0};
  AddLine(bl, tl, color);
  AddLine(tl, tr, color);
  AddLine(tr, br, color);
  AddLine(br, bl, color);
}

// Editor-only drawings: there is no editor to draw them in.
void GizmosDrawer::DrawRectangle(eng::Rect, Color) {}
void GizmosDrawer::DrawHandlesBounds(Bounds, Color) {}
void GizmosDrawer::DrawSolidRectangle(Vector3, eng::Vector2, Color, Color) {}

void GizmosDrawer::DrawPoint(Vector3 position, float size, Color color) {
  float h = size / 2;
  // Half-lengths, since each line runs both ways from position: size 2 gives three axis lines of
  // length 2 and two x-y diagonals of about 2.83.
  const std::array<Vector3, 5> arms{Vector3{h, 0, 0}, Vector3{0, h, 0}, Vector3{0, 0, h},
                                    Vector3{h, h, 0}, Vector3{h, -h, 0}};
  for (Vector3 arm : arms) AddLine(position - arm, position + arm, color);
}

void GizmosDrawer::DrawRay(Ray ray, float length, Color color, float duration, bool depthTest) {
  AddLine(ray.origin, ray.origin + ray.direction.Normalized() * length, color, duration, depthTest);
}

void GizmosDrawer::DrawGizmoPoint(Vector3 position, float size, Color color) {
  StartRecordIfNewFrame();
  _gizmos.push_back({Gizmo::Kind::Point, position, {size, size, size}, OrWhite(color)});
}

void GizmosDrawer::DrawCube(Vector3 position, Color color, Vector3 size) {
  Vector3 h = size / 2;
  // Bits 0, 1 and 2 of i pick the far side on x, y and z, so corner 5 is (+x, -y, +z).
  auto corner = [&](int i) {
    return position + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
  };
  // Twelve edges: corners differing in exactly one axis bit.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) AddLine(corner(i), corner(i | bit), color);
}

void GizmosDrawer::DrawGizmoCube(const eng::Transform* transform, Vector3 offset, Vector3 cubeSize,
                                 bool wireOnly) {
  if (!transform) return;
  StartRecordIfNewFrame();
  // Rotation affects only the centre, as a Gizmo stores no orientation: a unit cube under scale
  // (2, 1, 1) is recorded with size (2, 1, 1).
  _gizmos.push_back({wireOnly ? Gizmo::Kind::WireCube : Gizmo::Kind::SolidCube,
                     transform->TransformPoint(offset),
                     Vector3::Scale(transform->lossyScale(), cubeSize), Color::white()});
}

}  // namespace Framework
