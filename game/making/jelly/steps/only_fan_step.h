#pragma once
#include "game/home/common/countdown_timer.h"
#include "game/making/jelly/jelly_controller.h"
#include "game/making/jelly/props/fan.h"

namespace Jelly {

// Step 3: the fan flies in; holding and dragging it for _targetDuration (hold time adds up over
// several presses, moving or not) fills the bar, then the screen flashes white.
class OnlyFanStep : public StepBase {
  ENG_COMPONENT(OnlyFanStep, "Jelly.OnlyFanStep")
 public:
  static constexpr float kFlyInX = 5;
  static constexpr float kFlyInDuration = 1;
  static constexpr float kFadeDuration = 1;
  static constexpr float kFlashDuration = 1;
  // The fan stays this far inside the screen's left/right and bottom/top edges.
  static constexpr float kMarginX = 1, kMarginY = 1.3f;

  bool _draggable = false;
  bool _isOverUi = false;
  bool _isDown = false;
  bool _isProgressCompleted = false;
  eng::Ref<Fan> _fan;
  float _dragSpeed = 10;
  float _targetDuration = 3;
  eng::Ref<eng::GameObject> _tutorialGo;
  eng::Ref<Games::CountdownTimer> _countdownTimer;
  eng::Vector3 _offset;
  eng::Vector3 _bottomLeft, _topRight;
  float _currentDuration = 0;

  void PlayTutorial() override;
  void OnInit(JellyController* controller) override;
  void OnStart() override;
  void Update() override;

 private:
  void OnPress();
  void OnDrag();
  void OnRelease();
  void ComputeBounds();
};

}  // namespace Jelly
