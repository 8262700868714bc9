#pragma once
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

// Transform shortcuts: free functions over Tweens::To, each targeting the transform (so its
// tweens die with it). A null transform gives an inert handle.
namespace eng {

enum class RotateMode : uint8_t {
  Fast,           // the short way round to the end angles
  FastBeyond360,  // the whole way: 720 from 0 is two turns
};

Tween DOMove(Transform* t, Vector3 to, float duration);
Tween DOMoveX(Transform* t, float to, float duration);
Tween DOMoveY(Transform* t, float to, float duration);
Tween DOMoveZ(Transform* t, float to, float duration);
Tween DOLocalMove(Transform* t, Vector3 to, float duration);
Tween DOLocalMoveX(Transform* t, float to, float duration);
Tween DOLocalMoveY(Transform* t, float to, float duration);
Tween DOScale(Transform* t, Vector3 to, float duration);
Tween DOScale(Transform* t, float to, float duration);
Tween DOScaleX(Transform* t, float to, float duration);
Tween DOScaleY(Transform* t, float to, float duration);
// Euler angles in degrees (world or local).
Tween DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 euler, float duration,
                    RotateMode mode = RotateMode::Fast);

// Punches swing the local value towards start + punch and back, `vibrato` swings shrinking to
// nothing; elasticity 0..1 is how far the back swings go past the start. They end exactly where
// they started.
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tween DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);

// Shakes jump between random offsets (vibrato per second, each turning about 180 degrees
// +- randomness from the last), shrinking to nothing; they end where they started. The offsets
// come from the TweenManager's seeded random. A float strength shakes x and y (rotation: z).
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90);
Tween DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90);
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                   float randomness = 90);
Tween DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10,
                   float randomness = 90);
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90);
Tween DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                      float randomness = 90);

}  // namespace eng
