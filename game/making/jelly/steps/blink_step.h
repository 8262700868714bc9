#pragma once
#include "game/home/common/countdown_timer.h"
#include "game/making/jelly/jelly_controller.h"
#include "game/making/jelly/props/blink_bottle.h"

namespace Jelly {

// Step 6, optional glitter: Next is offered at once. With a glitter picked, Next reports "Blink"
// and starts the shake: holding and dragging the bottle sideways for _targetDuration sprinkles
// the overlay, ends the first-play hints ("IsTutorial" = 1) and completes the game.
class BlinkStep : public StepBase {
  ENG_COMPONENT(BlinkStep, "Jelly.BlinkStep")
 public:
  static constexpr float kMaxX = 1.25f;      // the bottle slides within [-kMaxX, kMaxX]
  static constexpr float kPlateDrop = 0.5f;  // the plate moves down while shaking
  static constexpr float kMoveDuration = 1;
  static constexpr float kFillResetDuration = 0.3f;

  bool _draggable = false;
  bool _isOverUi = false;
  bool _isDown = false;
  bool _isProgressCompleted = false;
  float _dragSpeed = 20;
  float _targetDuration = 5;
  eng::Ref<eng::GameObject> _tutorialGo;
  eng::Ref<Games::CountdownTimer> _countdownTimer;
  eng::Ref<BlinkBottle> _target;
  eng::Ref<Games::Common::ItemAsset> _itemAsset;
  bool _hasTemplate = false;
  eng::Vector3 _offset;
  float _currentDuration = 0;

  void PlayTutorial() override;
  void OnInit(JellyController* controller) override;
  int GetIndexDataStep() override;
  void OnStart() override;
  void OnNextButtonClickedHandler() override;
  void OnComplete(std::function<void()> onCompleted) override;
  void Update() override;

 private:
  void OnSelected(int id);
  void StartShake();
  void OnPress();
  void OnDrag();
  void OnRelease();
};

}  // namespace Jelly
