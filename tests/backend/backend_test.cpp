/*
 * Runs the SDL backend on the dummy video driver and checks its results from outside: pixels of a
 * written PNG, measured text, and input that arrives as SDL events. The window test pushes events,
 * lets PumpEvents hand them to the engine's input and then steps a frame before reading that
 * input. The driver has to be chosen before SDL starts its video part, so the fixture sets it in
 * SetUp.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/ttf_glyphs.h"
#include "engine/backend/sdl/window.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

using namespace eng;

namespace {
struct Headless : ::testing::Test {
  // The last argument replaces a driver already set in the environment. The setting stays for the
  // rest of the process.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  SDL_Color c{};
  SDL_LockSurface(s);
  // Rows are pitch bytes apart, which can be more than width times pixel size. v starts at zero,
  // so bytes that a 3-byte pixel does not fill stay zero.
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
  uint32_t v = 0;
  std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  SDL_UnlockSurface(s);
  return c;
}
}  // namespace

using ScreenshotTest = Headless;

TEST_F(ScreenshotTest, WritesTheReferenceScreenAsPng) {
  Engine engine;
  Camera* cam = GameObject::Create("camera")->AddComponent<Camera>();
  cam->backgroundColor = {0, 0, 1, 1};
  Sprite red;
  red.name = "red";
  red.color = {1, 0, 0, 1};
  auto* r = GameObject::Create("box")->AddComponent<SpriteRenderer>();
  r->set_sprite(&red);
  r->transform()->set_position({2, 3, 0});  // screen (740, 660) at 100 px per unit
  engine.Step(1.0 / 60);

  const std::string path = ::testing::TempDir() + "/shot.png";
  ASSERT_TRUE(sdl::Screenshot(engine, path));
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 1080);
  EXPECT_EQ(png->h, 1920);
  // The screen centre is (540, 960): 2 units right give 740, and 3 units up give 960 - 300 = 660,
  // since image rows count downwards. The corner lies outside the box and shows the blue
  // background.
  SDL_Color centre = PixelAt(png, 740, 660), corner = PixelAt(png, 10, 10);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.b, 0);
  EXPECT_EQ(corner.r, 0);
  EXPECT_EQ(corner.b, 255);
  SDL_FreeSurface(png);
}

TEST_F(ScreenshotTest, UnwritablePathFailsWithALogLine) {
  ScopedLogCapture log;
  RgbaImage img(4, 4);
  EXPECT_FALSE(sdl::SavePng("/nonexistent-dir/x.png", img));
  EXPECT_TRUE(log.Contains("cannot write /nonexistent-dir/x.png"));
}

TEST(TtfGlyphs, MeasuresAndRendersRealGlyphs) {
  sdl::TtfGlyphSource glyphs;
  ASSERT_TRUE(glyphs.ok());
  Vector2 hello = glyphs.Measure("Hello", 32, false);
  // The bounds are wide because the exact size depends on the font. For the same reason twice the
  // font size is asked to give 1.8 times the width, not exactly double.
  EXPECT_GT(hello.x, 50);
  EXPECT_LT(hello.x, 150);
  EXPECT_NEAR(hello.y, 38, 6);
  EXPECT_GT(glyphs.Measure("Hello", 32, true).x, hello.x);
  EXPECT_GT(glyphs.Measure("Hello", 64, false).x, hello.x * 1.8f);

  const GlyphMask& m = glyphs.Render("Hé", 32, false);
  EXPECT_GT(m.width, 0);
  int covered = 0;
  for (uint8_t a : m.alpha) covered += a > 128;
  EXPECT_GT(covered, 50);
  EXPECT_EQ(glyphs.Render("", 32, false).width, 0);
}

TEST(TtfGlyphs, MissingFontFallsBackToBoxes) {
  ScopedLogCapture log;
  sdl::TtfGlyphSource glyphs("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
  EXPECT_FALSE(glyphs.ok());
  EXPECT_TRUE(log.Contains("cannot open font /nonexistent/font.ttf"));
  BoxGlyphSource boxes;
  // A source without its font can still measure, and gives the same sizes as the box source.
  EXPECT_EQ(glyphs.Measure("abc", 20, false), boxes.Measure("abc", 20, false));
}

using WindowTest = Headless;

TEST_F(WindowTest, MapsMouseAndKeysAndQuitsOnClose) {
  Engine engine;
  engine.app().targetFrameRate = 1000;  // keep the real-time pacing short
  GameObject::Create("camera")->AddComponent<Camera>();
  sdl::Window w;
  if (!w.Open("test", 540, 960)) GTEST_SKIP() << "no video driver";
  SDL_SetWindowSize(SDL_GetWindowFromID(w.id()), 540, 960);  // the dummy display is smaller

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 135;  // a quarter across, a quarter down the half-size window
  e.button.y = 240;
  SDL_PushEvent(&e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_BACKSPACE;
  SDL_PushEvent(&k);
  ASSERT_TRUE(w.PumpEvents());
  engine.Step(1.0 / 60);
  Input& in = Input::Get();
  EXPECT_TRUE(in.GetMouseButtonDown());
  // The window is half of 1080 x 1920, so (135, 240) doubles to (270, 480) from the top, which is
  // 1920 - 480 = 1440 from the bottom.
  EXPECT_EQ(in.mousePosition(), (Vector2{270, 1440}));  // bottom-left reference pixels
  EXPECT_TRUE(in.BackPressed());

  w.SetOverlayText("fps 60");
  w.SetHapticActive(true);
  // Runs with the overlay text and haptic state set; what they look like is not checked here.
  w.Present(engine);
  EXPECT_GT(w.frameSeconds(), 0);

  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  // false tells the calling loop to stop; by then the window is closed and the game has been asked
  // to quit.
  EXPECT_FALSE(w.PumpEvents());
  EXPECT_TRUE(engine.app().quitRequested);
  EXPECT_FALSE(w.isOpen());
}
