/*
 * Slides a cup in and out and animates its tea as two separate values: the mask's y scale, which
 * is the visible tea and the level read back, and the effector's surface level, which floats the
 * bubbles. Neither changes the other, so a caller that wants both to rise must start both. A new
 * animation first kills the one running on the same target. After RemoveCollider the mask can
 * still be filled or drained, while the calls that need physics skip their work.
 */
#include "game/cooking/bubbletea/cup.h"

#include "engine/tween/tween_await.h"
#include "engine/tween/tween_shortcuts.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

namespace {
// Takes the tween by value, so the coroutine holds its own handle across the wait.
eng::Task AwaitMove(eng::Tween move) {
  auto done = eng::WaitForTween(move);
  co_await done;
}
}  // namespace

void Cup::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_cupCollider", _cupCollider},
                                      {"_buoyancyCollider", _buoyancyCollider},
                                      {"_buoyancyEffector", _buoyancyEffector},
                                      {"_teaMask", _teaMask},
                                      {"_dragAndRotate", _dragAndRotate},
                                      {"_gradientColorChanger", _gradientColorChanger},
                                      {"_labelHolder", _labelHolder}});
}

void Cup::Start() {
  // Cleared by RemoveCollider: a finished cup may start without it.
  if (_gradientColorChanger) _gradientColorChanger->OnInit();
}

void Cup::OnShow(eng::Vector3 targetPos) {
  eng::Tweens::Kill(transform());
  // Starts right of the target, and OnHide ends left of it, so cups pass through in one direction:
  // for target x 0, from 5.5 to 0 and later to -5.5.
  transform()->set_localPosition(targetPos + eng::Vector3{kSlideOffset, 0, 0});
  eng::DOLocalMove(transform(), targetPos, kSlideDuration);
}

eng::Task Cup::OnHide(eng::Vector3 targetPos) {
  eng::Tweens::Kill(transform());
  eng::Tween move =
      eng::DOLocalMove(transform(), targetPos - eng::Vector3{kSlideOffset, 0, 0}, kSlideDuration);
  return eng::RunTask(this, AwaitMove(move));
}

eng::Tween Cup::FillTea(float amount, float duration, std::function<void()> onCompleted) {
  eng::Transform* mask = _teaMask.get();
  // Two tweens on the mask would write the same scale each frame, so the latest call wins, also
  // over a drain begun for drinking.
  eng::Tweens::Kill(mask);
  eng::Tween t = eng::DOScaleY(mask, amount, duration);
  // An empty function must not be attached, since calling one throws.
  if (onCompleted) t.OnComplete(std::move(onCompleted));
  return t;
}

eng::Tween Cup::FillFirstStepTea(float duration, std::function<void()> onCompleted) {
  return FillTea(_fillFirstStepAmount, duration, std::move(onCompleted));
}

eng::Tween Cup::FillSecondStepTea(float duration, std::function<void()> onCompleted) {
  return FillTea(_fillSecondStepAmount, duration, std::move(onCompleted));
}

void Cup::UpdateSurface(float targetSurfaceLevel, float duration,
                        std::function<void()> onCompleted) {
  eng::BuoyancyEffector2D* area = _buoyancyEffector.get();
  if (!area) {  // cleared by RemoveCollider once the cup is finished
    // Completion is reported even though nothing moves, so a caller waiting for the surface still
    // goes on.
    if (onCompleted) onCompleted();
    return;
  }
  eng::Tweens::Kill(area);
  eng::Ref<eng::BuoyancyEffector2D> ref(area);
  // RemoveCollider can destroy the effector while this runs, so both functions test the reference:
  // the read then gives 0 and the write does nothing. SetTarget ties the tween to the effector,
  // which is how the Kill above finds it on the next call.
  eng::Tween t = eng::Tweens::To([ref] { return ref ? ref->surfaceLevel : 0.0f; },
                                 [ref](float v) {
                                   if (ref) ref->surfaceLevel = v;
                                 },
                                 targetSurfaceLevel, duration)
                     .SetTarget(area);
  if (onCompleted) t.OnComplete(std::move(onCompleted));
}

void Cup::UpdateSurfaceFirstStep(float duration, std::function<void()> onCompleted) {
  UpdateSurface(_surfaceFirstStepAmount, duration, std::move(onCompleted));
}

void Cup::UpdateSurfaceSecondStep(float duration, std::function<void()> onCompleted) {
  UpdateSurface(_surfaceSecondStepAmount, duration, std::move(onCompleted));
}

// The collider and the rotation are cleared by RemoveCollider once the cup is finished.
Cup* Cup::SetActiveCollider(bool isActive) {
  if (_buoyancyCollider) _buoyancyCollider->set_enabled(isActive);
  return this;
}

Cup* Cup::SetActiveRotate(bool isActive) {
  if (_dragAndRotate) _dragAndRotate->SetActiveRotate(isActive);
  return this;
}

// The mask's scale is the only record of the level: with the default amounts it is 1.5 after the
// first fill, 3 after the second and 0 once drained.
float Cup::TeaLevel() const { return _teaMask->localScale().y; }

bool Cup::IsEmptyTeaInCup() const { return TeaLevel() <= 0; }

void Cup::RemoveCollider() {
  eng::Object::Destroy(_cupCollider.get());
  eng::Object::Destroy(_buoyancyEffector.get());
  eng::Object::Destroy(_buoyancyCollider.get());
  eng::Object::Destroy(_dragAndRotate.get());
  eng::Object::Destroy(_gradientColorChanger.get());
  // Cleared right away so that the null tests in the other methods hold at once, whenever the
  // destruction itself takes place. The mask and the label holder stay, as the finished picture
  // needs them.
  _cupCollider = nullptr;
  _buoyancyCollider = nullptr;
  _buoyancyEffector = nullptr;
  _dragAndRotate = nullptr;
  _gradientColorChanger = nullptr;
}

}  // namespace BubbleTeaGame
