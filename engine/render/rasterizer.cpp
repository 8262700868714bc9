/*
 * Paints draw commands into an RGBA8 buffer on the CPU. RenderFrame has DrawList build the
 * commands, and DrawOver lays the background and draws them in order. Corners arrive in reference
 * pixels and are scaled by sx_ and sy_; shapes are built in a unit square with y up, trimmed by
 * the fill, mapped to the target and scanned into runs. Uncut takes the masked parts out of each
 * run before the pixel kernels see it. The cuts are shared state, set for one command and dropped
 * after it, and the scratch lists are members, so commands must be drawn one at a time.
 */
#include "engine/render/rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/input/input.h"
#include "engine/render/draw_list_module.h"
#include "engine/render/pixel_rows.h"

namespace eng {

namespace {

constexpr float kDefaultOutlinePx = 4;  // reference pixels

// Rounds to nearest: 0.5 gives 128, and an alpha below about 0.002 becomes 0 and paints nothing.
uint8_t To8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Premultiplied RGBA packed in memory order.
uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Copied as bytes, so R comes first in memory whatever the machine's byte order.
  uint8_t bytes[4] = {r, g, b, a};
  uint32_t v;
  std::memcpy(&v, bytes, 4);
  return v;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// What a shape command paints with.
struct Inks {
  Color fill, outline;
  bool label;
};
// Shared by DrawShape and DrawOver, so the test for an opaque backdrop sees the colours that are
// drawn. The command's outline wins over the sprite's when it has any alpha.
Inks InksOf(const DrawCommand& cmd) {
  const Sprite* sp = cmd.sprite;
  Inks inks{sp ? Multiply(cmd.color, sp->color) : cmd.color,
            cmd.outline.a > 0 ? cmd.outline : (sp ? sp->outline : Color::clear()),
            sp && cmd.drawLabel && !sp->label.empty()};
  // The fill already holds the command's alpha through the product; the outline takes it here, so
  // fading a command fades both.
  inks.outline.a *= cmd.color.a;
  return inks;
}

using pixels::MulDiv255;

inline int CeilToInt(float v) {
  // The cast truncates towards zero, which is already the ceiling for negatives: -1.5 gives -1,
  // while 1.2 gives 1 and the comparison adds 1.
  int i = static_cast<int>(v);
  return i + (v > static_cast<float>(i));
}

// Unit shapes in the picture square (x right, y up).
const std::vector<Vector2>& UnitCircle(int segments) {
  // Tables of 16, 32, 64 and 128 points, each built on first use. The count asked for is rounded
  // up to the next table, and 128 is the most there is.
  static std::array<std::vector<Vector2>, 4> tables;
  int slot = segments <= 16 ? 0 : segments <= 32 ? 1 : segments <= 64 ? 2 : 3;
  auto& t = tables[static_cast<size_t>(slot)];
  if (t.empty()) {
    int n = 16 << slot;
    for (int i = 0; i < n; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      t.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
  }
  return t;
}

const std::vector<Vector2>& UnitStar() {
  static const std::vector<Vector2> pts = [] {
    std::vector<Vector2> v;
    // Ten points from the top tip on, alternating between radius 0.5 and 0.21. The shift of 0.03
    // lowers the figure, which puts the top tip at 0.97.
    for (int i = 0; i < 10; ++i) {
      float r = i % 2 ? 0.5f * 0.42f : 0.5f;
      float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
      v.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a) - 0.03f});
    }
    return v;
  }();
  return pts;
}

const std::vector<Vector2>& UnitHeart() {
  static const std::vector<Vector2> pts = [] {
    std::vector<Vector2> v;
    // The curve's extent is measured first and then stretched to the unit square, so the heart
    // touches all four sides of its box.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int i = 0; i < 64; ++i) {
      float t = 2 * kPi * static_cast<float>(i) / 64;
      float s = std::sin(t);
      Vector2 p{16 * s * s * s,
                13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)};
      v.push_back(p);
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
      y1 = std::max(y1, p.y);
    }
    for (Vector2& p : v) p = {(p.x - x0) / (x1 - x0), (p.y - y0) / (y1 - y0)};
    return v;
  }();
  return pts;
}

// Keeps the part of a polygon where a*x + b*y + c >= 0.
void ClipHalfPlane(std::vector<Vector2>& poly, float a, float b, float c) {
  if (poly.empty()) return;
  std::vector<Vector2> out;
  out.reserve(poly.size() + 4);
  for (size_t i = 0; i < poly.size(); ++i) {
    // Walks each edge from p to q: a corner on the kept side is copied, and where the sides differ
    // the crossing is added at fp / (fp - fq). With fp = 1 and fq = -3 that is a quarter of the
    // way. Because the sides differ, the divisor is not zero.
    Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
    float fp = a * p.x + b * p.y + c, fq = a * q.x + b * q.y + c;
    if (fp >= 0) out.push_back(p);
    if ((fp >= 0) != (fq >= 0)) out.push_back(p + (q - p) * (fp / (fp - fq)));
  }
  poly.swap(out);
}

