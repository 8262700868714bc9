/*
 * Turns a held pointer into progress for the steps built on it. Update polls the gesture and calls
 * the step's press, drag and release hooks; the drag hook calls Hold to add time, and ShowFrame
 * picks the picture for that time. Once the goal is reached Update stops polling, so a step must
 * do its release work, such as stopping a sound, in the drag that completes it.
 */
#include "game/making/dalgona/steps/hold_step.h"

#include <algorithm>
#include <cmath>

#include "game/making/frame/idle_hint.h"
#include "uikit/wiring.h"

namespace Dalgona {

int HoldStep::FrameIndex(float t, float target, int n) {
  if (n <= 0) return -1;
  // A goal of zero counts as reached and avoids the division below.
  if (target <= 0) return n - 1;
  // With a goal of 5 s and 5 frames, 2.5 s gives 2.5 x 4 / 5 = frame 2, and the last frame appears
  // only at the full 5 s.
  const int i = static_cast<int>(std::floor(t * static_cast<float>(n - 1) / target));
  return std::clamp(i, 0, n - 1);
}

void HoldStep::OnInit(DalgonaController* controller) {
  StepBase::OnInit(controller);
  GameScenes::CheckWired(TypeName(),
                         {{"_tutorialGo", _tutorialGo}, {"_countdownTimer", _countdownTimer}});
  Making::IdleHint::Bind(this, _tutorialGo.get(), _countdownTimer.get());
}

void HoldStep::PlayTutorial() { Making::IdleHint::Play(_tutorialGo.get(), _countdownTimer.get()); }

void HoldStep::Update() {
  // _draggable stays false until the step's prop has arrived, so an early press does nothing.
  if (!_draggable || _isProgressCompleted) return;
  PollHoldAndDrag(
      _isOverUi, _isDown, [this] { OnPress(); }, [this] { OnDrag(); }, [this] { OnRelease(); });
}

void HoldStep::PauseHint() { Making::IdleHint::Pause(_tutorialGo.get(), _countdownTimer.get()); }

void HoldStep::RestartHint() { Making::IdleHint::Restart(_countdownTimer.get()); }

bool HoldStep::Hold() {
  if (!HoldFrame(Bar(), _currentDuration, _targetDuration)) return false;
  _isProgressCompleted = true;
  PauseHint();
  SetDot(static_cast<int>(Status::On));
  return true;
}

eng::Vector3 HoldStep::ScreenCentre() {
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return {};
  eng::Vector3 c = camera->ScreenToWorldPoint(
      {static_cast<float>(camera->pixelWidth) / 2, static_cast<float>(camera->pixelHeight) / 2, 0});
  c.z = 0;
  return c;
}

void HoldStep::ShowFrame(eng::SpriteRenderer* sr,
                         const std::vector<const eng::Sprite*>& frames) const {
  const int frame = FrameIndex(_currentDuration, _targetDuration, static_cast<int>(frames.size()));
  if (sr && frame >= 0) sr->set_sprite(frames[static_cast<size_t>(frame)]);
}

void HoldStep::ShowBar(bool shown) {
  if (Making::ProgressBar* bar = Bar()) bar->SetActive(shown);
}

}  // namespace Dalgona
