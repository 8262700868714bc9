#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace eng {

enum class FillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Corner radius of rounded shapes, as a fraction of the quad's shorter side.
constexpr float kDefaultCornerFraction = 0.2f;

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
  // Outline drawn inside the edge; a clear colour falls back to the sprite's outline.
  Color outline = Color::clear();
  float outlineWidth = 0;   // pixels; 0 picks a default when an outline colour is set
  float cornerRadius = -1;  // rounded shapes, pixels; < 0 scales with the quad
  bool drawLabel = true;    // the sprite's label, centred on the quad
  // Text
  std::string text;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wordWrap = true;  // break lines at spaces to fit the quad's width
  // Clip rectangle in screen pixels (masks, scroll viewports); width < 0 means none.
  Rect clip{0, 0, -1, -1};
  // Pixels inside this rectangle are not drawn (outside-mask interaction); width < 0 means none.
  Rect exclude{0, 0, -1, -1};
  // Nor those inside the ellipses inscribed in these rectangles (round masks, such as bites).
  static constexpr int kMaxRoundCuts = 6;
  Rect roundCuts[kMaxRoundCuts];
  uint8_t roundCutCount = 0;
  // Sorting: world first by layer, order, then UI canvases by sorting order, then tree order.
  int64_t sortKey = 0;
  uint64_t sequence = 0;
};

// Copies text into the command, into storage left from an earlier draw-list build when its own
// is too small, so the labels of a steady frame are drawn without allocating.
void SetDrawText(DrawCommand& cmd, std::string_view text);
// Gives a command's text storage back for later ones (a command built, then not drawn).
void RecycleDrawText(DrawCommand& cmd);

// Sources of draw commands register with the DrawList module; the renderer asks them each frame.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual void CollectDraws(std::vector<DrawCommand>& out) = 0;
};

}  // namespace eng
