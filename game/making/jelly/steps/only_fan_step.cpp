/*
 * Runs the fan phase: the fan flies in, is dragged about the screen while a bar fills, then fades
 * out as the screen flashes and the game advances. OnStart computes the bounds and starts the
 * tween, whose end sets _draggable and so lets Update turn pointer input into OnPress, OnDrag and
 * OnRelease. OnDrag sets _isProgressCompleted once the hold is long enough, which stops the
 * polling. The step does not call the base OnStart or OnComplete and sets its dot itself.
 */
#include "game/making/jelly/steps/only_fan_step.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/framework/extensions.h"
#include "game/making/jelly/idle_hint.h"
#include "game/making/jelly/jelly_controller.h"
#include "game/making/jelly/screen_in_game.h"
#include "uikit/wiring.h"

namespace Jelly {

using Framework::AudioHelper;

void OnlyFanStep::OnInit(JellyController* controller) {
  StepBase::OnInit(controller);
  GameScenes::CheckWired(
      TypeName(),
      {{"_fan", _fan}, {"_tutorialGo", _tutorialGo}, {"_countdownTimer", _countdownTimer}});
  IdleHint::Bind(this, _tutorialGo.get(), _countdownTimer.get());
}

void OnlyFanStep::PlayTutorial() { IdleHint::Play(_tutorialGo.get(), _countdownTimer.get()); }

// Converts the screen corners to world points and pulls them in by the margins: corners at (-5,
// -9) and (5, 9) let the fan move within x -4 to 4 and y -7.7 to 7.7. OnStart calls this once, so
// a later change of screen size is not followed.
void OnlyFanStep::ComputeBounds() {
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  _bottomLeft = camera->ScreenToWorldPoint({0, 0, 0}) + eng::Vector3{kMarginX, kMarginY, 0};
  _topRight = camera->ScreenToWorldPoint({camera->pixelWidth, camera->pixelHeight, 0}) -
              eng::Vector3{kMarginX, kMarginY, 0};
}

void OnlyFanStep::OnStart() {
  SetDot(static_cast<int>(Status::Progress));
  ComputeBounds();
  _draggable = false;
  Fan* fan = _fan.get();
  eng::Transform* t = fan->transform();
  // Ends any earlier tween on the fan, which would otherwise fight the new one over its position.
  eng::Tweens::Kill(t);
  Framework::TranformExtension::SetLocalPosX(t, kFlyInX);
  eng::Ref<OnlyFanStep> self = this;
  eng::DOLocalMoveX(t, 0, kFlyInDuration).SetEase(eng::Ease::OutBack).OnComplete([self] {
    if (OnlyFanStep* s = self.get()) s->_draggable = true;
  });
  if (Making::ProgressBar* bar = Bar()) bar->SetActive(true);
  _isProgressCompleted = false;
  PlayTutorial();
}

void OnlyFanStep::Update() {
  if (!_draggable || _isProgressCompleted) return;
  PollHoldAndDrag(
      _isOverUi, _isDown, [this] { OnPress(); }, [this] { OnDrag(); }, [this] { OnRelease(); });
}

void OnlyFanStep::OnPress() {
  IdleHint::Pause(_tutorialGo.get(), _countdownTimer.get());
  Fan* fan = _fan.get();
  _offset = PointerWorld() - fan->transform()->position();
  fan->StartRotate();
  AudioHelper::PlaySoundLoop(ESound::jelly_fan);
}

void OnlyFanStep::OnDrag() {
  Fan* fan = _fan.get();
  eng::Vector3 target = PointerWorld() - _offset;
  target.x = std::clamp(target.x, _bottomLeft.x, _topRight.x);
  target.y = std::clamp(target.y, _bottomLeft.y, _topRight.y);
  // PointerWorld returns z 0, so the fan's own z is put back to keep its depth.
  target.z = fan->transform()->position().z;
  MoveToward(fan->transform(), target, _dragSpeed);
  if (!HoldFrame(Bar(), _currentDuration, _targetDuration)) return;
  // Update stops polling from here, so OnRelease will not run for this hold and the sound has to
  // be stopped below.
  _isProgressCompleted = true;
  fan->Hide(kFadeDuration, nullptr);
  AudioHelper::StopSound(ESound::jelly_fan);
  eng::Ref<OnlyFanStep> self = this;
  auto done = [self] {
    OnlyFanStep* s = self.get();
    if (!s) return;
    IdleHint::Pause(s->_tutorialGo.get(), s->_countdownTimer.get());
    s->SetDot(static_cast<int>(Status::On));
    if (JellyController* c = s->Controller.get()) c->NextStep();
  };
  // Without a screen there is no flash to wait for, so done runs directly and the game still
  // advances.
  if (ScreenInGame)
    ScreenInGame->FlashIn(kFlashDuration, done);
  else
    done();
}

void OnlyFanStep::OnRelease() {
  _fan->StopRotate();
  AudioHelper::StopSound(ESound::jelly_fan);
  IdleHint::Restart(_countdownTimer.get());
}

}  // namespace Jelly