// Radial fills: the centre (picture square) and the angle range (degrees, y up) they sweep.
struct Sweep {
  Vector2 center;
  float lo, hi;
};
Sweep RadialSweep(FillMethod m, int origin) {
  // Keeps the origin within the four entries, negative values included.
  origin &= 3;
  if (m == FillMethod::Radial90) {
    static const Sweep s[4] = {
        {{0, 0}, 0, 90}, {{0, 1}, -90, 0}, {{1, 1}, 180, 270}, {{1, 0}, 90, 180}};
    return s[origin];
  }
  if (m == FillMethod::Radial180) {
    static const Sweep s[4] = {
        {{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 90}, {{0.5f, 1}, 180, 360}, {{1, 0.5f}, 90, 270}};
    return s[origin];
  }
  static const float start[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  // The range is the full turn that ends at start, so clockwise fills run down from start and the
  // others up from start - 360, the same direction.
  return {{0.5f, 0.5f}, start[origin] - 360, start[origin]};
}

size_t CodepointCount(std::string_view s) {
  size_t n = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so just the first byte of each is
  // counted.
  for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
  return n;
}

}  // namespace

// ---- built-in glyphs ----

Vector2 BoxGlyphSource::Measure(std::string_view utf8, int pixelSize, bool /*bold*/) {
  return {
      std::ceil(0.6f * static_cast<float>(pixelSize) * static_cast<float>(CodepointCount(utf8))),
      std::ceil(1.2f * static_cast<float>(pixelSize))};
}

// Draws each character as a hollow box in a cell 0.6 of the size wide, with 12% of the cell free
// on either side; a space leaves its cell empty. The mask is a member, so the returned reference
// shows this text only until the next call.
const GlyphMask& BoxGlyphSource::Render(std::string_view utf8, int pixelSize, bool bold) {
  Vector2 size = Measure(utf8, pixelSize, bold);
  mask_.width = static_cast<int>(size.x);
  mask_.height = static_cast<int>(size.y);
  mask_.alpha.assign(static_cast<size_t>(mask_.width) * static_cast<size_t>(mask_.height), 0);
  const float adv = 0.6f * static_cast<float>(pixelSize);
  const int top = static_cast<int>(0.25f * static_cast<float>(pixelSize));
  const int bottom =
      std::min(mask_.height, static_cast<int>(1.05f * static_cast<float>(pixelSize)));
  // At 22 pixels the stroke is 2, or 3 when bold; small sizes keep at least 1.
  const int stroke = std::max(1, pixelSize / (bold ? 7 : 11));
  int index = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(utf8[i]);
    if ((ch & 0xC0) == 0x80) continue;
    int x0 = static_cast<int>(static_cast<float>(index) * adv + adv * 0.12f);
    int x1 =
        std::min(mask_.width, static_cast<int>(static_cast<float>(index + 1) * adv - adv * 0.12f));
    ++index;
    if (ch == ' ') continue;
    for (int y = top; y < bottom; ++y)
      for (int x = x0; x < x1; ++x) {
        bool edge = y < top + stroke || y >= bottom - stroke || x < x0 + stroke || x >= x1 - stroke;
        if (edge) mask_.alpha[static_cast<size_t>(y * mask_.width + x)] = 255;
      }
  }
  return mask_;
}

// ---- rasterizer ----

Rasterizer::Rasterizer(uint8_t* rgba, int width, int height)
    : px_(rgba),
      width_(width),
      height_(height),
      sx_(static_cast<float>(width) / kReferenceWidth),
      sy_(static_cast<float>(height) / kReferenceHeight) {}

void Rasterizer::Clear(Color c) {
  uint32_t v = Pack(To8(c.r), To8(c.g), To8(c.b), To8(c.a));
  const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  if (bytes == 0) return;
  // Copies of a small block of the colour that stays in cache: a fill's speed, not a store per
  // pixel.
  alignas(64) static thread_local uint8_t block[4096];
  static thread_local uint32_t blockColor = 0;
  static thread_local bool blockReady = false;
  if (!blockReady || blockColor != v) {
    for (size_t i = 0; i < sizeof block; i += 4) std::memcpy(block + i, &v, 4);
    blockColor = v;
    blockReady = true;
  }
  // The last copy is cut short: 10000 bytes take copies of 4096, 4096 and 1808. The block holds
  // whole pixels, so each copy starts on a pixel.
  for (size_t done = 0; done < bytes; done += sizeof block)
    std::memcpy(px_ + done, block, std::min(sizeof block, bytes - done));
}

// Scales the command's cut-outs to target pixels and drops empty ones. The caller sets cut_count_
// back to 0 after the command; otherwise direct draws such as FillRect would be cut too.
void Rasterizer::SetCuts(const DrawCommand& cmd) {
  cut_count_ = 0;
  auto add = [&](const Rect& r, bool round) {
    if (r.width <= 0 || r.height <= 0) return;
    cuts_[cut_count_++] = {r.x * sx_, r.y * sy_, (r.x + r.width) * sx_, (r.y + r.height) * sy_,
                           round};
  };
  if (cmd.exclude.width >= 0 && cmd.exclude.height >= 0) add(cmd.exclude, false);
  for (int i = 0; i < cmd.roundCutCount && i < DrawCommand::kMaxRoundCuts; ++i)
    add(cmd.roundCuts[i], true);
}

