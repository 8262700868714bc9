#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/render/rasterizer.h"
#include "engine/render/svg_picture.h"

using namespace eng;

namespace {

// Left half red, right half transparent, a green band along the top.
const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <rect x="0" y="0" width="50" height="100" fill="#ff0000"/>
  <rect x="0" y="0" width="100" height="20" fill="#00ff00"/>
</svg>)";

DrawCommand Quad(float x, float y, float w, float h, const Sprite* sprite) {
  DrawCommand d;
  d.corners[0] = {x, y};
  d.corners[1] = {x + w, y};
  d.corners[2] = {x + w, y + h};
  d.corners[3] = {x, y + h};
  d.sprite = sprite;
  return d;
}

struct SvgArtTest : ::testing::Test {
  // Reference pixels map 1:1 to these.
  RgbaImage image{1080, 1920};
  Rasterizer r{image};
  // Each test runs in a process of its own, possibly at the same time as the others.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("snack_svg_art_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
       std::to_string(::getpid()));
  void SetUp() override {
    r.Clear({0, 0, 1, 1});
    std::filesystem::create_directories(dir / "art");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / "art" / name) << text;
  }
};

}  // namespace

TEST_F(SvgArtTest, DrawingIsRenderedAtTheSpriteSizeAndDrawnThroughItsQuad) {
  std::string error;
  auto picture = RenderSvg(kHalves, 40, 40, &error);
  ASSERT_TRUE(picture) << error;
  Write("halves.svg", kHalves);
  Sprite s;
  s.name = "halves";
  s.size = {40, 40};
  s.SetArt((dir / "art" / "halves.svg").string());
  ASSERT_TRUE(s.Picture());
  EXPECT_EQ(s.Picture()->pixels, picture->pixels);
  r.Draw(Quad(100, 200, 40, 40, &s));
  EXPECT_EQ(image.At(105, 230), (Color8{255, 0, 0, 255}));  // left half
  EXPECT_EQ(image.At(135, 230), (Color8{0, 0, 255, 255}));  // transparent: the clear shows
  EXPECT_EQ(image.At(120, 202), (Color8{0, 255, 0, 255}));  // top band stays on top
  EXPECT_EQ(image.At(99, 230), (Color8{0, 0, 255, 255}));   // nothing outside the quad

  // Flipped, the red half is on the right; a tint multiplies.
  DrawCommand flipped = Quad(300, 200, 40, 40, &s);
  flipped.flipX = true;
  flipped.color = {1, 1, 1, 0.5f};
  r.Draw(flipped);
  Color8 p = image.At(335, 230);
  EXPECT_NEAR(p.r, 128, 2);
  EXPECT_NEAR(p.b, 127, 2);
  EXPECT_EQ(image.At(305, 230), (Color8{0, 0, 255, 255}));
}

TEST_F(SvgArtTest, SameDrawingGivesTheSamePixels) {
  std::string error;
  auto a = RenderSvg(kHalves, 64, 48, &error), b = RenderSvg(kHalves, 64, 48, &error);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->width, 64);
  EXPECT_EQ(a->height, 48);
  EXPECT_EQ(a->pixels, b->pixels);
}

TEST_F(SvgArtTest, LibraryRendersArtAndKeepsTheShapeOfADrawingItCannotRead) {
  Write("good.svg", kHalves);
  Write("bad.svg", "<svg this is not");
  const std::string sprites = R"({
    "good": {"shape": "rect", "size": [40, 40], "art": "good.svg"},
    "bad": {"shape": "ellipse", "color": "#ff00ff", "size": [40, 40], "art": "bad.svg"},
    "gone": {"shape": "rect", "size": [40, 40], "art": "missing.svg"}
  })";
  ScopedLogCapture log;
  SpriteLibrary lib;
  ASSERT_TRUE(lib.LoadJson(sprites, "sprites.json", (dir / "art").string()));
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);  // nothing is rendered before it is drawn
  ASSERT_TRUE(lib.Get("good")->Picture());
  EXPECT_FALSE(lib.Get("bad")->Picture());
  EXPECT_FALSE(lib.Get("gone")->Picture());
  EXPECT_FALSE(lib.Get("bad")->Picture());  // tried once: one line each
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("bad.svg"));
  EXPECT_TRUE(log.Contains("missing.svg"));

  // The unreadable drawing falls back to its magenta ellipse.
  r.Draw(Quad(500, 500, 40, 40, lib.Get("bad")));
  EXPECT_EQ(image.At(520, 520), (Color8{255, 0, 255, 255}));
}
