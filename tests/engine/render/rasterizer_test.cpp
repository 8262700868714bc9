/*
 * Draws single commands into a small image and checks the resulting pixels, by probing chosen
 * points and by counting pixels of an exact colour. Commands are given in reference pixels of a
 * 1080 x 1920 screen, and the rasterizer scales them to the 216 x 384 target, so each expected
 * position is the reference value times 0.2. The fixture starts every test on blue, and tests that
 * draw several times clear in between so that earlier pixels do not count. The last test compares
 * two ways of drawing a whole list byte by byte.
 */
#include "engine/render/rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

namespace {
constexpr Color8 kBlue{0, 0, 255, 255};
constexpr Color8 kRed{255, 0, 0, 255};

// A quad in reference pixels.
DrawCommand Box(float x, float y, float w, float h, Color c = {1, 0, 0, 1}) {
  // Corners run clockwise on screen from the top left. Sprite placement relies on this order, so a
  // quad with another order would be turned or mirrored.
  DrawCommand d;
  d.corners[0] = {x, y};
  d.corners[1] = {x + w, y};
  d.corners[2] = {x + w, y + h};
  d.corners[3] = {x, y + h};
  d.color = c;
  return d;
}

// The sprite's colour multiplies the command's, so the white default leaves the command's colour
// as it is.
Sprite ShapeSprite(SpriteShape shape, Color c = Color::white()) {
  Sprite s;
  s.name = "shape";
  s.shape = shape;
  s.color = c;
  return s;
}

// A 216 x 384 target: reference pixels scale by 0.2.
struct RasterTest : ::testing::Test {
  // The image must be declared before the rasterizer, since members are initialised in this order
  // and the rasterizer draws into it.
  RgbaImage image{216, 384};
  Rasterizer r{image};
  void SetUp() override { r.Clear({0, 0, 1, 1}); }
  // The ranges leave out x1 and y1. Only exact matches count, so a pixel blended at an edge
  // belongs to neither colour.
  int Count(Color8 c, int x0 = 0, int y0 = 0, int x1 = 216, int y1 = 384) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += image.At(x, y) == c;
    return n;
  }
};
}  // namespace

TEST_F(RasterTest, RectIsFilledExactlyOverItsPixels) {
  r.Draw(Box(100, 200, 200, 200));  // target 20..60 x 40..80
  EXPECT_EQ(image.At(20, 40), kRed);
  // The last pixel inside: the far edges at 60 and 80 are not part of the rectangle, so the
  // neighbours probed below stay blue.
  EXPECT_EQ(image.At(59, 79), kRed);
  EXPECT_EQ(image.At(19, 60), kBlue);
  EXPECT_EQ(image.At(60, 60), kBlue);
  EXPECT_EQ(image.At(40, 80), kBlue);
  EXPECT_EQ(Count(kRed), 40 * 40);
}

TEST_F(RasterTest, AlphaBlendsAndSpriteColourMultiplies) {
  r.Draw(Box(0, 0, 500, 500, {1, 0, 0, 0.5f}));
  Color8 p = image.At(10, 10);
  // Half red over opaque blue gives about 127.5 in both channels; the margin leaves the rounding
  // open, while the target must stay opaque.
  EXPECT_NEAR(p.r, 128, 1);
  EXPECT_EQ(p.g, 0);
  EXPECT_NEAR(p.b, 127, 1);
  EXPECT_EQ(p.a, 255);

  Sprite green = ShapeSprite(SpriteShape::Rect, {0, 1, 0, 1});
  DrawCommand d = Box(500, 500, 100, 100, {0.5f, 0.5f, 1, 1});
  d.sprite = &green;
  r.Draw(d);
  // Sprite green 1 times command green 0.5 gives 127.5, rounded to 128. The command's red and blue
  // vanish because the sprite has none.
  EXPECT_EQ(image.At(110, 110), (Color8{0, 128, 0, 255}));
}