// Finds the columns from l up to r that a cut removes from row y, or returns false when it removes
// none. A rectangle rounds its sides to whole pixels; an ellipse is measured at the row's centre.
bool Rasterizer::CutRow(const Cut& cut, int y, int& l, int& r) {
  if (!cut.round) {
    if (y < std::lround(cut.y0) || y >= std::lround(cut.y1)) return false;
    l = static_cast<int>(std::lround(cut.x0));
    r = static_cast<int>(std::lround(cut.x1));
    return l < r;
  }
  const float cx = (cut.x0 + cut.x1) / 2, cy = (cut.y0 + cut.y1) / 2;
  const float rx = (cut.x1 - cut.x0) / 2, ry = (cut.y1 - cut.y0) / 2;
  // The distance from the centre in units of ry; SetCuts has dropped cuts without height, which
  // would divide by zero here. With rx = 10 and dy = 0.6, half is 10 * sqrt(0.64) = 8.
  const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
  if (dy <= -1 || dy >= 1) return false;
  const float half = rx * std::sqrt(1 - dy * dy);
  l = static_cast<int>(std::lround(cx - half));
  r = static_cast<int>(std::lround(cx + half));
  return l < r;
}

// Columns 0 to 100 with a cut from 20 to 50 split into 0 to 20 and 50 to 100. Each side is then
// tried against the later cuts only, so the depth is bounded by the number of cuts, and what
// survives the last one reaches run.
template <typename RunFn>
void Rasterizer::UncutFrom(int y, int x0, int x1, RunFn&& run, int firstCut) {
  // The row around each cut: the two sides go on past the cuts already met.
  for (int i = firstCut; i < cut_count_; ++i) {
    int l, r;
    if (!CutRow(cuts_[i], y, l, r) || l >= x1 || r <= x0) continue;
    if (x0 < l) UncutFrom(y, x0, l, run, i + 1);
    if (x1 > r) UncutFrom(y, r, x1, run, i + 1);
    return;
  }
  run(x0, x1);
}

template <typename RunFn>
inline void Rasterizer::Uncut(int y, int x0, int x1, RunFn&& run) {
  if (cut_count_ == 0)
    run(x0, x1);
  else
    UncutFrom(y, x0, x1, run, 0);
}

void Rasterizer::Span(int y, int x0, int x1, uint32_t premul, uint32_t alpha) {
  Uncut(y, x0, x1, [&](int a, int b) {
    uint8_t* p = px_ + (static_cast<size_t>(y) * static_cast<size_t>(width_) + a) * 4;
    // DrawOver reads this to tell whether the first command covered the whole target.
    painted_ += b - a;
    if (alpha == 255)
      pixels::FillRow(p, b - a, premul);
    else
      pixels::BlendColorRow(p, b - a, premul, alpha);
  });
}

// Turns closed polygons into runs of pixels by the even-odd rule over all contours together. Edges
// are sorted by their upper end, join active_ once a row's centre reaches them and leave when it
// reaches their lower end. The crossings of each row are put in order and filled between pairs.
template <typename SpanFn>
void Rasterizer::ScanContours(const std::vector<std::vector<Vector2>>& contours, const IRect& clip,
                              SpanFn&& span) {
  if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
  edges_.clear();
  float ymin = 1e30f, ymax = -1e30f;
  for (const auto& poly : contours) {
    for (size_t i = 0; i < poly.size(); ++i) {
      Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
      // A horizontal edge adds no crossing and would divide by zero in the slope.
      if (p.y == q.y) continue;
      if (p.y > q.y) std::swap(p, q);
      edges_.push_back({p.y, q.y, p.x, (q.x - p.x) / (q.y - p.y)});
      ymin = std::min(ymin, p.y);
      ymax = std::max(ymax, q.y);
    }
  }
  if (edges_.empty()) return;
  std::sort(edges_.begin(), edges_.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });
  const int yStart = std::max(clip.y0, static_cast<int>(std::floor(ymin)));
  const int yEnd = std::min(clip.y1, static_cast<int>(std::ceil(ymax)));
  active_.clear();
  // An edge crosses a row once at most, so this is room enough for any row.
  xs_.resize(edges_.size());
  float* xs = xs_.data();
  size_t next = 0;
  // From 2.3 to 5.5 this fills columns 2, 3 and 4: the centre at 5.5 lies on the right side and is
  // left to a neighbour, so two shapes sharing that side neither overlap nor leave a gap.
  auto fill = [&](int y, float left, float right) {
    // Pixels whose centres lie in [left, right).
    int x0 = std::max(clip.x0, CeilToInt(left - 0.5f));
    int x1 = std::min(clip.x1, CeilToInt(right - 0.5f));
    if (x0 < x1) span(y, x0, x1);
  };
  for (int y = yStart; y < yEnd; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    while (next < edges_.size() && edges_[next].y0 <= yc)
      active_.push_back(static_cast<int>(next++));
    size_t n = 0, kept = 0;
    for (int i : active_) {
      const Edge& e = edges_[static_cast<size_t>(i)];
      // The lower end is excluded and the upper included, so a corner where one edge ends and the
      // next begins counts once and the crossings stay paired.
      if (e.y1 <= yc) continue;
      active_[kept++] = i;
      xs[n++] = e.x + (yc - e.y0) * e.dxdy;
    }
    active_.resize(kept);
    if (n == 2) {  // convex shapes: the common case
      fill(y, std::min(xs[0], xs[1]), std::max(xs[0], xs[1]));
      continue;
    }
    for (size_t i = 1; i < n; ++i) {
      float v = xs[i];
      size_t j = i;
      for (; j > 0 && xs[j - 1] > v; --j) xs[j] = xs[j - 1];
      xs[j] = v;
    }
    for (size_t i = 0; i + 1 < n; i += 2) fill(y, xs[i], xs[i + 1]);
  }
}

