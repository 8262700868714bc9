/*
 * Builds tweens over one Transform property by handing Tweens::To a getter, a setter, an end value
 * and a duration. Moves, scales and turns go through On, with Axis in between where a single
 * component is driven. Punches and shakes go through OffsetTween, which tweens a progress number
 * from 0 to 1 and writes an origin plus a function of that number. The lambdas hold the raw
 * Transform pointer, which is why each tween also gets the transform as its target.
 */
#include "engine/tween/tween_shortcuts.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace eng {

namespace {

// The null test comes before Tweens::To, so lambdas that dereference t are never handed over for a
// null transform.
template <typename E, typename G, typename S>
Tween On(Transform* t, G get, S set, E end, float duration) {
  if (!t) return Tween();
  return Tweens::To(std::move(get), std::move(set), end, duration).SetTarget(t);
}

// One axis of a vector property.
template <typename Get, typename Set>
Tween Axis(Transform* t, Get get, Set set, int axis, float to, float duration) {
  // Gives a reference into the caller's vector, so the getter can read through it and the setter
  // write through it. An axis other than 0 or 1 means z.
  auto pick = [axis](Vector3& v) -> float& { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
  return On(
      t,
      [=] {
        Vector3 v = (t->*get)();
        return pick(v);
      },
      [=](float x) {
        // Each write reads the whole vector afresh and replaces one component, so an x tween and a
        // y tween on the same transform can run together without undoing each other.
        Vector3 v = (t->*get)();
        pick(v) = x;
        (t->*set)(v);
      },
      to, duration);
}

// Signed turn in degrees, above -180 and up to 180. fmod keeps the sign of its first argument, so
// both corrections are needed: 350 to 10 gives -340, then 20, while 10 to 350 gives 340, then -20.
// A half turn comes out as +180 either way.
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

Tween Rotate(Transform* t, bool local, Vector3 end, float duration, RotateMode mode) {
  // Fast: start from the turn of the current angles nearest the end, so the tween goes the
  // short way and lands on the end angles as given.
  return On(
      t,
      [t, local, end, mode] {
        Vector3 a = local ? t->localEulerAngles() : t->eulerAngles();
        if (mode == RotateMode::FastBeyond360) return a;
        // With a current angle of 350 and an end of 10, the start becomes 10 - 20 = -10, the same
        // heading as 350, and the tween covers 20 degrees instead of 340.
        return Vector3{end.x - DeltaAngle(a.x, end.x), end.y - DeltaAngle(a.y, end.y),
                       end.z - DeltaAngle(a.z, end.z)};
      },
      [t, local](Vector3 v) { local ? t->set_localEulerAngles(v) : t->set_eulerAngles(v); }, end,
      duration);
}

// Lets one punch and one shake serve three local properties, through Get and Set below.
enum class Channel { Position, Scale, Rotation };

Vector3 Get(Transform* t, Channel c) {
  switch (c) {
    case Channel::Position:
      return t->localPosition();
    case Channel::Scale:
      return t->localScale();
    case Channel::Rotation:
      return t->localEulerAngles();
  }
  // Each enumerator returns above, so only a value outside the enum gets here.
  return {};
}
void Set(Transform* t, Channel c, Vector3 v) {
  switch (c) {
    case Channel::Position:
      t->set_localPosition(v);
      break;
    case Channel::Scale:
      t->set_localScale(v);
      break;
    case Channel::Rotation:
      t->set_localEulerAngles(v);
      break;
  }
}

// Drives origin + offset(p), p going linearly 0 to 1, the origin read when the tween starts.
// offset(1) must be zero so the tween ends where it started.
Tween OffsetTween(Transform* t, Channel ch, float duration, std::function<Vector3(float)> offset) {
  if (!t) return Tween();
  // The getter and the setter are separate closures, yet the setter needs the origin that the
  // getter read, so both share one State.
  struct State {
    Transform* t;
    Channel ch;
    Vector3 origin;
  };
  auto s = std::make_shared<State>(State{t, ch, {}});
  // Linear easing leaves p unshaped, because the offset functions bring their own curve and decay.
  return Tweens::To(
             [s] {
               s->origin = Get(s->t, s->ch);
               return 0.0f;
             },
             [s, offset = std::move(offset)](float p) { Set(s->t, s->ch, s->origin + offset(p)); },
             1.0f, duration)
      .SetEase(Ease::Linear)
      .SetTarget(t);
}

// The sine makes one half wave per swing, alternately towards the punch and back, and (1 - p)
// shrinks it to zero at p = 1, as OffsetTween requires. With vibrato 2 and elasticity 0.5, p =
// 0.25 gives 0.75 of the punch and p = 0.75 gives -0.125 of it.
Tween Punch(Transform* t, Channel ch, Vector3 punch, float duration, int vibrato,
            float elasticity) {
  // A vibrato of zero or less still makes one swing out and back.
  const float swings = static_cast<float>(std::max(1, vibrato));
  const float back = std::clamp(elasticity, 0.0f, 1.0f);
  return OffsetTween(t, ch, duration, [=](float p) {
    float s = std::sin(p * kPi * swings);
    // Only the back swings are scaled; at elasticity 0 the value rests at the origin while they
    // last.
    if (s < 0) s *= back;
    return punch * (s * (1 - p));
  });
}

// Lays out all offsets when the tween is made, so playing it draws no random numbers; OffsetTween
// then glides from point to point.
Tween Shake(Transform* t, Channel ch, float duration, Vector3 strength, int vibrato,
            float randomness) {
  // OffsetTween tests for null too, but returning here keeps a null transform from using up
  // numbers of the shared random sequence.
  if (!t) return Tween();
  TweenManager& m = Engine::Current().GetModule<TweenManager>();
  // Ten per second over half a second gives 5 points. The minimum of 2 leaves one real offset
  // before the closing zero and keeps the divisor n - 1 below from being zero.
  const int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  std::vector<Vector3> points(static_cast<size_t>(n));  // the last one stays zero
  float angle = m.RandomRange(0, 360);
  for (int i = 0; i < n - 1; ++i) {
    if (i > 0) angle += 180 + m.RandomRange(-randomness, randomness);
    // For n = 5 the amplitudes run 1, 0.75, 0.5 and 0.25, and the untouched fifth point is zero.
    float amp = 1 - static_cast<float>(i) / static_cast<float>(n - 1);
    float a = angle * kDeg2Rad;
    // x and z share the cosine, so they swing in step while y follows the sine.
    points[static_cast<size_t>(i)] = {std::cos(a) * strength.x * amp,
                                      std::sin(a) * strength.y * amp,
                                      std::cos(a) * strength.z * amp};
  }
  return OffsetTween(t, ch, duration, [points = std::move(points), n](float p) {
    // Splits p into a segment and a fraction of it. With n = 5, p = 0.5 gives f = 2.5, halfway
    // from point 1 to point 2. At p = 1 the index is held at 4 and the fraction becomes 1, which
    // lands on the closing zero.
    float f = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(n);
    int i = std::min(static_cast<int>(f), n - 1);
    // The first segment starts from no offset, so the shake leaves the origin without a jump.
    Vector3 prev = i > 0 ? points[static_cast<size_t>(i - 1)] : Vector3{};
    return prev + (points[static_cast<size_t>(i)] - prev) * (f - static_cast<float>(i));
  });
}

}  // namespace

Tween DOMove(Transform* t, Vector3 to, float duration) {
  return On(
      t, [t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); }, to, duration);
}
// Works in world space: y and z are taken from the current world position at every write.
Tween DOMoveX(Transform* t, float to, float d) {
  return Axis(t, &Transform::position, &Transform::set_position, 0, to, d);
}
Tween DOMoveY(Transform* t, float to, float d) {
  return Axis(t, &Transform::position, &Transform::set_position, 1, to, d);
}
Tween DOMoveZ(Transform* t, float to, float d) {
  return Axis(t, &Transform::position, &Transform::set_position, 2, to, d);
}
Tween DOLocalMove(Transform* t, Vector3 to, float duration) {
  return On(
      t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); }, to,
      duration);
}
Tween DOLocalMoveX(Transform* t, float to, float d) {
  return Axis(t, &Transform::localPosition, &Transform::set_localPosition, 0, to, d);
}
Tween DOLocalMoveY(Transform* t, float to, float d) {
  return Axis(t, &Transform::localPosition, &Transform::set_localPosition, 1, to, d);
}
Tween DOScale(Transform* t, Vector3 to, float duration) {
  return On(
      t, [t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, to, duration);
}
// Each axis runs from its own current scale to the shared end, so a stretched object becomes
// uniform only at the end.
Tween DOScale(Transform* t, float to, float duration) {
  return DOScale(t, Vector3{to, to, to}, duration);
}
Tween DOScaleX(Transform* t, float to, float d) {
  return Axis(t, &Transform::localScale, &Transform::set_localScale, 0, to, d);
}
Tween DOScaleY(Transform* t, float to, float d) {
  return Axis(t, &Transform::localScale, &Transform::set_localScale, 1, to, d);
}
Tween DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  return Rotate(t, false, euler, duration, mode);
}
Tween DOLocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  return Rotate(t, true, euler, duration, mode);
}

