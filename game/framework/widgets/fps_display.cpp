/*
 * Measures frame rates and shows them as overlay labels. The counter fixes its colour limits and
 * label rectangle once in Awake, waits out its idle time, then averages over whole intervals in
 * Update, while OnGUI only formats the latest result. The second display keeps a running average
 * of the frame time instead.
 */
#include "game/framework/widgets/fps_display.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "game/framework/utilities/math_utils.h"

namespace Framework {

// Frame rates follow real frame time: a paused game (time scale 0) still draws frames.

void FPSCounter::Awake() {
  if (editorOnly) {  // there is no editor in this program
    eng::Object::Destroy(this);
    return;
  }
  float w = ScreenWidth(), h = ScreenHeight();
  _fontSize = static_cast<int>(h) / 50;
  float target = static_cast<float>(_targetFrameRate);
  // Limits lie 10 and 40 per cent below the target: at 60 they are 54 and 36, so 55 shows as good,
  // 54 as ok and 36 as bad.
  _okFps = target - target / 100 * 10;
  _badFps = target - target / 100 * 40;
  bool right = _anchor == Anchor::RightTop || _anchor == Anchor::RightBottom;
  bool bottom = _anchor == Anchor::LeftBottom || _anchor == Anchor::RightBottom;
  _rect = {(right ? w - 170 : 0) + static_cast<float>(_xOffset),
           (bottom ? h - 40 : 0) + static_cast<float>(_yOffset), 170, 40};
  // Measuring starts from nothing, so the first number shown covers a whole interval.
  _elapsed = 0;
  _frames = 0;
}

void FPSCounter::Update() {
  float dt = eng::Time::unscaledDeltaTime();
  if (_idleTime > 0) {
    // The frame that uses up the idle time is not counted itself; measuring starts with the next
    // one.
    _idleTime -= dt;
    return;
  }
  _elapsed += dt;
  ++_frames;
  if (_elapsed >= _updateInterval) {
    // Divides by the time really elapsed, which may overshoot the interval: 61 frames in 1.02 s
    // give 60.
    _fps = static_cast<int>(MathUtils::RoundToEven(_frames / static_cast<double>(_elapsed)));
    _frames = 0;
    _elapsed = 0;
  }
}

void FPSCounter::OnGUI(std::vector<GuiLabel>& labels) {
  if (!_fps) return;  // nothing measured yet
  float fps = static_cast<float>(*_fps);
  eng::Color color = fps > _okFps ? _goodColor : _okColor;
  if (fps <= _badFps) color = _badColor;
  labels.push_back(
      {_rect, fmt::format("FPS: {}", *_fps), _fontSize, color, eng::TextAnchor::UpperLeft});
}

}  // namespace Framework

// Moves a tenth of the way to the newest frame time: from 10 ms, a 20 ms frame gives 11 ms.
void FPSDisplay::Update() { deltaTime += (eng::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

void FPSDisplay::OnGUI(std::vector<Framework::GuiLabel>& labels) {
  int w = static_cast<int>(ScreenWidth()), h = static_cast<int>(ScreenHeight());
  labels.push_back({{0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100)},
                    fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, 1.0f / deltaTime),
                    h * 2 / 50,
                    eng::Color(1, 1, 0, 1),
                    eng::TextAnchor::UpperLeft});
}
