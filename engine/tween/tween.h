#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/inline_function.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace eng {

enum class LoopType : uint8_t {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // each loop goes on from where the last one ended (sequences: as Restart)
};

// Names a pooled tween in the TweenManager that made it. Generation changes when the slot is
// killed, so old handles go inert.
struct TweenHandleId {
  uint64_t manager = 0;
  uint32_t index = 0;
  uint32_t generation = 0;
};

class Tween;
class Sequence;

// What tweens and sequences share. Every call on a handle whose tween is gone does nothing
// (queries answer false or 0). Tweens nested in a sequence are driven by it: their control calls
// (Kill, Pause, Play, Restart, Rewind, Complete) do nothing.
template <class Self>
class TweenBase {
 public:
  Self& SetEase(Ease ease);
  Self& SetEase(const AnimationCurve& curve);  // the curve's key range maps onto the tween
  Self& SetDelay(float seconds);
  // loops: -1 loops for ever; infinite loops inside a sequence play once.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: real time, ignores timeScale. Default: scaled game time.
  Self& SetUpdate(bool unscaled);
  // Killed when the target is destroyed, before it is touched again; also used by
  // Tweens::Kill(target) and Tweens::IsTweening.
  Self& SetTarget(Object* target);
  Self& SetId(std::string_view id);
  Self& SetId(int id);
  // Default true: killed once complete. false keeps it for Restart/Rewind until killed.
  Self& SetAutoKill(bool autoKill);

  Self& OnStart(InlineFunction<void()> fn);         // first step after the delay
  Self& OnUpdate(InlineFunction<void()> fn);        // after every step that moved it
  Self& OnStepComplete(InlineFunction<void()> fn);  // end of each loop
  // End of the last loop. Set on a tween that already completed (zero duration), it runs at once.
  Self& OnComplete(InlineFunction<void()> fn);
  Self& OnKill(InlineFunction<void()> fn);

  // complete: jump to the end first (OnComplete runs).
  void Kill(bool complete = false) const;
  // Jumps to the end (of the current loop when looping for ever).
  void Complete() const;
  void Pause() const;
  void Play() const;
  // Back to the start (values included) and playing, delay again.
  void Restart() const;
  // Back to the start and paused.
  void Rewind() const;

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played and total seconds, loops included, delay excluded (infinite loops: +inf).
  float Elapsed() const;
  float Duration() const;

  const TweenHandleId& handle() const { return id_; }

 protected:
  TweenBase() = default;
  explicit TweenBase(TweenHandleId id) : id_(id) {}
  Self& self() { return static_cast<Self&>(*this); }
  TweenHandleId id_;
};

class Tween : public TweenBase<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenHandleId id) : TweenBase(id) {}

  // The duration given on creation is a speed in units per second.
  Tween& SetSpeedBased();
  // The end value is an offset from the start value.
  Tween& SetRelative();
  // Plays from the given end value to the current one; jumps there now. Call after SetRelative
  // for a relative start.
  Tween& From();
};

class Sequence : public TweenBase<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenHandleId id) : TweenBase(id) {}
  operator Tween() const { return Tween(id_); }  // NOLINT: a sequence is a tween

  // A sequence is built before it first plays; a tween added is owned by it from then on.
  // Nested tweens read their start values when the sequence reaches them.
  Sequence& Append(Tween t);
  Sequence& Join(Tween t);  // at the start of the last thing added
  Sequence& Insert(float atSeconds, Tween t);
  Sequence& Prepend(Tween t);  // everything else moves later
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(InlineFunction<void()> fn);
  Sequence& InsertCallback(float atSeconds, InlineFunction<void()> fn);
  Sequence& JoinCallback(InlineFunction<void()> fn);
};

// The value types a tween can drive (double is driven as float).
template <typename T>
struct TweenValueOf {};
template <>
struct TweenValueOf<float> {
  using type = float;
};
template <>
struct TweenValueOf<double> {
  using type = float;
};
template <>
struct TweenValueOf<int> {
  using type = int;
};
template <>
struct TweenValueOf<Vector2> {
  using type = Vector2;
};
template <>
struct TweenValueOf<Vector3> {
  using type = Vector3;
};
template <>
struct TweenValueOf<Color> {
  using type = Color;
};
template <typename T>
concept Tweenable = requires {
  typename TweenValueOf<T>::type;
};

namespace detail {
Tween NewTween(InlineFunction<float()> get, InlineFunction<void(float)> set, float end, float d);
Tween NewTween(InlineFunction<int()> get, InlineFunction<void(int)> set, int end, float d);
Tween NewTween(InlineFunction<Vector2()> get, InlineFunction<void(Vector2)> set, Vector2 end,
               float d);
Tween NewTween(InlineFunction<Vector3()> get, InlineFunction<void(Vector3)> set, Vector3 end,
               float d);
Tween NewTween(InlineFunction<Color()> get, InlineFunction<void(Color)> set, Color end, float d);
}  // namespace detail

// Entry points; all act on the current engine's TweenManager.
struct Tweens {
  // Ease of new tweens (sequences default to Linear).
  static inline Ease defaultEase = Ease::OutQuad;

  // Drives a value from what getter reads (when the tween starts) to endValue over duration
  // seconds. The end value's type picks the value type. A zero duration sets the end value and
  // completes at once, inside this call.
  template <typename E, typename G, typename S>
  requires Tweenable<E>
  static Tween To(G&& getter, S&& setter, E endValue, float duration) {
    using T = typename TweenValueOf<E>::type;
    return detail::NewTween(InlineFunction<T()>(std::forward<G>(getter)),
                            InlineFunction<void(T)>(std::forward<S>(setter)),
                            static_cast<T>(endValue), duration);
  }

  // A tween that only calls fn at its end.
  static Tween DelayedCall(float seconds, InlineFunction<void()> fn, bool unscaled = false);

  // Kill top-level tweens by target or id; return how many.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(std::string_view id, bool complete = false);
  static int Kill(int id, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  static int TotalPlaying();

  static ::eng::Sequence Sequence();
};

}  // namespace eng
