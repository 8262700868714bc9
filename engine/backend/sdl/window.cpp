#include "engine/backend/sdl/window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/ttf_glyphs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/rasterizer.h"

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
  uint64_t lastPresent = 0;
  double frameSeconds = 1.0 / 60;

  // Window pixels to top-left reference pixels.
  Vector2 ToReference(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(x) * kReferenceWidth / static_cast<float>(std::max(w, 1)),
            static_cast<float>(y) * kReferenceHeight / static_cast<float>(std::max(h, 1))};
  }
};

namespace {
bool MapKey(SDL_Keycode code, Key& out) {
  switch (code) {
    case SDLK_ESCAPE:
      out = Key::Escape;
      return true;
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
  Close();
  Impl& w = *impl_;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("window: cannot start video: {}", SDL_GetError());
    return false;
  }
  w.videoStarted = true;
  w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_SHOWN);
  if (w.window) w.renderer = SDL_CreateRenderer(w.window, -1, 0);
  if (w.renderer)
    w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  width, height);
  if (!w.texture) {
    Log::Error("window: cannot open a {}x{} window: {}", width, height, SDL_GetError());
    Close();
    return false;
  }
  w.frame.Resize(width, height);
  w.closed = false;
  w.lastPresent = SDL_GetTicks64();
  return true;
}

void Window::Close() {
  Impl& w = *impl_;
  if (w.texture) SDL_DestroyTexture(w.texture);
  if (w.renderer) SDL_DestroyRenderer(w.renderer);
  if (w.window) SDL_DestroyWindow(w.window);
  w.texture = nullptr;
  w.renderer = nullptr;
  w.window = nullptr;
  if (w.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  w.videoStarted = false;
}

bool Window::isOpen() const { return impl_->window && !impl_->closed; }

bool Window::PumpEvents() {
  Impl& w = *impl_;
  if (!w.window) return false;
  Input* input = Engine::HasCurrent() ? &Input::Get() : nullptr;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        w.closed = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) w.closed = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (input && e.button.button == SDL_BUTTON_LEFT)
          input->QueuePointerDown(w.ToReference(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (input && e.button.button == SDL_BUTTON_LEFT)
          input->QueuePointerUp(w.ToReference(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (input) input->QueuePointerMove(w.ToReference(e.motion.x, e.motion.y));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Key k;
        if (input && !e.key.repeat && MapKey(e.key.keysym.sym, k))
          input->QueueKey(k, e.type == SDL_KEYDOWN);
        break;
      }
      default:
        break;
    }
  }
  if (w.closed && Engine::HasCurrent() && !Engine::Current().app().quitRequested)
    Engine::Current().Quit();
  return !w.closed;
}

void Window::Present(Engine& engine) {
  Impl& w = *impl_;
  if (!w.texture) return;
  Rasterizer r(w.frame);
  r.SetGlyphSource(&w.glyphs);
  RenderFrame(engine, r);
  const float unit = static_cast<float>(w.frame.height) / 96;
  if (!w.overlay.empty()) {
    Vector2 size = w.glyphs.Measure(w.overlay, static_cast<int>(unit * 2), false);
    r.FillRect({0, 0, size.x + unit * 2, size.y + unit}, {0, 0, 0, 0.55f});
    r.DrawText(w.overlay, {unit, unit * 0.5f, size.x, size.y}, unit * 2, Color::white());
  }
  if (w.haptic)
    r.FillEllipse({static_cast<float>(w.frame.width) - unit * 2, unit * 2}, unit,
                  {1, 0.3f, 0.2f, 0.9f});
  SDL_UpdateTexture(w.texture, nullptr, w.frame.pixels.data(), w.frame.width * 4);
  SDL_RenderClear(w.renderer);
  SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
  SDL_RenderPresent(w.renderer);

  // Pace to the target frame rate on the real clock.
  const int fps = engine.app().targetFrameRate > 0 ? engine.app().targetFrameRate : 60;
  const uint64_t frameMs = 1000 / static_cast<uint64_t>(fps);
  uint64_t now = SDL_GetTicks64();
  if (now - w.lastPresent < frameMs) {
    SDL_Delay(static_cast<uint32_t>(frameMs - (now - w.lastPresent)));
    now = SDL_GetTicks64();
  }
  w.frameSeconds = static_cast<double>(now - w.lastPresent) / 1000.0;
  w.lastPresent = now;
}

double Window::frameSeconds() const { return impl_->frameSeconds; }
void Window::SetOverlayText(std::string text) { impl_->overlay = std::move(text); }
void Window::SetHapticActive(bool active) { impl_->haptic = active; }

}  // namespace eng::sdl