void Rasterizer::FillContours(const std::vector<std::vector<Vector2>>& contours, Color c,
                              const IRect& clip) {
  const uint32_t a = To8(c.a);
  if (a == 0) return;
  // White at alpha 128 packs as 128 in each channel. No channel exceeds the alpha, which
  // BlendColorRow relies on.
  const uint32_t premul = Pack(
      static_cast<uint8_t>(MulDiv255(To8(c.r), a)), static_cast<uint8_t>(MulDiv255(To8(c.g), a)),
      static_cast<uint8_t>(MulDiv255(To8(c.b), a)), static_cast<uint8_t>(a));
  ScanContours(contours, clip, [&](int y, int x0, int x1) { Span(y, x0, x1, premul, a); });
}

// Lists the picture columns for a run that starts at u and keeps them for later rows, since rows
// of an upright picture start at the same u. Only u is compared, so dudx and width must stay the
// same until DrawPicture resets cols_count_. A longer list also serves a shorter run, because it
// begins the same way. inOrder reports that the first n columns are consecutive.
const int* Rasterizer::Columns(float u, float dudx, int n, int width, bool& inOrder) {
  if (cols_count_ < n || std::memcmp(&u, &cols_start_, sizeof u) != 0) {
    if (cols_.size() < static_cast<size_t>(n)) cols_.resize(static_cast<size_t>(n));
    cols_start_ = u;
    for (int k = 0; k < n; ++k, u += dudx) cols_[k] = std::clamp(static_cast<int>(u), 0, width - 1);
    cols_count_ = n;
    cols_run_ = 1;
    while (cols_run_ < n && cols_[cols_run_] == cols_[0] + cols_run_) ++cols_run_;
  }
  inOrder = n <= cols_run_;
  return cols_.data();
}

void Rasterizer::TexturedSpan(int y, int x0, int x1, const Texture& t) {
  Uncut(y, x0, x1, [&](int a, int b) {
    const SpritePicture& pic = *t.picture;
    const float yc = static_cast<float>(y) + 0.5f;
    // Sampled at pixel centres and from the run's own start, so a run that begins behind a cut
    // still reads the right part of the picture.
    float u = t.u0 + (static_cast<float>(a) + 0.5f) * t.dudx + yc * t.dudy;
    float v = t.v0 + (static_cast<float>(a) + 0.5f) * t.dvdx + yc * t.dvdy;
    uint8_t* p = px_ + (static_cast<size_t>(y) * static_cast<size_t>(width_) + a) * 4;
    // Nearest sample: drawings are rendered at the size they are drawn.
    auto rowOf = [&](float at) {
      const int py = std::clamp(static_cast<int>(at), 0, pic.height - 1);
      return &pic.pixels[static_cast<size_t>(py) * static_cast<size_t>(pic.width) * 4];
    };
    if (t.dvdx == 0) {
      // The row reads one picture row, through columns that depend only on where it starts.
      const uint8_t* row = rowOf(v);
      bool inOrder;
      const int* cols = Columns(u, t.dudx, b - a, pic.width, inOrder);
      // Consecutive columns can be read straight from the picture row, which spares the kernel its
      // lookups.
      if (inOrder)
        pixels::BlendPictureRow(p, row + 4 * static_cast<size_t>(cols[0]), nullptr, b - a, t.tint);
      else
        pixels::BlendPictureRow(p, row, cols, b - a, t.tint);
      return;
    }
    // A turned picture changes its row along the run, so each pixel is looked up by itself.
    for (int x = a; x < b; ++x, p += 4, u += t.dudx, v += t.dvdx) {
      const int px = std::clamp(static_cast<int>(u), 0, pic.width - 1);
      pixels::BlendPicturePixel(p, rowOf(v) + 4 * static_cast<size_t>(px), t.tint);
    }
  });
}

