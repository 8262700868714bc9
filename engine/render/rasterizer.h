#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace eng {

class Engine;

struct Color8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color8&) const = default;
};

// An RGBA8 picture, rows top to bottom, bytes in R, G, B, A order.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  RgbaImage() = default;
  RgbaImage(int w, int h) { Resize(w, h); }
  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  }
  Color8 At(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

// Coverage of one rendered line of text, 0..255 per pixel, row-major.
struct GlyphMask {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
};

// Turns text into coverage. Sources may cache; a returned mask stays valid until the next call.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // Width and line height in pixels of one line of UTF-8 text.
  virtual Vector2 Measure(std::string_view utf8, int pixelSize, bool bold) = 0;
  virtual const GlyphMask& Render(std::string_view utf8, int pixelSize, bool bold) = 0;
};

// Built-in glyphs with no font: each character is a small box outline. Keeps text visible (and
// laid out) wherever no real font is wired in.
class BoxGlyphSource : public GlyphSource {
 public:
  Vector2 Measure(std::string_view utf8, int pixelSize, bool bold) override;
  const GlyphMask& Render(std::string_view utf8, int pixelSize, bool bold) override;

 private:
  GlyphMask mask_;
};

// The lines text is drawn in: explicit breaks, then (when wrapping) greedy breaks at spaces so
// each line fits `width`; a word wider than that keeps a line of its own. `out` is cleared first.
void BreakLines(std::string_view text, float width, bool wrap, GlyphSource& glyphs, int pixelSize,
                bool bold, std::vector<std::string_view>& out);

// The glyphs that layout measures text with: those the front end draws frames with, once it has
// set them (null goes back to the box glyphs), so a rectangle sized to a text holds it as drawn.
GlyphSource& LayoutGlyphs();
void SetLayoutGlyphs(GlyphSource* glyphs);

// Software rasterizer over an RGBA8 buffer of any size. Commands are in reference pixels
// (1080 x 1920, top-left origin) and scaled to the target. Shapes are scanline-filled polygons
// with alpha blending; fills, outlines, clip and exclude rectangles apply per span.
class Rasterizer {
 public:
  Rasterizer(uint8_t* rgba, int width, int height);  // rows of width * 4 bytes
  explicit Rasterizer(RgbaImage& image)
      : Rasterizer(image.pixels.data(), image.width, image.height) {}

  void SetGlyphSource(GlyphSource* glyphs) { glyphs_ = glyphs ? glyphs : &boxes_; }
  GlyphSource& glyphs() { return *glyphs_; }
  int width() const { return width_; }
  int height() const { return height_; }
  float scaleX() const { return sx_; }
  float scaleY() const { return sy_; }

  void Clear(Color c);
  void Draw(const DrawCommand& cmd);
  void Draw(const std::vector<DrawCommand>& cmds) {
    for (const DrawCommand& c : cmds) Draw(c);
  }
  // Clear(background) then Draw(cmds), without the clear where the first command covers it.
  void DrawOver(Color background, const std::vector<DrawCommand>& cmds);

  // Primitives in target pixels, for overlays drawn over a finished frame.
  void FillRect(Rect r, Color c);
  void FillEllipse(Vector2 center, float radius, Color c);
  void DrawText(std::string_view utf8, Rect box, float pixelSize, Color c,
                TextAnchor alignment = TextAnchor::UpperLeft, bool bold = false, bool wrap = false);

 private:
  struct IRect {
    int x0, y0, x1, y1;  // half-open
  };
  struct Edge {
    float y0, y1, x, dxdy;
  };
  void DrawShape(const DrawCommand& cmd);
  void DrawLabel(const DrawCommand& cmd, const IRect& clip);
  void DrawTextIn(std::string_view utf8, Rect box, float pixelSize, Color c, TextAnchor alignment,
                  bool bold, bool wrap, const IRect& clip);
  IRect ClipFor(const DrawCommand& cmd) const;
  // Builds shape outlines in the picture's unit square (x right, y up).
  void ShapePolygon(SpriteShape shape, float pxWidth, float pxHeight, float radiusPx, float inset,
                    std::vector<Vector2>& out) const;
  void ApplyFill(const DrawCommand& cmd, std::vector<Vector2>& poly,
                 std::vector<std::vector<Vector2>>& pieces) const;
  // Fills the contours (even-odd) already in target pixels.
  void FillContours(const std::vector<std::vector<Vector2>>& contours, Color c, const IRect& clip);
  // Calls span(y, x0, x1) for the pixels of each row inside the contours (even-odd).
  template <typename SpanFn>
  void ScanContours(const std::vector<std::vector<Vector2>>& contours, const IRect& clip,
                    SpanFn&& span);
  // Calls run(x0, x1) for the parts of the row's [x0, x1) outside every cut.
  template <typename RunFn>
  void Uncut(int y, int x0, int x1, RunFn&& run);
  template <typename RunFn>
  void UncutFrom(int y, int x0, int x1, RunFn&& run, int firstCut);
  void Span(int y, int x0, int x1, uint32_t premul, uint32_t alpha);
  // A picture mapped onto a quad: target pixel (x, y) samples the picture at
  // (u0 + x * dudx + y * dudy, v0 + x * dvdx + y * dvdy), in picture pixels.
  struct Texture {
    const SpritePicture* picture;
    float u0, dudx, dudy, v0, dvdx, dvdy;
    uint32_t tint[4];  // premultiplied tint, 0..256 per channel
  };
  void TexturedSpan(int y, int x0, int x1, const Texture& t);
  // The picture columns n pixels starting at u read (u += dudx per pixel), kept while a
  // picture's rows start alike; inOrder when they run on one by one.
  const int* Columns(float u, float dudx, int n, int width, bool& inOrder);
  void DrawPicture(const DrawCommand& cmd, const SpritePicture& picture, Color tint, Vector2 origin,
                   Vector2 ex, Vector2 ey, const IRect& clip);
  // The areas a command must not draw, in target pixels: its exclude rectangle, then its round
  // cuts. Set for one command at a time.
  struct Cut {
    float x0, y0, x1, y1;
    bool round;
  };
  void SetCuts(const DrawCommand& cmd);
  // The pixels [l, r) of row y that the cut covers; false when it covers none.
  static bool CutRow(const Cut& cut, int y, int& l, int& r);
  void BlendMask(const GlyphMask& m, int x, int y, Color c, const IRect& clip);

  uint8_t* px_;
  int width_, height_;
  float sx_, sy_;
  Cut cuts_[1 + DrawCommand::kMaxRoundCuts];
  int cut_count_ = 0;
  BoxGlyphSource boxes_;
  GlyphSource* glyphs_ = &boxes_;
  // Scratch storage reused between commands.
  std::vector<Edge> edges_;
  std::vector<int> active_;
  std::vector<float> xs_;
  std::vector<int> cols_;
  float cols_start_ = 0;
  int cols_count_ = 0, cols_run_ = 0;
  int64_t painted_ = 0;  // pixels filled by spans, for DrawOver
  std::vector<Vector2> poly_, inner_;
  std::vector<std::vector<Vector2>> contours_, pieces_, inner_pieces_;
};

// Builds the current engine's draw list and draws it over the camera background.
void RenderFrame(Engine& engine, Rasterizer& r);

}  // namespace eng
