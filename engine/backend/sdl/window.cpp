/*
 * Shows the engine's frame in an SDL window and feeds the window's events back as engine input.
 * PumpEvents translates mouse, key and text events and queues them on the current Input, while
 * Present rasterizes into a CPU frame, uploads it to a streaming texture, draws it between the
 * bars and then sleeps to hold the frame rate. Both directions go through Letterbox, so a pointer
 * position lands on the same spot of the reference screen that is drawn there. SDL handles and
 * per-window state live in Impl, and Close brings the handles back to null so that Open can run
 * again.
 */
#include "engine/backend/sdl/window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/ttf_glyphs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/rasterizer.h"
#include "engine/ui/event_system.h"

namespace eng::sdl {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  RgbaImage frame;
  TtfGlyphSource glyphs;
  std::string overlay;
  bool haptic = false;
  bool closed = false;
  bool videoStarted = false;
  bool textInput = true;  // SDL may start with it on; the first pump settles it
  uint64_t lastPresent = 0;
  double frameSeconds = 1.0 / 60;

  bool pressTaken = false;  // the held press began on the picture, not on a bar
  std::string shotPath;     // written by the next Present

  // Built from the window size because mouse events use window coordinates, whereas Present fits
  // the picture to the renderer's output pixels. The two sizes can differ on a high-density
  // display.
  Letterbox MouseBox() const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return Letterbox::Fit(w, h);
  }
  static Vector2 At(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

  // The picture keeps the reference proportions: a press on a bar goes nowhere, and so does its
  // release; moves of a press taken on the picture are held to its edge.
  void MouseDown(Input& input, int x, int y) {
    std::optional<Vector2> p = MouseBox().ToReference(At(x, y));
    pressTaken = p.has_value();
    if (p) input.QueuePointerDown(*p);
  }
  void MouseUp(Input& input, int x, int y) {
    // The release is clamped, not dropped, when it lands on a bar: the input has seen the press
    // and needs the matching release.
    if (pressTaken) input.QueuePointerUp(MouseBox().ToReferenceClamped(At(x, y)));
    pressTaken = false;
  }
  // A turn over a bar goes nowhere, as a press there does.
  void MouseWheel(Input& input, const SDL_MouseWheelEvent& e) {
    std::optional<Vector2> p = MouseBox().ToReference(At(e.mouseX, e.mouseY));
    // SDL reports a flipped wheel with both axes negated, so multiplying by -1 restores the usual
    // direction.
    const float flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    if (p) input.QueueWheel(*p, Vector2{e.preciseX, e.preciseY} * flip);
  }
  void MouseMove(Input& input, int x, int y) {
    Letterbox box = MouseBox();
    if (pressTaken)
      input.QueuePointerMove(box.ToReferenceClamped(At(x, y)));
    else if (std::optional<Vector2> p = box.ToReference(At(x, y)))
      input.QueuePointerMove(*p);
  }

  // Makes the frame and its texture the size of the picture in output pixels.
  bool FitFrame(const Letterbox& box) {
    // Runs on each Present, so an unchanged size returns at once. After a failed creation texture
    // is null, and the next call tries again.
    if (texture && frame.width == box.width && frame.height == box.height) return true;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                box.width, box.height);
    if (!texture) {
      Log::Error("window: cannot make a {}x{} picture: {}", box.width, box.height, SDL_GetError());
      return false;
    }
    frame.Resize(box.width, box.height);
    return true;
  }

  void SaveShot(int outWidth, int outHeight) {
    // The request is taken before the read, so a failure is logged once and not repeated on each
    // following frame.
    std::string path = std::move(shotPath);
    shotPath.clear();
    std::vector<uint8_t> pixels(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             outWidth * 4) != 0) {
      Log::Error("screenshot: cannot read the window: {}", SDL_GetError());
      return;
    }
    SavePng(path, pixels.data(), outWidth, outHeight);
  }
};