void Rasterizer::DrawPicture(const DrawCommand& cmd, const SpritePicture& pic, Color tint,
                             Vector2 origin, Vector2 ex, Vector2 ey, const IRect& clip) {
  // Target pixel q = origin + ex * s + ey * t over the unit square (t up); the picture's rows run
  // down, so its pixel is (s * W, (1 - t) * H).
  const float det = ex.x * ey.y - ex.y * ey.x;
  // Corners squashed to a line have no inverse mapping.
  if (std::abs(det) < 1e-6f) return;
  const float isx = ey.y / det, isy = -ey.x / det;  // s = isx * dx + isy * dy
  const float itx = -ex.y / det, ity = ex.x / det;  // t = itx * dx + ity * dy
  const float w = static_cast<float>(pic.width), h = static_cast<float>(pic.height);
  Texture t{&pic, 0, isx * w, isy * w, h, -itx * h, -ity * h, {}};
  // The offsets are the values at target position (0, 0), so TexturedSpan needs just x and y. With
  // origin (10, 0), ex (20, 0), an upright ey and w = 40, dudx is 2 and u0 is -20, and x = 10
  // gives u = 0.
  t.u0 = -(origin.x * t.dudx + origin.y * t.dudy);
  t.v0 = h + (origin.x * itx + origin.y * ity) * h;
  const float a = std::clamp(tint.a, 0.0f, 1.0f);
  // The picture's pixels are premultiplied, so the tint's alpha goes into the colour factors too.
  const float premul[4] = {tint.r * a, tint.g * a, tint.b * a, a};
  for (int c = 0; c < 4; ++c)
    t.tint[c] = static_cast<uint32_t>(std::lround(std::clamp(premul[c], 0.0f, 1.0f) * 256));
  ShapePolygon(SpriteShape::Rect, 1, 1, -1, 0, poly_);
  ApplyFill(cmd, poly_, pieces_);
  for (auto& piece : pieces_)
    for (Vector2& p : piece) p = origin + ex * p.x + ey * p.y;
  // The kept columns belong to an earlier picture, which may have started at the same u.
  cols_count_ = 0;
  ScanContours(pieces_, clip, [&](int y, int x0, int x1) { TexturedSpan(y, x0, x1, t); });
}

// A negative clip size means no clip; a zero size leaves an empty rectangle and nothing is drawn.
// Starting from the whole target and only shrinking keeps the writes inside the buffer.
Rasterizer::IRect Rasterizer::ClipFor(const DrawCommand& cmd) const {
  IRect r{0, 0, width_, height_};
  if (cmd.clip.width >= 0 && cmd.clip.height >= 0) {
    r.x0 = std::max(r.x0, static_cast<int>(std::lround(cmd.clip.x * sx_)));
    r.y0 = std::max(r.y0, static_cast<int>(std::lround(cmd.clip.y * sy_)));
    r.x1 = std::min(r.x1, static_cast<int>(std::lround((cmd.clip.x + cmd.clip.width) * sx_)));
    r.y1 = std::min(r.y1, static_cast<int>(std::lround((cmd.clip.y + cmd.clip.height) * sy_)));
  }
  return r;
}

