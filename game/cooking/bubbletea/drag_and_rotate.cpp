/*
 * Turns a horizontal mouse drag into a tilt of the parent transform and counts how often the drag
 * reaches a limit. Update reads input only while SetActiveRotate has enabled it: OnPress stores
 * the starting pointer and rotation, Follow measures against them each frame, and OnRelease ends
 * the drag. The counts carry over from one drag to the next.
 */
#include "game/cooking/bubbletea/drag_and_rotate.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/cooking/bubbletea/bubble_tea_game_config.h"
#include "game/framework/helper.h"

namespace BubbleTeaGame {

using Config = BubbleTeaGameConfig;

void DragAndRotate::SetActiveRotate(bool isActive) {
  _canRotate = isActive;
  // A drag never survives a switch in either direction; tilting needs a new press on the cup.
  _isRotating = false;
}

void DragAndRotate::Update() {
  if (!_canRotate) return;
  eng::Input& input = eng::Input::Get();
  if (input.GetMouseButtonDown(0)) OnPress();
  if (input.GetMouseButtonUp(0)) OnRelease();
  if (_isRotating && _canRotate) Follow();
}

void DragAndRotate::OnPress() {
  if (Helper::IsPointerOverUIElement()) return;
  eng::Vector2 at = Helper::GetWorldMousePosition2D();
  auto hit = eng::Physics2D::Raycast(at, eng::Vector2::zero(), eng::Physics2D::kInfinity,
                                     eng::LayerMask::GetMask({"Cup"}));
  if (!hit) return;
  eng::Transform* holder = Holder();
  if (!holder) return;
  _isRotating = true;
  // Stops a return turn still running from the last release, then sets the holder upright so that
  // no leftover tilt enters _initialRotation.
  eng::Tweens::Kill(holder);
  holder->set_eulerAngles({});
  eng::Vector2 p = eng::Input::Get().mousePosition();
  _initialMousePosition = {p.x, p.y, 0};
  _initialRotation = holder->localEulerAngles();
}

void DragAndRotate::OnRelease() {
  if (!_canRotate) return;
  _isRotating = false;
  if (eng::Transform* holder = Holder()) {
    eng::Tweens::Kill(holder);
    eng::DOLocalRotate(holder, {}, kReturnDuration);
  }
}

void DragAndRotate::Follow() {
  eng::Transform* holder = Holder();
  if (!holder) return;
  const float limit = Config::RotationAngleLimit;
  // Pixels serve directly as degrees: with a limit of 30, a drag of 45 gives dx 30 and a z target
  // 30 below the start. The clamp returns the limit itself, so the equality tests below are exact.
  float dx =
      std::clamp(eng::Input::Get().mousePosition().x - _initialMousePosition.x, -limit, limit);
  eng::Tweens::Kill(holder);
  eng::Vector3 to = _initialRotation;
  to.z -= dx;
  eng::DOLocalRotate(holder, to, kFollowDuration);
  // The flag makes a held limit count once. Counting one side clears the other's flag, so a jump
  // from side to side within one frame still counts.
  if (dx == limit && !_reachedRightLimit && _rightRotationCount < Config::MaxRightRotationCount) {
    _reachedLeftLimit = false;
    _reachedRightLimit = true;
    ++_rightRotationCount;
    ++_totalRotationCount;
    OnRotationCountChanged.Emit(_totalRotationCount);
    eng::Log::Error("Right");
  } else if (dx == -limit && !_reachedLeftLimit &&
             _leftRotationCount < Config::MaxLeftRotationCount) {
    _reachedRightLimit = false;
    _reachedLeftLimit = true;
    ++_leftRotationCount;
    ++_totalRotationCount;
    OnRotationCountChanged.Emit(_totalRotationCount);
    eng::Log::Error("Left");
  } else if (dx > -limit && dx < limit) {
    _reachedLeftLimit = _reachedRightLimit = false;
  }
}

}  // namespace BubbleTeaGame
