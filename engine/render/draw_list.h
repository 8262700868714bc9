#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace eng {

enum class FillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// One thing to draw, already in screen pixels of the reference screen (top-left origin, y down).
// World renderers and UI widgets produce these; the rasterizer only reads them.
struct DrawCommand {
  enum Kind { Shape, Text } kind = Shape;
  // Quad corners in screen pixels: top-left, top-right, bottom-right, bottom-left of the picture.
  Vector2 corners[4];
  const Sprite* sprite = nullptr;  // shape, label; null draws a plain rectangle
  Color color = Color::white();    // multiplied with the sprite colour; alpha includes groups
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool flipX = false, flipY = false;
  // Text
  std::string text;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  // Clip rectangle in screen pixels (masks, scroll viewports); width < 0 means none.
  Rect clip{0, 0, -1, -1};
  // Sorting: world first by layer, order, then UI canvases by sorting order, then tree order.
  int64_t sortKey = 0;
  uint64_t sequence = 0;
};

// Sources of draw commands register with the DrawList module; the renderer asks them each frame.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual void CollectDraws(std::vector<DrawCommand>& out) = 0;
};

}  // namespace eng
