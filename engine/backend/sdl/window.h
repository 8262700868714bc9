#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class Engine;
}

namespace eng::sdl {

// The desktop front end: a resizable window showing the reference screen scaled uniformly and
// centred between bars (see Letterbox), with the mouse as the primary pointer (reference pixels;
// a press on a bar goes nowhere) and Escape, Backspace and the arrow keys as keys.
//   eng::sdl::Window w; w.Open(title, 540, 960);
//   while (w.PumpEvents() && !engine.app().quitRequested) { engine.Step(dt); w.Present(engine); }
class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window, shrunk with the reference proportions when the display is smaller; false
  // (logged) when no display is available.
  bool Open(const std::string& title, int width = 540, int height = 960);
  void Close();
  bool isOpen() const;
  // SDL's id of the window (0 when closed), to find it with SDL_GetWindowFromID.
  uint32_t id() const;

  // Feeds input to the current engine's Input. Returns false once the window was closed, which
  // also asks the engine to quit.
  bool PumpEvents();
  // Rasterizes the engine's frame, shows it, then waits out the rest of the frame for the app's
  // target frame rate (60 when unset) on the real clock.
  void Present(Engine& engine);
  // Real seconds between the last two Present calls (1/60 before the second one).
  double frameSeconds() const;

  // A line of text drawn in the top-left corner over the frame (empty: none).
  void SetOverlayText(std::string text);
  // Shows a small dot in the top-right corner while set (haptic feedback on the desktop).
  void SetHapticActive(bool active);
  // The next Present also writes what the window shows, bars included, as a PNG.
  void CaptureNextFrame(std::string path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::sdl
