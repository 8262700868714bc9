#pragma once
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/home/common/countdown_timer.h"
#include "game/making/dalgona/dalgona_frame.h"

namespace Dalgona {

// What the three hold steps (sugar, stir, pour) share: the gesture loop once the step's prop has
// arrived, the idle hint, and the held time that fills the bar.
class HoldStep : public StepBase {
 public:
  bool _draggable = false;
  bool _isOverUi = false;
  bool _isDown = false;
  bool _isProgressCompleted = false;
  float _targetDuration = 5;
  eng::Ref<eng::GameObject> _tutorialGo;
  eng::Ref<Games::CountdownTimer> _countdownTimer;
  float _currentDuration = 0;

  // Frame floor(t x (n - 1) / T) of n, never past the last; -1 for no frames.
  static int FrameIndex(float t, float target, int n);

  void OnInit(DalgonaController* controller) override;
  void PlayTutorial() override;
  void Update() override;

 protected:
  virtual void OnPress() = 0;
  virtual void OnDrag() = 0;
  virtual void OnRelease() = 0;
  // One held frame: true on the frame the goal is reached, when the step is marked completed,
  // the hint and its timer stop and the dot is On.
  bool Hold();
  // The hint and its timer on a press and a release.
  void PauseHint();
  void RestartHint();
  // The world point of the screen's centre.
  static eng::Vector3 ScreenCentre();
  void ShowBar(bool shown);
  // The renderer shows the frame of the held time.
  void ShowFrame(eng::SpriteRenderer* sr, const std::vector<const eng::Sprite*>& frames) const;
};

}  // namespace Dalgona
