#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace eng {

namespace detail {

// How a tween reads and writes its value. start and change are set when it starts.
template <typename T>
struct Plug {
  InlineFunction<T()> get;
  InlineFunction<void(T)> set;
  T given{};  // the end value as asked (an offset when relative)
  T start{};
  T change{};
};
// A delayed call: nothing to drive, a call at the end.
struct CallPlug {
  InlineFunction<void()> fn;
};
using AnyPlug = std::variant<std::monostate, Plug<float>, Plug<int>, Plug<Vector2>, Plug<Vector3>,
                             Plug<Color>, CallPlug>;

constexpr uint32_t kNoSlot = 0xffffffffu;

// A tween or callback placed in a sequence.
struct SeqItem {
  double start = 0;
  uint32_t child = kNoSlot;  // kNoSlot: a callback
  InlineFunction<void()> callback;
  bool fired = false;  // this pass
};

// Which callbacks are set, so a step without any reads none of them.
enum Handler : uint8_t {
  kOnStart = 1,
  kOnUpdate = 2,
  kOnStepComplete = 4,
  kOnComplete = 8,
  kOnKill = 16,
};

struct TweenCore {
  enum class State : uint8_t { Free, Active, Killed };
  // What every step reads comes first.
  uint32_t generation = 0;
  State state = State::Free;
  bool isSequence = false;
  bool playing = true;
  bool initialized = false;  // start values read
  bool started = false;      // OnStart ran
  bool complete = false;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  bool speedBased = false;
  bool fromSet = false;  // From() fixed the start value
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  uint8_t handlers = 0;
  int loops = 1;  // -1: for ever
  uint32_t parent = kNoSlot;
  double delay = 0, delayElapsed = 0;
  double duration = 0;  // one loop
  double invDuration = 0;
  double elapsed = 0;  // loops included
  std::unique_ptr<AnimationCurve> curve;
  Ref<Object> target;
  AnyPlug plug;
  double speed = 0;  // speed-based: units per second
  std::variant<std::monostate, int, std::string> id;
  InlineFunction<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  // Sequences only.
  std::vector<SeqItem> items;
  int64_t loopIndex = 0;
  double head = 0;  // playhead within the pass, eased
  double lastStart = 0;
};

}  // namespace detail

// Owns and steps every tween of an engine in Phase::Tweens. Tween storage is pooled; killed
// slots are recycled at the end of the next step.
class TweenManager : public Module {
 public:
  TweenManager();
  ~TweenManager() override;

  void OnPhase(Phase phase) override;
  void OnObjectDestroyed(Object* o) override;

  // One step of every top-level tween (game and real seconds).
  void Update(float deltaTime, float unscaledDeltaTime);

  // Random numbers for shakes; seeded from the engine's seed, reseedable for repeatable runs.
  void Seed(uint64_t seed) { rng_ = seed; }
  float RandomRange(float min, float max);

  // The manager of the current engine that issued this handle, if any.
  static TweenManager* Of(const TweenHandleId& id);
  // The live tween behind a handle, or null.
  detail::TweenCore* Resolve(const TweenHandleId& id);

  // Used by the handles and entry points.
  TweenHandleId Create(detail::AnyPlug plug, float duration, bool isSequence);
  void Goto(uint32_t index, double to);
  void Kill(uint32_t index, bool complete);
  void Complete(uint32_t index);
  void Restart(uint32_t index, bool play);
  void ApplyFrom(uint32_t index);
  void SetTarget(uint32_t index, Object* target);
  void FireNow(uint32_t index, const InlineFunction<void()>& fn);
  // Sequence building. child kNoSlot with a callback adds a callback.
  enum class Place { Append, Join, Insert, Prepend };
  void AddToSequence(uint32_t seq, Place place, double at, uint32_t child,
                     InlineFunction<void()> callback);
  void AddInterval(uint32_t seq, bool prepend, double seconds);
  template <typename Pred>
  int KillWhere(Pred pred, bool complete) {
    // Kept storage: kills run every frame in places (a drag restarting its tween). A kill's
    // callback that kills again gets the emptied vector and its own storage.
    std::vector<uint32_t> hits = std::move(kill_hits_);
    hits.clear();
    for (uint32_t i : active_)
      if (IsTopLevel(i) && pred(slot(i))) hits.push_back(i);
    int n = 0;
    for (uint32_t i : hits) {
      if (!IsTopLevel(i)) continue;  // went with an earlier one
      Kill(i, complete);
      ++n;
    }
    kill_hits_ = std::move(hits);
    return n;
  }
  template <typename Pred>
  int CountWhere(Pred pred) const {
    int n = 0;
    for (uint32_t i : active_)
      if (IsTopLevel(i) && pred(slot(i))) ++n;
    return n;
  }
  // Seconds of all loops (0 for zero duration, +inf for endless loops).
  static double Total(const detail::TweenCore& c);

 private:
  using Core = detail::TweenCore;
  static constexpr uint32_t kChunkBits = 8;
  Core& slot(uint32_t i) { return chunks_[i >> kChunkBits][i & ((1u << kChunkBits) - 1)]; }
  const Core& slot(uint32_t i) const {
    return chunks_[i >> kChunkBits][i & ((1u << kChunkBits) - 1)];
  }
  bool IsTopLevel(uint32_t i) const {
    const Core& c = slot(i);
    return c.state == Core::State::Active && c.parent == detail::kNoSlot;
  }
  static bool Alive(const Core& c, uint32_t gen) {
    return c.state == Core::State::Active && c.generation == gen;
  }
  static bool TargetLost(const Core& c) { return c.target.target_identity() && !c.target.get(); }
  bool Fire(Core& c, uint32_t gen, const InlineFunction<void()>& fn, const char* what);
  // Fire for one of the tween's own callbacks, skipped without a look when not set.
  bool Notify(Core& c, uint32_t gen, detail::Handler h, const char* what);
  void Startup(Core& c);
  void Render(Core& c);
  float Eased(const Core& c, float t) const;
  bool AdvanceSequence(uint32_t index, double from, double to);
  bool Walk(uint32_t index, double to);
  bool RenderPass(uint32_t index, double newHead, bool forward);
  bool ChildrenTo(uint32_t index, double head);
  double HeadAt(const Core& c, double posInPass) const;
  void KillNow(uint32_t index);
  bool CanBuild(const Core& seq) const;
  void Recycle();

  uint64_t serial_;
  // Chunked so addresses stay put: callbacks may create tweens in the middle of a step.
  std::vector<std::unique_ptr<Core[]>> chunks_;
  uint32_t slot_count_ = 0;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // creation order
  std::vector<uint32_t> recycle_;
  // Live tweens per target. An entry stays at zero until its object is destroyed, so a target
  // that is tweened again and again costs no map node each time.
  std::unordered_map<const Object*, uint32_t> targeted_;
  std::vector<uint32_t> kill_hits_;
  bool compact_ = false;  // active_ holds killed or nested tweens
  int mute_ = 0;          // > 0: callbacks are silent (replaying after a jump back)
  uint64_t rng_ = 1;
};

}  // namespace eng