// Writes a shape's contour in the unit square, drawn in by inset pixels for the inner edge of an
// outline. w and h are the size in target pixels and turn pixels into fractions: an inset of 4 on
// a width of 100 gives tx = 0.04, so the box runs from 0.04 to 0.96.
void Rasterizer::ShapePolygon(SpriteShape shape, float w, float h, float radius, float inset,
                              std::vector<Vector2>& out) const {
  out.clear();
  // At 0.5 the inner box has shrunk to a line, so an outline wider than the shape fills it
  // completely.
  const float tx = std::min(0.5f, inset / std::max(w, 1e-3f));
  const float ty = std::min(0.5f, inset / std::max(h, 1e-3f));
  const float bw = 1 - 2 * tx, bh = 1 - 2 * ty;
  auto box = [&](const std::vector<Vector2>& unit) {
    for (const Vector2& p : unit) out.push_back({tx + p.x * bw, ty + p.y * bh});
  };
  switch (shape) {
    case SpriteShape::Ellipse: {
      // A size of 100 pixels asks for 50 points and gets the table of 64.
      int segs = static_cast<int>(std::sqrt(std::max(w, h)) * 5);
      box(UnitCircle(segs));
      break;
    }
    case SpriteShape::Triangle:
      box({{0, 0}, {1, 0}, {0.5f, 1}});
      break;
    case SpriteShape::Star:
      box(UnitStar());
      break;
    case SpriteShape::Heart:
      box(UnitHeart());
      break;
    case SpriteShape::RoundedRect: {
      float r = radius < 0 ? kDefaultCornerFraction * std::min(w, h) : radius;
      // The radius is held to half the shorter side. Taking the inset off it keeps the inner and
      // outer corners around the same centre.
      r = std::min(r, 0.5f * std::min(w, h)) - inset;
      // Smaller radii fall through to the plain rectangle, drawn in by the same inset.
      if (r >= 0.75f) {
        const float rx = r / w, ry = r / h;
        const int segs = std::clamp(static_cast<int>(r / 3), 2, 10);
        const Vector2 centers[4] = {{1 - tx - rx, 1 - ty - ry},
                                    {tx + rx, 1 - ty - ry},
                                    {tx + rx, ty + ry},
                                    {1 - tx - rx, ty + ry}};
        for (int c = 0; c < 4; ++c)
          for (int i = 0; i <= segs; ++i) {
            float a = (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(segs)) *
                      kPi / 2;
            out.push_back({centers[c].x + rx * std::cos(a), centers[c].y + ry * std::sin(a)});
          }
        break;
      }
      [[fallthrough]];
    }
    case SpriteShape::Rect:
      box({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
      break;
  }
}

// Leaves in pieces what the command's fill shows of poly: all of it at 1 or more, nothing at 0 or
// less. poly may be clipped in place, so callers build it again before the next use.
void Rasterizer::ApplyFill(const DrawCommand& cmd, std::vector<Vector2>& poly,
                           std::vector<std::vector<Vector2>>& pieces) const {
  pieces.clear();
  const float amount = cmd.fillAmount;
  if (cmd.fill == FillMethod::None || amount >= 1) {
    pieces.push_back(poly);
    return;
  }
  if (amount <= 0) return;
  switch (cmd.fill) {
    case FillMethod::Horizontal:
      if (cmd.fillOrigin == 1)
        ClipHalfPlane(poly, 1, 0, amount - 1);  // x >= 1 - amount
      else
        ClipHalfPlane(poly, -1, 0, amount);  // x <= amount
      pieces.push_back(poly);
      return;
    case FillMethod::Vertical:
      if (cmd.fillOrigin == 1)
        ClipHalfPlane(poly, 0, 1, amount - 1);
      else
        ClipHalfPlane(poly, 0, -1, amount);
      pieces.push_back(poly);
      return;
    default:
      break;
  }
  Sweep s = RadialSweep(cmd.fill, cmd.fillOrigin);
  const float range = s.hi - s.lo;
  // A clockwise fill of 0.75 from the top of a full turn has hi = 90 and lo = 90 - 270 = -180,
  // which the loop splits into wedges from -180 to 0 and from 0 to 90.
  float lo = cmd.fillClockwise ? s.hi - amount * range : s.lo;
  float hi = cmd.fillClockwise ? s.hi : s.lo + amount * range;
  // Wedges of at most half a turn are the meet of two half-planes.
  while (lo < hi - 1e-4f) {
    float end = std::min(hi, lo + 180);
    float a0 = lo * kDeg2Rad, a1 = end * kDeg2Rad;
    Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    std::vector<Vector2> piece = poly;
    // Left of d0: d0.x*(y-cy) - d0.y*(x-cx) >= 0; right of d1: d1.y*(x-cx) - d1.x*(y-cy) >= 0.
    ClipHalfPlane(piece, -d0.y, d0.x, d0.y * s.center.x - d0.x * s.center.y);
    ClipHalfPlane(piece, d1.y, -d1.x, d1.x * s.center.y - d1.y * s.center.x);
    if (piece.size() >= 3) pieces.push_back(std::move(piece));
    lo = end;
  }
}

void Rasterizer::DrawShape(const DrawCommand& cmd) {
  const Sprite* sp = cmd.sprite;
  const Inks inks = InksOf(cmd);
  const Color fillColor = inks.fill, outline = inks.outline;
  const bool hasLabel = inks.label;
  if (fillColor.a <= 0 && outline.a <= 0 && !hasLabel) return;

  Vector2 c[4];
  for (int i = 0; i < 4; ++i) c[i] = {cmd.corners[i].x * sx_, cmd.corners[i].y * sy_};
  // Picture square to target pixels: origin at the bottom-left corner, y up.
  Vector2 origin = c[3], ex = c[2] - c[3], ey = c[0] - c[3];
  // The origin moves to the opposite side and the axis turns round, so the fill and the picture
  // are mirrored along with the shape.
  if (cmd.flipX) origin += ex, ex = -ex;
  if (cmd.flipY) origin += ey, ey = -ey;
  const float w = ex.Magnitude(), h = ey.Magnitude();
  // Too small to show, and ShapePolygon divides by these sizes. No cuts are set yet, so none need
  // dropping.
  if (w < 0.25f || h < 0.25f) return;
  const IRect clip = ClipFor(cmd);
  SetCuts(cmd);
  if (const SpritePicture* picture = sp ? sp->Picture() : nullptr) {
    // The drawing has its own colours: only the command's tint colours it, not the colour the
    // sprite's shape would have been filled with.
    DrawPicture(cmd, *picture, cmd.color, origin, ex, ey, clip);
    // A picture is drawn alone, without outline or label.
    cut_count_ = 0;
    return;
  }

  const SpriteShape shape = sp ? sp->shape : SpriteShape::Rect;
  const float scale = std::min(sx_, sy_);
  // A negative radius asks ShapePolygon for its default, so it is passed on unscaled.
  const float radius = cmd.cornerRadius < 0 ? -1 : cmd.cornerRadius * scale;
  auto toTarget = [&](std::vector<std::vector<Vector2>>& pieces) {
    for (auto& piece : pieces)
      for (Vector2& p : piece) p = origin + ex * p.x + ey * p.y;
  };

  ShapePolygon(shape, w, h, radius, 0, poly_);
  ApplyFill(cmd, poly_, pieces_);
  toTarget(pieces_);
  if (fillColor.a > 0) FillContours(pieces_, fillColor, clip);

  if (outline.a > 0) {
    float t = (cmd.outlineWidth > 0 ? cmd.outlineWidth : kDefaultOutlinePx) * scale;
    // The fill trims the inner contour as well, so a partly filled shape gets no line along the
    // cut.
    ShapePolygon(shape, w, h, radius, t, inner_);
    ApplyFill(cmd, inner_, inner_pieces_);
    toTarget(inner_pieces_);
    // Even-odd over outer and inner leaves the ring.
    pieces_.insert(pieces_.end(), inner_pieces_.begin(), inner_pieces_.end());
    FillContours(pieces_, outline, clip);
  }
  if (hasLabel) DrawLabel(cmd, clip);
  cut_count_ = 0;
}

void Rasterizer::DrawLabel(const DrawCommand& cmd, const IRect& clip) {
  const Sprite& sp = *cmd.sprite;
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (const Vector2& p : cmd.corners) {
    x0 = std::min(x0, p.x * sx_), x1 = std::max(x1, p.x * sx_);
    y0 = std::min(y0, p.y * sy_), y1 = std::max(y1, p.y * sy_);
  }
  const Rect box{x0, y0, x1 - x0, y1 - y0};
  const float lines = 1 + static_cast<float>(std::count(sp.label.begin(), sp.label.end(), '\n'));
  // One line takes 35% of the height and several share 80%: three lines in a height of 100 get
  // min(35, 26.7).
  float size = std::min(box.height * 0.35f, box.height * 0.8f / lines);
  // Shrink to fit the widest line.
  float widest = 0;
  size_t start = 0;
  // The test includes the size itself, so text ending in a newline has its empty last line
  // visited; end + 1 then passes the size and ends the loop.
  while (start <= sp.label.size()) {
    size_t end = std::min(sp.label.find('\n', start), sp.label.size());
    widest = std::max(widest, glyphs_
                                  ->Measure(std::string_view(sp.label).substr(start, end - start),
                                            std::max(1, static_cast<int>(size)), false)
                                  .x);
    start = end + 1;
  }
  // Width is taken to grow in step with size, so one scaling is enough: a line of 180 in a box of
  // 100 halves the size.
  if (widest > box.width * 0.9f && widest > 0) size *= box.width * 0.9f / widest;
  // Below 4 pixels the label is left out.
  if (size < 4) return;
  Color col = sp.labelColor;
  col.a *= cmd.color.a;
  DrawTextIn(sp.label, box, size, col, TextAnchor::MiddleCenter, false, false, clip);
}

void Rasterizer::BlendMask(const GlyphMask& m, int ox, int oy, Color c, const IRect& clip) {
  const uint32_t a = To8(c.a);
  if (a == 0) return;
  // The colour stays opaque here, since the kernel multiplies alpha into the coverage.
  const uint32_t color = Pack(To8(c.r), To8(c.g), To8(c.b), 255);
  const int ya = std::max(clip.y0, oy), yb = std::min(clip.y1, oy + m.height);
  const int xa = std::max(clip.x0, ox), xb = std::min(clip.x1, ox + m.width);
  for (int y = ya; y < yb; ++y) {
    if (xa >= xb) break;
    Uncut(y, xa, xb, [&](int x0, int x1) {
      // Clipping or a cut can start the run right of the mask's edge, so the coverage pointer
      // moves along with the target pointer.
      const uint8_t* cov = &m.alpha[static_cast<size_t>((y - oy) * m.width + (x0 - ox))];
      uint8_t* p = px_ + (static_cast<size_t>(y) * static_cast<size_t>(width_) + x0) * 4;
      pixels::BlendCoverageRow(p, cov, x1 - x0, color, a);
    });
  }
}

// Splits text at newlines and, with wrap, at spaces so that lines fit the width. The results are
// views into text, which must outlive them. Empty text gives one empty line.
void BreakLines(std::string_view text, float width, bool wrap, GlyphSource& glyphs, int pixelSize,
                bool bold, std::vector<std::string_view>& out) {
  out.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view para = text.substr(start, end - start);
    while (wrap && !para.empty() && glyphs.Measure(para, pixelSize, bold).x > width) {
      // sp tries one space further each time and cut keeps the last one whose prefix still fits.
      // The space at the break belongs to neither line.
      size_t cut = std::string_view::npos, sp = para.find(' ');
      while (sp != std::string_view::npos &&
             glyphs.Measure(para.substr(0, sp), pixelSize, bold).x <= width) {
        cut = sp;
        sp = para.find(' ', sp + 1);
      }
      if (cut == std::string_view::npos) cut = para.find(' ');  // one long word: its own line
      // A word with no space after it cannot be broken and runs past the width.
      if (cut == std::string_view::npos) break;
      out.push_back(para.substr(0, cut));
      para = para.substr(cut + 1);
    }
    out.push_back(para);
    start = end + 1;
  }
}

namespace {
BoxGlyphSource& BoxGlyphs() {
  static BoxGlyphSource boxes;
  return boxes;
}
GlyphSource* layout_glyphs = nullptr;
}  // namespace

GlyphSource& LayoutGlyphs() { return layout_glyphs ? *layout_glyphs : BoxGlyphs(); }
// The pointer is borrowed, so the source must live for as long as it is set; null brings the boxes
// back.
void SetLayoutGlyphs(GlyphSource* glyphs) { layout_glyphs = glyphs; }

void Rasterizer::DrawTextIn(std::string_view text, Rect box, float pixelSize, Color c,
                            TextAnchor alignment, bool bold, bool wrap, const IRect& clip) {
  const int size = static_cast<int>(std::lround(pixelSize));
  if (size < 1 || text.empty() || c.a <= 0) return;
  std::vector<std::string_view> lines;
  BreakLines(text, box.width, wrap, *glyphs_, size, bold, lines);
  const float lineHeight = glyphs_->Measure(" ", size, bold).y;
  const float total = lineHeight * static_cast<float>(lines.size());
  // The anchor's value counts columns, three to a row: 5 gives column 2 and row 1, which is right
  // and middle. The spare room is then multiplied by 0, 0.5 or 1; it is negative for text larger
  // than the box, which overhangs.
  const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float y = box.y + (box.height - total) * 0.5f * static_cast<float>(row);
  for (std::string_view line : lines) {
    if (!line.empty()) {
      // Blended before the next Render, because a source may reuse the mask, as BoxGlyphSource
      // does.
      const GlyphMask& m = glyphs_->Render(line, size, bold);
      float x = box.x + (box.width - static_cast<float>(m.width)) * 0.5f * static_cast<float>(col);
      BlendMask(m, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), c, clip);
    }
    y += lineHeight;
  }
}

