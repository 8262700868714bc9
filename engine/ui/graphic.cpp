/*
 * Turns UI graphics into draw commands and works out text sizes. BuildDraw receives a local
 * rectangle and a command: the base version writes the shape kind and the tinted colour, and the
 * picture and text overrides call it first, then add their own fields. Best-fit text picks its
 * size through TextFits, an estimate from character counts, while PreferredSize measures with the
 * layout glyphs.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/rasterizer.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// ---- Graphic ----

void Graphic::Awake() {
  if (!UI::RectOf(gameObject())) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return UI::RectOf(gameObject()); }

Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

bool Graphic::BuildDraw(Rect& /*drawRect*/, DrawCommand& cmd) const {
  cmd.kind = DrawCommand::Shape;
  cmd.color = Mul(color, tint_);
  return true;
}

// ---- Image ----

void Image::SetSprite(const std::string& name) { sprite_ = SpriteLibrary::Instance().Get(name); }

void Image::SetNativeSize() {
  if (auto* rt = rectTransform(); rt && sprite_) rt->set_sizeDelta(sprite_->size);
}

bool Image::BuildDraw(Rect& drawRect, DrawCommand& cmd) const {
  Graphic::BuildDraw(drawRect, cmd);
  cmd.sprite = sprite_;
  if (type == ImageType::Filled) {
    cmd.fill = fillMethod;
    cmd.fillAmount = mathf::Clamp01(fillAmount);
    cmd.fillOrigin = fillOrigin;
    cmd.fillClockwise = fillClockwise;
  }
  // The guards keep the divisors from being zero. A 200 x 100 sprite in a 100 x 100 rectangle
  // gives want 2 and have 1, so the height drops to 50 and y grows by 25 to keep the centre.
  if (preserveAspect && sprite_ && sprite_->size.x > 0 && sprite_->size.y > 0 &&
      drawRect.width > 0 && drawRect.height > 0) {
    float want = sprite_->size.x / sprite_->size.y, have = drawRect.width / drawRect.height;
    Vector2 c = drawRect.center();
    if (have > want)
      drawRect.width = drawRect.height * want;
    else
      drawRect.height = drawRect.width / want;
    drawRect.x = c.x - drawRect.width / 2;
    drawRect.y = c.y - drawRect.height / 2;
  }
  return true;
}

bool RawImage::BuildDraw(Rect& drawRect, DrawCommand& cmd) const {
  Graphic::BuildDraw(drawRect, cmd);
  cmd.sprite = texture;
  return true;
}

// ---- Text ----

int Text::FinalFontSize(Vector2 rectSize) const {
  if (!resizeTextForBestFit) return fontSize;
  // The two limits may be set in either order. With 10 and 40 the loop tries 40 down to 11; 10 is
  // returned untested, even if the text overflows at it.
  int lo = std::min(resizeTextMinSize, resizeTextMaxSize);
  for (int s = std::max(resizeTextMinSize, resizeTextMaxSize); s > lo; --s)
    if (TextFits(text, static_cast<float>(s), rectSize)) return s;
  return lo;
}

int Text::finalFontSize() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  return FinalFontSize({r.width, r.height});
}

Vector2 Text::PreferredSize(float width) const {
  const int size = resizeTextForBestFit ? std::max(resizeTextMinSize, resizeTextMaxSize) : fontSize;
  if (text.empty() || size < 1) return {0, 0};
  GlyphSource& glyphs = LayoutGlyphs();
  static std::vector<std::string_view> lines;  // kept: a bubble sized each spawn allocates nothing
  BreakLines(text, width, true, glyphs, size, bold, lines);
  float widest = 0;
  for (std::string_view line : lines) widest = std::max(widest, glyphs.Measure(line, size, bold).x);
  return {widest, glyphs.Measure(" ", size, bold).y * static_cast<float>(lines.size())};
}

bool Text::BuildDraw(Rect& drawRect, DrawCommand& cmd) const {
  // The base call sets kind to Shape, so it must come before the line that makes this a Text
  // command.
  Graphic::BuildDraw(drawRect, cmd);
  cmd.kind = DrawCommand::Text;
  SetDrawText(cmd, text);
  cmd.fontSize = static_cast<float>(FinalFontSize({drawRect.width, drawRect.height}));
  cmd.alignment = alignment;
  cmd.bold = bold;
  return true;
}

// ---- text metrics ----

namespace {
bool IsLeadByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

int Utf8CodePointCount(std::string_view s) {
  int n = 0;
  for (char c : s) n += IsLeadByte(c) ? 1 : 0;
  return n;
}

// Cuts at the lead byte of code point n + 1, so a multi-byte character is not split; a string with
// n or fewer comes back whole.
std::string_view Utf8Prefix(std::string_view s, int n) {
  int seen = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (IsLeadByte(s[i]) && seen++ == n) return s.substr(0, i);
  return s;
}

bool TextFits(std::string_view text, float fontSize, Vector2 box) {
  if (text.empty()) return true;
  if (fontSize <= 0) return false;
  // At size 20 a glyph counts as 11 wide, so a box 110 wide holds 10 columns. The small addend
  // keeps rounding from flooring an exact fit to 9.
  const int columns = static_cast<int>(std::floor(box.x / (0.55f * fontSize) + 1e-4f));
  int lines = 0;
  size_t start = 0;
  // With <=, text that ends in a newline gets one more pass over an empty paragraph, which counts
  // as a line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(start, end - start);
    ++lines;
    int col = 0;
    size_t w = 0;
    while (w < para.size()) {
      if (para[w] == ' ') {
        ++w;
        continue;
      }
      size_t we = para.find(' ', w);
      if (we == std::string_view::npos) we = para.size();
      int len = Utf8CodePointCount(para.substr(w, we - w));
      if (len > columns) return false;
      // With 5 columns, "ab cd efg" reaches column 2, then 2 + 1 + 2 = 5; efg would need 9, so it
      // opens a second line. A run of spaces counts as one.
      if (col == 0) {
        col = len;
      } else if (col + 1 + len <= columns) {
        col += 1 + len;
      } else {
        ++lines;
        col = len;
      }
      w = we;
    }
    start = end + 1;
  }
  return lines * 1.2f * fontSize <= box.y + 1e-3f;
}

}  // namespace eng