TEST_F(RasterTest, ShapesCoverTheirOutlineOnly) {
  struct Case {
    SpriteShape shape;
    Vector2 inside, outside;  // fractions of the box, y down
  };
  // The outside points sit where a plain rectangle would paint but the shape must not: cut
  // corners, the gap between the star's lower points and the notch at the top of the heart.
  for (Case c : {Case{SpriteShape::Ellipse, {0.5f, 0.5f}, {0.05f, 0.05f}},
                 Case{SpriteShape::RoundedRect, {0.05f, 0.5f}, {0.01f, 0.01f}},
                 Case{SpriteShape::Triangle, {0.5f, 0.2f}, {0.1f, 0.1f}},
                 Case{SpriteShape::Star, {0.5f, 0.5f}, {0.5f, 0.9f}},
                 Case{SpriteShape::Heart, {0.5f, 0.5f}, {0.5f, 0.05f}}}) {
    r.Clear({0, 0, 1, 1});
    Sprite s = ShapeSprite(c.shape);
    DrawCommand d = Box(0, 0, 1000, 1000, {1, 0, 0, 1});
    d.sprite = &s;
    r.Draw(d);
    auto at = [&](Vector2 f) {
      // The box of 1000 reference pixels covers 200 target pixels, so a fraction of the box times
      // 200 is the pixel.
      return image.At(static_cast<int>(f.x * 200), static_cast<int>(f.y * 200));
    };
    EXPECT_EQ(at(c.inside), kRed) << "shape " << static_cast<int>(c.shape);
    EXPECT_EQ(at(c.outside), kBlue) << "shape " << static_cast<int>(c.shape);
  }
}

TEST_F(RasterTest, RotatedQuadCoversTheDiamond) {
  // A square turned 45 degrees around (500, 500): corners on the axes.
  DrawCommand d;
  d.corners[0] = {500, 300};
  d.corners[1] = {700, 500};
  d.corners[2] = {500, 700};
  d.corners[3] = {300, 500};
  d.color = {1, 0, 0, 1};
  r.Draw(d);
  // Centre of the diamond at 500 * 0.2; its top corner lies at row 60, so row 63 below is just
  // inside.
  EXPECT_EQ(image.At(100, 100), kRed);
  EXPECT_EQ(image.At(100, 63), kRed);
  // 35 pixels from the centre on both axes: 35 + 35 = 70 is more than the half-diagonal of 40.
  EXPECT_EQ(image.At(65, 65), kBlue);         // inside the bounding box, outside the diamond
  EXPECT_NEAR(Count(kRed), 2 * 40 * 40, 40);  // half-diagonal of 40 target pixels
}