namespace {
// Returns false and leaves out unset for keys the engine does not use, so read out only after a
// true result.
bool MapKey(SDL_Keycode code, Key& out) {
  switch (code) {
    case SDLK_ESCAPE:
      out = Key::Escape;
      return true;
    // The platform's back key and Backspace arrive as the same engine key.
    case SDLK_AC_BACK:
    case SDLK_BACKSPACE:
      out = Key::Backspace;
      return true;
    case SDLK_LEFT:
      out = Key::Left;
      return true;
    case SDLK_RIGHT:
      out = Key::Right;
      return true;
    case SDLK_UP:
      out = Key::Up;
      return true;
    case SDLK_DOWN:
      out = Key::Down;
      return true;
    case SDLK_SPACE:
      out = Key::Space;
      return true;
    case SDLK_RETURN:
      out = Key::Return;
      return true;
    default:
      return false;
  }
}
}  // namespace

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { Close(); }

bool Window::Open(const std::string& title, int width, int height) {
  // Closing first lets Open be called on a window that is already open.
  Close();
  Impl& w = *impl_;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("window: cannot start video: {}", SDL_GetError());
    return false;
  }
  w.videoStarted = true;
  // If the bounds query fails, available stays 0 x 0 when it reaches FitToDisplay.
  SDL_Rect usable{};
  WindowSize available{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) available = {usable.w, usable.h};
  WindowSize size = FitToDisplay({width, height}, available);
  w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              size.width, size.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (w.window) {
    SDL_SetWindowMinimumSize(w.window, 90, 160);
    w.renderer = SDL_CreateRenderer(w.window, -1, 0);
  }
  // The frame is sized in output pixels, with the window size standing in until a renderer can
  // report them.
  int outW = size.width, outH = size.height;
  if (w.renderer) SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
  if (!w.renderer || !w.FitFrame(Letterbox::Fit(outW, outH))) {
    Log::Error("window: cannot open a {}x{} window: {}", size.width, size.height, SDL_GetError());
    // Close copes with a partly built window, since it releases just the handles that are set.
    Close();
    return false;
  }
  w.closed = false;
  w.pressTaken = false;
  // Starts the pacing clock, so the first Present measures from the opening of the window.
  w.lastPresent = SDL_GetTicks64();
  return true;
}

void Window::Close() {
  Impl& w = *impl_;
  // Children go before parents: the texture belongs to the renderer, and the renderer draws to the
  // window. The handles are nulled afterwards, which makes a second Close do nothing.
  if (w.texture) SDL_DestroyTexture(w.texture);
  if (w.renderer) SDL_DestroyRenderer(w.renderer);
  if (w.window) SDL_DestroyWindow(w.window);
  w.texture = nullptr;
  w.renderer = nullptr;
  w.window = nullptr;
  // SDL counts subsystem starts, so this must run once for each successful start in Open and not
  // otherwise.
  if (w.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  w.videoStarted = false;
}

// Turns false as soon as closing is requested, although the SDL window stays until Close.
bool Window::isOpen() const { return impl_->window && !impl_->closed; }
uint32_t Window::id() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

bool Window::PumpEvents() {
  Impl& w = *impl_;
  if (!w.window) return false;
  // With no current engine, events are still polled so the window stays responsive, but their
  // input is dropped.
  Input* input = Engine::HasCurrent() ? &Input::Get() : nullptr;
  // The platform's text input runs while a text field has focus.
  EventSystem* events =
      Engine::HasCurrent() ? Engine::Current().FindModule<EventSystem>() : nullptr;
  const bool wantText = events && events->focusedField();
  // SDL is called only when the wanted state changes. textInput begins as true, so a first pump
  // without a focused field stops text input.
  if (wantText != w.textInput) {
    if (wantText)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
    w.textInput = wantText;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_TEXTINPUT:
        if (input && w.textInput) input->QueueText(e.text.text);
        break;
      case SDL_QUIT:
        w.closed = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) w.closed = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (input && e.button.button == SDL_BUTTON_LEFT)
          w.MouseDown(*input, e.button.x, e.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (input && e.button.button == SDL_BUTTON_LEFT) w.MouseUp(*input, e.button.x, e.button.y);
        break;
      case SDL_MOUSEWHEEL:
        if (input) w.MouseWheel(*input, e.wheel);
        break;
      case SDL_MOUSEMOTION:
        if (input) w.MouseMove(*input, e.motion.x, e.motion.y);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Key k;
        // Repeats are skipped, so holding a key down queues one press and later one release.
        if (input && !e.key.repeat && MapKey(e.key.keysym.sym, k))
          input->QueueKey(k, e.type == SDL_KEYDOWN);
        break;
      }
      default:
        break;
    }
  }
  // Quit sets quitRequested, so pumping again after the close does not ask a second time.
  if (w.closed && Engine::HasCurrent() && !Engine::Current().app().quitRequested)
    Engine::Current().Quit();
  return !w.closed;
}

