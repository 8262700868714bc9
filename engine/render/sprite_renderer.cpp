/*
 * Turns sprites, world text and polylines into screen-space draw commands appended to the caller's
 * list. An EmitDraws with nothing to show returns before touching the list. Otherwise it works out
 * a shape in local or world units, lets the WorldView map it to the screen, and fills four corners
 * running top left, top right, bottom right, bottom left for an unrotated shape.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Tiles beyond this are not drawn: a runaway size must not stall the frame.
constexpr int kMaxTiles = 4096;
}  // namespace

void SpriteRenderer::SetSprite(const std::string& name) {
  sprite_ = SpriteLibrary::Instance().Get(name);
}

void SpriteRenderer::EmitDraws(const WorldView& view, std::vector<DrawCommand>& out) {
  if (!sprite_) return;
  Affine2 m = transform()->localToWorld();
  // Flips mirror the picture around the pivot.
  if (flipX || flipY) m = m * Affine2::TRS({0, 0}, 0, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
  const Vector2 native = sprite_->worldSize(), pivot = sprite_->pivot;
  const Vector2 area = drawMode == SpriteDrawMode::Simple ? native : size;
  // The pivot is a fraction of the area and lands on the local origin: a 2 x 1 area with pivot
  // (0.5, 0.5) spans -1..1 by -0.5..0.5.
  const float x0 = -pivot.x * area.x, y0 = -pivot.y * area.y;
  const float x1 = x0 + area.x, y1 = y0 + area.y;

  DrawCommand cmd;
  cmd.sprite = sprite_;
  cmd.color = color;
  if (drawMode != SpriteDrawMode::Tiled) {
    if (drawMode == SpriteDrawMode::Sliced) {
      // The corners keep the radius they have at the sprite's own size.
      float ppu = view.pixelsPerUnit();
      // Measuring transformed axis vectors takes in the scale but not the position, and a flip
      // leaves the lengths unchanged.
      float w = m.ApplyVector({native.x, 0}).Magnitude() * ppu;
      float h = m.ApplyVector({0, native.y}).Magnitude() * ppu;
      cmd.cornerRadius = kDefaultCornerFraction * std::min(w, h);
    }
    view.Quad(m, x0, y0, x1, y1, cmd.corners);
    out.push_back(std::move(cmd));
    return;
  }
  // A tile without extent would never advance the loops below.
  if (native.x <= 0 || native.y <= 0) return;
  int tiles = 0;
  // The small tolerance stops rounding error from adding a sliver of a tile at the far edge.
  for (float ty = y0; ty < y1 - 1e-5f; ty += native.y) {
    for (float tx = x0; tx < x1 - 1e-5f; tx += native.x) {
      // The count runs across rows, and tiles already emitted stay in the list.
      if (++tiles > kMaxTiles) return;
      // Edge tiles end at the area's border: width 2.5 with native width 1 gives 1, 1 and 0.5.
      view.Quad(m, tx, ty, std::min(tx + native.x, x1), std::min(ty + native.y, y1), cmd.corners);
      out.push_back(cmd);
    }
  }
}

void TextMesh::EmitDraws(const WorldView& view, std::vector<DrawCommand>& out) {
  if (text.empty()) return;
  // A box far larger than any text, placed so its anchor point is at the transform.
  constexpr float kBox = 8192;
  const float em = characterSize * static_cast<float>(fontSize > 0 ? fontSize : 10) / 10.0f *
                   std::fabs(transform()->lossyScale().y);
  Vector2 p = view.ToScreen(transform()->position());
  // The anchor's number is read as a 3 x 3 grid, row by row, so TextAnchor's order matters. Value
  // 5 is column 2, row 1: the box starts 8192 left of and 4096 above the point.
  int a = static_cast<int>(anchor);
  float left = p.x - kBox * 0.5f * static_cast<float>(a % 3);
  float top = p.y - kBox * 0.5f * static_cast<float>(a / 3);
  DrawCommand cmd;
  cmd.kind = DrawCommand::Text;
  SetDrawText(cmd, text);
  cmd.fontSize = em * view.pixelsPerUnit();
  cmd.color = color;
  cmd.alignment = anchor;
  cmd.bold = bold;
  cmd.wordWrap = false;
  cmd.corners[0] = {left, top};
  cmd.corners[1] = {left + kBox, top};
  cmd.corners[2] = {left + kBox, top + kBox};
  cmd.corners[3] = {left, top + kBox};
  out.push_back(std::move(cmd));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = p;
}

void LineRenderer::EmitDraws(const WorldView& view, std::vector<DrawCommand>& out) {
  if (points.size() < 2) return;
  Affine2 m = useWorldSpace ? Affine2{} : transform()->localToWorld();
  const float half = width * 0.5f * view.pixelsPerUnit();
  // Four points give three segments, or four when looped, the last wrapping to point 0 through the
  // modulo.
  const size_t n = points.size(), segments = loop ? n : n - 1;
  DrawCommand cmd;
  cmd.color = color;
  for (size_t i = 0; i < segments; ++i) {
    Vector2 a = view.ToScreen(m.Apply(points[i])), b = view.ToScreen(m.Apply(points[(i + 1) % n]));
    Vector2 d = (b - a).Normalized();
    // Coinciding points have no direction, so no normal to widen along.
    if (d == Vector2{}) continue;
    Vector2 nrm = Vector2{d.y, -d.x} * half;  // towards the top on a y-down screen
    cmd.corners[0] = a + nrm;
    cmd.corners[1] = b + nrm;
    cmd.corners[2] = b - nrm;
    cmd.corners[3] = a - nrm;
    out.push_back(cmd);
  }
}

}  // namespace eng
