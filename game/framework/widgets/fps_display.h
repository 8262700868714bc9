#pragma once
#include <optional>

#include "game/framework/utilities/color_helper.h"
#include "game/framework/widgets/gui_label.h"

namespace Framework {

// Frame-rate number in a screen corner, measured over intervals after an idle start.
class FPSCounter : public GuiOverlay {
  ENG_COMPONENT(FPSCounter, "Framework.FPSCounter")
 public:
  enum class Anchor { LeftTop = 0, LeftBottom = 1, RightTop = 2, RightBottom = 3 };

  bool editorOnly = false;
  float _updateInterval = 1;
  int _targetFrameRate = 60;
  Anchor _anchor = Anchor::LeftTop;
  int _xOffset = 0;
  int _yOffset = 0;
  eng::Color _goodColor = ColorHelper::Lime;
  eng::Color _okColor = ColorHelper::Yellow;
  eng::Color _badColor = ColorHelper::Red;
  float _idleTime = 2;

  void Awake() override;
  void Update() override;
  // The measured frames per second; none until the first interval is complete.
  std::optional<int> fps() const { return _fps; }

 protected:
  void OnGUI(std::vector<GuiLabel>& labels) override;

 private:
  float _elapsed = 0;
  int _frames = 0;
  std::optional<int> _fps;
  float _okFps = 0;
  float _badFps = 0;
  eng::Rect _rect;
  int _fontSize = 12;  // the label style
};

}  // namespace Framework

// Smoothed frame time and rate across the top of the screen.
class FPSDisplay : public Framework::GuiOverlay {
  ENG_COMPONENT(FPSDisplay, "FPSDisplay")
 public:
  float deltaTime = 0;
  void Update() override;

 protected:
  void OnGUI(std::vector<Framework::GuiLabel>& labels) override;
};
