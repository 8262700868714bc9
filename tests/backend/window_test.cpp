/*
 * Checks how a 1080 x 1920 picture is fitted into a window of another shape, first as plain
 * arithmetic on Letterbox and FitToDisplay, then through a real sdl::Window on the dummy driver.
 * The window tests share a fixture resized to 800 x 700, where the picture covers columns 203 to
 * 596 and the rest is bar. Mouse events are queued, and Frame() pumps them before it steps the
 * engine, so each check sees the input of the frame just run.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/window.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

using namespace eng;
using sdl::Letterbox;
using sdl::WindowSize;

// The tighter side sets the scale of the 9:16 picture. For 800 x 700 the width is 700 * 9 / 16 =
// 393.75, rounded to 394, and x is (800 - 394) / 2 = 203. For 600 x 2000 the height is 1067, and
// the offset 466.5 is cut to 466. Sizes of zero or less still give a 1 x 1 box.
TEST(Letterbox, KeepsTheProportionsCentredBetweenBars) {
  struct Case {
    int w, h;
    Letterbox expected;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},      // the default window: no bars
      {1080, 1920, {0, 0, 1080, 1920}},  // the reference screen itself
      {800, 700, {203, 0, 394, 700}},    // wide: bars left and right
      {600, 2000, {0, 466, 600, 1067}},  // tall: bars above and below
      {1, 1, {0, 0, 1, 1}},              // never empty
      {0, -5, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Letterbox box = Letterbox::Fit(c.w, c.h);
    EXPECT_EQ(box.x, c.expected.x);
    EXPECT_EQ(box.y, c.expected.y);
    EXPECT_EQ(box.width, c.expected.width);
    EXPECT_EQ(box.height, c.expected.height);
  }
}

TEST(Letterbox, MapsThePictureAndNothingOnTheBars) {
  // Column 400 maps to (400 - 203) * 1080 / 394 = 540 and row 10 to 10 * 1920 / 700 = 27.43. On a
  // bar ToReference answers nothing, while the clamped form moves x to the nearer edge, 0 or 1080,
  // and keeps y.
  Letterbox box = Letterbox::Fit(800, 700);
  struct Case {
    Vector2 window;
    std::optional<Vector2> reference;
    Vector2 clamped;
  } cases[] = {
      {{400, 350}, Vector2{540, 960}, {540, 960}},  // centre
      {{203, 0}, Vector2{0, 0}, {0, 0}},            // the picture's top-left pixel
      {{100, 350}, std::nullopt, {0, 960}},         // left bar
      {{202, 10}, std::nullopt, {0, 27.43f}},       // the bar's last column
      {{597, 10}, std::nullopt, {1080, 27.43f}},    // right bar
      {{700, 699}, std::nullopt, {1080, 1917.26f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "," << c.window.y);
    std::optional<Vector2> r = box.ToReference(c.window);
    ASSERT_EQ(r.has_value(), c.reference.has_value());
    if (r) {
      EXPECT_NEAR(r->x, c.reference->x, 0.05f);
      EXPECT_NEAR(r->y, c.reference->y, 0.05f);
    }
    Vector2 cl = box.ToReferenceClamped(c.window);
    EXPECT_NEAR(cl.x, c.clamped.x, 0.05f);
    EXPECT_NEAR(cl.y, c.clamped.y, 0.05f);
  }
}

TEST(Letterbox, DefaultWindowShrinksToFitASmallerDisplay) {
  // A size that fits is kept, even on a larger display. Otherwise the tighter side decides: height
  // 700 gives width 394, width 500 gives height 889.
  const WindowSize want{540, 960};
  EXPECT_EQ(sdl::FitToDisplay(want, {1920, 1080}), want);
  EXPECT_EQ(sdl::FitToDisplay(want, {540, 960}), want);
  EXPECT_EQ(sdl::FitToDisplay(want, {1366, 700}), (WindowSize{394, 700}));
  EXPECT_EQ(sdl::FitToDisplay(want, {500, 2000}), (WindowSize{500, 889}));
  EXPECT_EQ(sdl::FitToDisplay(want, {0, 0}), want);  // the display said nothing
}

namespace {

// A window on SDL's dummy video driver, resized to 800 x 700: bars left and right.
struct ResizedWindow : ::testing::Test {
  Engine engine;
  sdl::Window window;
  SDL_Window* sdlWindow = nullptr;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine.app().targetFrameRate = 1000;  // keep the real-time pacing short
    GameObject::Create("camera")->AddComponent<Camera>()->backgroundColor = {0, 1, 0, 1};
    if (!window.Open("test", 540, 960)) GTEST_SKIP() << "no video driver";
    sdlWindow = SDL_GetWindowFromID(window.id());
    SDL_SetWindowSize(sdlWindow, 800, 700);
    // Handles the resize now, so that the tests start with the bars in place.
    window.PumpEvents();
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the type decides which member's fields are filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void Frame() {
    // A failed ASSERT leaves just this helper; the test that called it goes on.
    ASSERT_TRUE(window.PumpEvents());
    engine.Step(1.0 / 60);
  }
};

}  // namespace

TEST_F(ResizedWindow, AClickOnABarHitsNothingAndThePictureStillMaps) {
  Input& in = Input::Get();
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 350);  // left bar
  Frame();
  EXPECT_FALSE(in.GetMouseButtonDown());
  // A release whose press fell on a bar is dropped as well.
  Mouse(SDL_MOUSEBUTTONUP, 100, 350);
  Frame();
  EXPECT_FALSE(in.GetMouseButtonUp());

  Mouse(SDL_MOUSEBUTTONDOWN, 400, 175);  // a quarter down the middle of the picture
  Frame();
  EXPECT_TRUE(in.GetMouseButtonDown());
  EXPECT_NEAR(in.mousePosition().x, 540, 0.1f);
  EXPECT_NEAR(in.mousePosition().y, 1440, 0.1f);  // bottom-left origin

  // A drag that leaves the picture goes on along its edge and releases there.
  Mouse(SDL_MOUSEMOTION, 750, 175);
  Frame();
  EXPECT_TRUE(in.GetMouseButton());
  EXPECT_FLOAT_EQ(in.mousePosition().x, 1080);
  // This release is over a bar too, but it counts because its press began in the picture.
  Mouse(SDL_MOUSEBUTTONUP, 750, 175);
  Frame();
  EXPECT_TRUE(in.GetMouseButtonUp());
}

// The wheel reaches the game with the pointer where it turned, flipped wheels as the others;
// turned over a bar it goes nowhere.
TEST_F(ResizedWindow, TheWheelTurnsAtItsPointAndNotOverTheBars) {
  Input& in = Input::Get();
  auto wheel = [&](int x, int y, float turn, Uint32 direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    // SDL carries a turn both as whole steps and as a precise value, so both are filled to agree.
    e.wheel.y = static_cast<Sint32>(turn);
    e.wheel.preciseY = turn;
    e.wheel.direction = direction;
    SDL_PushEvent(&e);
    Frame();
  };
  wheel(100, 350, -1, SDL_MOUSEWHEEL_NORMAL);  // left bar
  EXPECT_EQ(in.mouseScrollDelta(), Vector2{});
  wheel(400, 175, -2, SDL_MOUSEWHEEL_NORMAL);
  EXPECT_EQ(in.mouseScrollDelta(), (Vector2{0, -2}));
  EXPECT_NEAR(in.mousePosition().x, 540, 0.1f);
  EXPECT_NEAR(in.mousePosition().y, 1440, 0.1f);
  Frame();
  EXPECT_EQ(in.mouseScrollDelta(), Vector2{}) << "a turn lasts one frame";
  // With the flipped direction SDL reports the opposite sign, so 1 has to arrive as -1.
  wheel(400, 175, 1, SDL_MOUSEWHEEL_FLIPPED);
  EXPECT_EQ(in.mouseScrollDelta(), (Vector2{0, -1}));
}

TEST_F(ResizedWindow, ThePictureFillsTheMiddleAndTheBarsAreBlack) {
  const std::string path = ::testing::TempDir() + "/window.png";
  // The request comes first because Present is what writes the file.
  window.CaptureNextFrame(path);
  engine.Step(1.0 / 60);
  window.Present(engine);
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  // RGBA32 stores red, green, blue and alpha in that byte order on every host, so a pixel is 4
  // bytes and p[1] is green.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(png);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 800);
  EXPECT_EQ(rgba->h, 700);
  auto green = [&](int x, int y) {
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    EXPECT_EQ(p[0], 0) << x << "," << y;
    EXPECT_EQ(p[2], 0) << x << "," << y;
    return p[1];
  };
  // The first, a middle and the last row, each tested on both sides of the two picture edges: 203
  // + 394 = 597 is the first column of the right bar.
  for (int y : {0, 350, 699}) {
    EXPECT_EQ(green(0, y), 0);
    EXPECT_EQ(green(202, y), 0);  // last bar column
    EXPECT_EQ(green(203, y), 255);
    EXPECT_EQ(green(596, y), 255);
    EXPECT_EQ(green(597, y), 0);
    EXPECT_EQ(green(799, y), 0);
  }
  SDL_FreeSurface(rgba);
}

TEST_F(ResizedWindow, ClosingTheWindowAsksTheGameToQuit) {
  SDL_Event e{};
  // A close event names one window by its id, unlike SDL_QUIT, and has the same outcome here.
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = window.id();
  SDL_PushEvent(&e);
  EXPECT_FALSE(window.PumpEvents());
  EXPECT_TRUE(engine.app().quitRequested);
  EXPECT_FALSE(window.isOpen());
}