TEST_F(RasterTest, FillAmountKeepsTheRightPart) {
  struct Case {
    FillMethod method;
    // The meaning depends on the method: in the cases below 0 is the left edge for Horizontal but
    // the bottom for Vertical and Radial360.
    int origin;
    bool clockwise;
    float amount;
    Vector2 filled, empty;  // fractions of the box, y down
  };
  // Each case probes one point on either side of the expected border. Radial360 from origin 2, for
  // example, starts at the top, so a clockwise quarter fills the top right and leaves the top left
  // empty.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.25f, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {FillMethod::Horizontal, 1, true, 0.25f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
      {FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
      // From the bottom, clockwise on screen: the left half first.
      {FillMethod::Radial360, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {FillMethod::Radial360, 0, false, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {FillMethod::Radial360, 2, true, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
      {FillMethod::Radial180, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {FillMethod::Radial90, 0, false, 0.5f, {0.9f, 0.8f}, {0.1f, 0.2f}},
  };
  for (const Case& c : cases) {
    r.Clear({0, 0, 1, 1});
    DrawCommand d = Box(0, 0, 1000, 1000);
    d.fill = c.method;
    d.fillOrigin = c.origin;
    d.fillClockwise = c.clockwise;
    d.fillAmount = c.amount;
    r.Draw(d);
    auto at = [&](Vector2 f) {
      return image.At(static_cast<int>(f.x * 200), static_cast<int>(f.y * 200));
    };
    SCOPED_TRACE(testing::Message()
                 << "method " << static_cast<int>(c.method) << " origin " << c.origin);
    EXPECT_EQ(at(c.filled), kRed);
    EXPECT_EQ(at(c.empty), kBlue);
    // On a square, a full-circle sweep covers its share of the area exactly at whole quarter
    // turns, as used here: 0.25 gives 10000 of 40000 pixels. The margin of 200 is one pixel along
    // a full side.
    if (c.method == FillMethod::Radial360 || c.method == FillMethod::Horizontal) {
      EXPECT_NEAR(Count(kRed, 0, 0, 200, 200), 200 * 200 * c.amount, 200);
    }
  }
  DrawCommand none = Box(0, 0, 1000, 1000);
  none.fill = FillMethod::Radial360;
  // A zero amount must paint nothing at all, not even a sliver along the starting line.
  none.fillAmount = 0;
  r.Clear({0, 0, 1, 1});
  r.Draw(none);
  EXPECT_EQ(Count(kRed), 0);
}

TEST_F(RasterTest, ClipAndExcludeRectangles) {
  DrawCommand d = Box(0, 0, 1000, 1000);
  d.clip = {100, 100, 200, 200};     // target 20..60
  d.exclude = {150, 150, 100, 100};  // target 30..50
  r.Draw(d);
  EXPECT_EQ(image.At(25, 25), kRed);
  EXPECT_EQ(image.At(40, 40), kBlue);
  EXPECT_EQ(image.At(70, 25), kBlue);
  // The clip leaves 1600 pixels and the exclusion takes 400 of them, so 1200 remain.
  EXPECT_EQ(Count(kRed), 40 * 40 - 20 * 20);
}

// Bites out of a burger: two round cuts, one overlapping the rectangle's edge, leave holes shaped
// as discs (their square corners still drawn), with the cuts' overlap counted once.
TEST_F(RasterTest, RoundCutsLeaveDiscShapedHoles) {
  DrawCommand d = Box(0, 0, 500, 500);  // target 0..100
  d.roundCutCount = 2;
  d.roundCuts[0] = {100, 100, 200, 200};  // target 20..60, centre 40,40, radius 20
  d.roundCuts[1] = {400, 400, 200, 200};  // target 80..120: a quarter disc inside
  r.Draw(d);
  EXPECT_EQ(image.At(40, 40), kBlue);
  // 18 pixels off the centre on both axes is a distance of about 25.5, beyond the radius of 20.
  EXPECT_EQ(image.At(22, 22), kRed);  // the cut's square corner, outside its disc
  EXPECT_EQ(image.At(95, 95), kBlue);
  EXPECT_EQ(image.At(70, 70), kRed);
  const double disc = 3.14159265 * 20 * 20;
  // The second cut is centred on the box's corner at 100,100, so only a quarter of it bites: 10000
  // - 1257 - 314 is about 8429.
  EXPECT_NEAR(Count(kRed), 100 * 100 - disc - disc / 4, 60);
}

TEST_F(RasterTest, OutlineRingsTheFill) {
  Sprite s = ShapeSprite(SpriteShape::Rect, {0, 1, 0, 1});
  s.outline = Color::black();
  DrawCommand d = Box(0, 0, 500, 500);
  d.color = Color::white();
  d.sprite = &s;
  d.outlineWidth = 25;  // 5 target pixels
  r.Draw(d);
  // The ring lies inside the box: it takes pixels 0 to 4 on the left and 95 to 99 on the right, so
  // pixel 6 already shows the fill.
  EXPECT_EQ(image.At(2, 50), (Color8{0, 0, 0, 255}));
  EXPECT_EQ(image.At(97, 50), (Color8{0, 0, 0, 255}));
  EXPECT_EQ(image.At(50, 50), (Color8{0, 255, 0, 255}));
  EXPECT_EQ(image.At(6, 50), (Color8{0, 255, 0, 255}));
}

TEST_F(RasterTest, TextIsPlacedByAlignmentInsideItsBox) {
  const Color8 white{255, 255, 255, 255};
  DrawCommand t = Box(0, 0, 1000, 1000, Color::white());
  t.kind = DrawCommand::Text;
  t.text = "Hello";
  t.fontSize = 100;  // 20 target pixels
  t.alignment = TextAnchor::UpperLeft;
  r.Draw(t);
  // The text must lie wholly in the box's top left part; the two zero counts cover everything to
  // the right of it and below it.
  EXPECT_GT(Count(white, 0, 0, 100, 40), 0);
  EXPECT_EQ(Count(white, 100, 0, 216, 384), 0);
  EXPECT_EQ(Count(white, 0, 40, 216, 384), 0);

  r.Clear({0, 0, 1, 1});
  t.alignment = TextAnchor::LowerRight;
  r.Draw(t);
  EXPECT_GT(Count(white, 140, 170, 200, 200), 0);
  EXPECT_EQ(Count(white, 0, 0, 140, 384), 0);

  // Words wrap to the box width; the second line sits below the first.
  r.Clear({0, 0, 1, 1});
  // Rebuilding the command resets its other fields, so kind, text, size and alignment have to be
  // set again.
  t = Box(0, 0, 200, 1000, Color::white());  // 40 target pixels: one word per line
  t.kind = DrawCommand::Text;
  t.text = "ab cd";
  t.fontSize = 100;
  t.alignment = TextAnchor::UpperLeft;
  r.Draw(t);
  EXPECT_GT(Count(white, 0, 24, 40, 48), 0);
  // On a single line the second word would reach past column 30.
  EXPECT_EQ(Count(white, 30, 0, 216, 384), 0);
}

TEST_F(RasterTest, SpriteLabelIsDrawnInTheMiddle) {
  // The sprite is as blue as the background, so white pixels can only come from the label.
  Sprite s = ShapeSprite(SpriteShape::Rect, {0, 0, 1, 1});
  s.label = "Play";
  s.labelColor = Color::white();
  DrawCommand d = Box(0, 0, 1000, 500, Color::white());
  d.sprite = &s;
  r.Draw(d);
  const Color8 white{255, 255, 255, 255};
  EXPECT_GT(Count(white, 40, 30, 160, 70), 0);
  // The box spans rows 0 to 99, so a label centred on row 50 leaves the top 25 rows free.
  EXPECT_EQ(Count(white, 0, 0, 216, 25), 0);
  d.drawLabel = false;
  r.Clear({0, 0, 1, 1});
  r.Draw(d);
  EXPECT_EQ(Count(white), 0);
}

// Drawing over a background must give the bytes of clearing to it first, whether or not the
// first command covers the screen (it stands for the clear only when it paints every pixel).
TEST_F(RasterTest, DrawOverMatchesClearThenDraw) {
  const Color background{0.2f, 0.4f, 0.6f, 1};
  // The commands below hold pointers to these sprites, which therefore have to live until the last
  // list is drawn.
  Sprite disc = ShapeSprite(SpriteShape::Ellipse);
  Sprite outlined = ShapeSprite(SpriteShape::Rect);
  outlined.outline = Color::black();
  std::vector<std::vector<DrawCommand>> lists;
  DrawCommand backdrop = Box(0, 0, 1080, 1920, {0.9f, 0.8f, 0.7f, 1});
  lists.push_back({backdrop, Box(100, 100, 300, 300, {1, 0, 0, 0.5f})});
  lists.push_back({Box(-50, -50, 1200, 2000, {0, 1, 0, 1})});  // past the edges: still all
  DrawCommand shy = backdrop;
  // 1075 * 0.2 = 215, so column 215, the last one, has to show the background.
  shy.corners[1].x = shy.corners[2].x = 1075;  // one column of target pixels left bare
  lists.push_back({shy});
  DrawCommand holed = backdrop;
  holed.exclude = {500, 500, 100, 100};
  lists.push_back({holed});
  DrawCommand clipped = backdrop;
  clipped.clip = {0, 0, 1080, 1000};
  lists.push_back({clipped});
  DrawCommand see = backdrop;
  // Nearly opaque is not enough: the background still shows through and must be blended in.
  see.color.a = 0.99f;
  lists.push_back({see});
  DrawCommand round = backdrop;
  round.sprite = &disc;
  // Its corners span the screen, but the ellipse leaves the screen's corners bare.
  lists.push_back({round});
  DrawCommand ringed = backdrop;
  ringed.sprite = &outlined;
  lists.push_back({ringed});
  DrawCommand text = backdrop;
  text.kind = DrawCommand::Text;
  text.text = "Hi";
  // The covering command comes second here, so the text before it cannot stand for the clear.
  lists.push_back({text, backdrop});
  // With no command at all, the background alone must replace the old pixels.
  lists.push_back({});
  for (size_t i = 0; i < lists.size(); ++i) {
    RgbaImage want(216, 384), got(216, 384);
    // A pixel that DrawOver fails to write keeps 77 and shows up as a difference, which a fresh
    // image might hide.
    std::fill(got.pixels.begin(), got.pixels.end(), 77);  // the last frame's leftovers
    Rasterizer a(want), b(got);
    a.Clear(background);
    a.Draw(lists[i]);
    b.DrawOver(background, lists[i]);
    EXPECT_EQ(got.pixels, want.pixels) << "list " << i;
  }
}