void Window::Present(Engine& engine) {
  Impl& w = *impl_;
  if (!w.renderer) return;
  int outW = 1, outH = 1;
  SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
  const Letterbox box = Letterbox::Fit(outW, outH);
  // Must come before the Rasterizer is made, because fitting may resize the frame it draws into.
  if (!w.FitFrame(box)) return;
  Rasterizer r(w.frame);
  r.SetGlyphSource(&w.glyphs);
  RenderFrame(engine, r);
  // The overlay scales with the picture: at a height of 960 a unit is 10 pixels, so the text is 20
  // pixels high and starts 10 from the left and 5 from the top.
  const float unit = static_cast<float>(w.frame.height) / 96;
  if (!w.overlay.empty()) {
    Vector2 size = w.glyphs.Measure(w.overlay, static_cast<int>(unit * 2), false);
    r.FillRect({0, 0, size.x + unit * 2, size.y + unit}, {0, 0, 0, 0.55f});
    r.DrawText(w.overlay, {unit, unit * 0.5f, size.x, size.y}, unit * 2, Color::white());
  }
  // For a 540 x 960 picture this is a dot of radius 10 centred at (520, 20).
  if (w.haptic)
    r.FillEllipse({static_cast<float>(w.frame.width) - unit * 2, unit * 2}, unit,
                  {1, 0.3f, 0.2f, 0.9f});
  SDL_UpdateTexture(w.texture, nullptr, w.frame.pixels.data(), w.frame.width * 4);
  // The clear paints the whole output black, and the copy then covers all but the bars.
  SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);  // the bars
  SDL_RenderClear(w.renderer);
  const SDL_Rect picture{box.x, box.y, box.width, box.height};
  SDL_RenderCopy(w.renderer, w.texture, nullptr, &picture);
  // Read back before presenting, since the back buffer's contents are undefined after
  // SDL_RenderPresent.
  if (!w.shotPath.empty()) w.SaveShot(outW, outH);
  SDL_RenderPresent(w.renderer);

  // Pace to the target frame rate on the real clock.
  const int fps = engine.app().targetFrameRate > 0 ? engine.app().targetFrameRate : 60;
  // Whole milliseconds: 60 gives 16 and 30 gives 33, while a rate above 1000 gives 0 and no wait.
  const uint64_t frameMs = 1000 / static_cast<uint64_t>(fps);
  uint64_t now = SDL_GetTicks64();
  // If drawing took 6 of 16 ms, the delay is 10 ms. A frame that ran late is not delayed, and the
  // lost time is not made up later.
  if (now - w.lastPresent < frameMs) {
    SDL_Delay(static_cast<uint32_t>(frameMs - (now - w.lastPresent)));
    now = SDL_GetTicks64();
  }
  // Measured after the delay, so it covers both the work and the wait.
  w.frameSeconds = static_cast<double>(now - w.lastPresent) / 1000.0;
  w.lastPresent = now;
}

double Window::frameSeconds() const { return impl_->frameSeconds; }
void Window::SetOverlayText(std::string text) { impl_->overlay = std::move(text); }
void Window::SetHapticActive(bool active) { impl_->haptic = active; }
void Window::CaptureNextFrame(std::string path) { impl_->shotPath = std::move(path); }

}  // namespace eng::sdl