void Rasterizer::Draw(const DrawCommand& cmd) {
  if (cmd.kind == DrawCommand::Shape) {
    DrawShape(cmd);
    return;
  }
  // Text is set in the upright rectangle around the corners, so turning a command does not turn
  // its text.
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (const Vector2& p : cmd.corners) {
    x0 = std::min(x0, p.x * sx_), x1 = std::max(x1, p.x * sx_);
    y0 = std::min(y0, p.y * sy_), y1 = std::max(y1, p.y * sy_);
  }
  SetCuts(cmd);
  DrawTextIn(cmd.text, {x0, y0, x1 - x0, y1 - y0}, cmd.fontSize * sy_, cmd.color, cmd.alignment,
             cmd.bold, cmd.wordWrap, ClipFor(cmd));
  cut_count_ = 0;
}

void Rasterizer::FillRect(Rect r, Color c) {
  contours_.assign(
      1,
      {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
  FillContours(contours_, c, {0, 0, width_, height_});
}

void Rasterizer::FillEllipse(Vector2 center, float radius, Color c) {
  contours_.assign(1, {});
  for (const Vector2& p : UnitCircle(static_cast<int>(radius)))
    contours_[0].push_back(center + (p - Vector2{0.5f, 0.5f}) * (2 * radius));
  FillContours(contours_, c, {0, 0, width_, height_});
}

void Rasterizer::DrawText(std::string_view utf8, Rect box, float pixelSize, Color c,
                          TextAnchor alignment, bool bold, bool wrap) {
  DrawTextIn(utf8, box, pixelSize, c, alignment, bold, wrap, {0, 0, width_, height_});
}

void Rasterizer::DrawOver(Color background, const std::vector<DrawCommand>& cmds) {
  size_t first = 0;
  if (!cmds.empty() && cmds[0].kind == DrawCommand::Shape) {
    // An opaque fill with nothing drawn over it, as a backdrop is, writes the same pixels over
    // anything: drawn first, and clearing only when it leaves a pixel bare.
    const DrawCommand& cmd = cmds[0];
    const Inks inks = InksOf(cmd);
    if (To8(inks.fill.a) == 255 && inks.outline.a <= 0 && !inks.label &&
        !(cmd.sprite && cmd.sprite->Picture())) {
      painted_ = 0;
      DrawShape(cmd);
      // One fill paints a pixel at most once, so the count equals the target's size only when each
      // pixel is covered. Otherwise the buffer is cleared and this command is drawn again with the
      // rest.
      if (painted_ == static_cast<int64_t>(width_) * height_) first = 1;
    }
  }
  if (first == 0) Clear(background);
  for (size_t i = first; i < cmds.size(); ++i) Draw(cmds[i]);
}

void RenderFrame(Engine& engine, Rasterizer& r) {
  DrawList& list = engine.GetModule<DrawList>();
  // Kept between frames so that Build can reuse its storage.
  static thread_local std::vector<DrawCommand> cmds;
  list.Build(cmds);
  r.DrawOver(list.backgroundColor(), cmds);
}

}  // namespace eng