// Punches and shakes all drive local values, so a moving parent carries the effect along.
Tween DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, Channel::Position, punch, d, vibrato, elasticity);
}
Tween DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, Channel::Scale, punch, d, vibrato, elasticity);
}
// The punch is added to the local Euler angles component by component, in degrees, not composed as
// a rotation.
Tween DOPunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, Channel::Rotation, punch, d, vibrato, elasticity);
}

Tween DOShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness) {
  return Shake(t, Channel::Position, d, strength, vibrato, randomness);
}
Tween DOShakePosition(Transform* t, float d, float strength, int vibrato, float randomness) {
  return Shake(t, Channel::Position, d, {strength, strength, 0}, vibrato, randomness);
}
Tween DOShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness) {
  return Shake(t, Channel::Scale, d, strength, vibrato, randomness);
}
Tween DOShakeScale(Transform* t, float d, float strength, int vibrato, float randomness) {
  return Shake(t, Channel::Scale, d, {strength, strength, 0}, vibrato, randomness);
}
Tween DOShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness) {
  return Shake(t, Channel::Rotation, d, strength, vibrato, randomness);
}
// z follows the cosine in Shake, so with randomness 0 successive offsets change sign and the
// object rocks to and fro.
Tween DOShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness) {
  return Shake(t, Channel::Rotation, d, {0, 0, strength}, vibrato, randomness);
}

}  // namespace eng
