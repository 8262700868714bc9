/*
 * Steps, seeks and retires tweens and sequences held in pooled slots. Update works off delays and
 * sends top-level tweens to Goto, or straight to Render for a plain tween mid-run; Goto reads
 * start values on first use, renders, then raises callbacks. For a sequence, Goto runs
 * AdvanceSequence, Walk and RenderPass, which call Goto on the children, so nested tweens follow
 * the parent's playhead and not the clock. Callbacks, getters and setters can kill the tween being
 * stepped, so callers remember its generation and stop once Alive fails. KillNow only marks a
 * slot; Recycle hands it out again at the end of Update, so references stay readable until then.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Starts at 1 because Of treats a handle with manager 0 as having no manager.
std::atomic<uint64_t> g_next_serial{1};
// Callbacks a step may owe besides the value: with none set, a step mid-run only renders.
constexpr uint8_t kStepHandlers = detail::kOnUpdate | detail::kOnStepComplete;
constexpr double kInf = std::numeric_limits<double>::infinity();
// A step over more loops than this (a long pause, real time) skips the ones between: their
// callbacks don't run, the values end up the same.
constexpr int64_t kMaxLoopsPerStep = 64;

// Arithmetic for one value type. There is no general definition, so a plug of a type without a
// specialization fails to compile. At takes a start, a change and a factor that may leave 0..1, as
// with incremental loops.
template <typename T>
struct Ops;
template <>
struct Ops<float> {
  static float At(float s, float c, float f) { return s + c * f; }
  static float Add(float a, float b) { return a + b; }
  static float Sub(float a, float b) { return a - b; }
  static float Dist(float a, float b) { return std::fabs(b - a); }
};
template <>
struct Ops<int> {
  // In double and clamped: a float loses digits above 2^24 and int sums can overflow.
  static int Clamp(double v) {
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined. Both int limits are exact in a double.
    return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
  }
  // Rounds to nearest with halves away from zero: start 10, change 5, factor 0.5 gives 12.5 and so
  // 13.
  static int At(int s, int c, float f) {
    return Clamp(std::round(static_cast<double>(s) + static_cast<double>(c) * f));
  }
  static int Add(int a, int b) { return Clamp(static_cast<double>(a) + b); }
  static int Sub(int a, int b) { return Clamp(static_cast<double>(a) - b); }
  static float Dist(int a, int b) {
    return static_cast<float>(std::fabs(static_cast<double>(b) - a));
  }
};
template <typename V>
struct VectorOps {
  static V At(V s, V c, float f) { return s + c * f; }
  static V Add(V a, V b) { return a + b; }
  static V Sub(V a, V b) { return a - b; }
  static float Dist(V a, V b) { return (b - a).Magnitude(); }
};
template <>
struct Ops<Vector2> : VectorOps<Vector2> {};
template <>
struct Ops<Vector3> : VectorOps<Vector3> {};
template <>
struct Ops<Color> {
  static Color At(Color s, Color c, float f) {
    return {s.r + c.r * f, s.g + c.g * f, s.b + c.b * f, s.a + c.a * f};
  }
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  // Alpha counts as a fourth dimension, so a pure fade still has a length for speed-based timing.
  static float Dist(Color a, Color b) {
    Color d = Sub(b, a);
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
  }
};

// Lets visitors skip the empty plug and CallPlug at compile time; neither has a start or a change
// to work on.
template <typename P>
struct IsPlug : std::false_type {};
template <typename T>
struct IsPlug<detail::Plug<T>> : std::true_type {};

// Reads the current value; the plug's own start when the getter fails.
template <typename T>
T Read(detail::Plug<T>& p) {
  // Preset so that a failing getter leaves a usable value behind.
  T v = p.start;
  if (p.get) Guarded("tween getter", [&] { v = p.get(); });
  return v;
}

}  // namespace

// With no current engine, rng_ keeps its default of 1, so the random sequence is still repeatable.
TweenManager::TweenManager() : serial_(g_next_serial++) {
  if (Engine::HasCurrent()) rng_ = Engine::Current().app().seed;
}
TweenManager::~TweenManager() = default;

void TweenManager::OnPhase(Phase phase) {
  if (phase != Phase::Tweens) return;
  const TimeState& t = Engine::Current().time();
  Update(t.deltaTime, t.unscaledDeltaTime);
}

float TweenManager::RandomRange(float min, float max) {
  // splitmix64: small, and the same on every platform.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so u lies in [0, 1): a shifted value of 8388608 gives
  // 0.5.
  float u = static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
  return min + (max - min) * u;
}

TweenManager* TweenManager::Of(const TweenHandleId& id) {
  if (id.manager == 0 || !Engine::HasCurrent()) return nullptr;
  auto* m = Engine::Current().FindModule<TweenManager>();
  // The serial check turns away handles issued by another manager, whose slot indices would mean
  // nothing here.
  return m && m->serial_ == id.manager ? m : nullptr;
}

// The index is checked before slot() reads the chunk. The generation check then rejects handles to
// a killed tween, even after its slot has been taken by a new one.
detail::TweenCore* TweenManager::Resolve(const TweenHandleId& id) {
  if (id.manager != serial_ || id.index >= slot_count_) return nullptr;
  Core& c = slot(id.index);
  return Alive(c, id.generation) ? &c : nullptr;
}

double TweenManager::Total(const Core& c) {
  if (c.duration <= 0) return 0;
  // Delay is not included. Endless loops give infinity, so the "at the end" tests in Goto and
  // Render stay false for them without a special case.
  return c.loops < 0 ? kInf : c.duration * c.loops;
}

// Takes a recycled slot first, else the next unused index. A recycled slot was already reset by
// Recycle and kept its generation, so only the fields that differ from the defaults are set here.
TweenHandleId TweenManager::Create(detail::AnyPlug plug, float duration, bool isSequence) {
  uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = slot_count_++;
    // A chunk holds 256 slots: index 255 still falls in chunk 0, index 256 needs chunk 1. Growing
    // chunks_ moves only the pointers, so Core references stay valid.
    if ((i >> kChunkBits) >= chunks_.size())
      chunks_.push_back(std::make_unique<Core[]>(size_t{1} << kChunkBits));
  }
  Core& c = slot(i);
  c.state = Core::State::Active;
  c.isSequence = isSequence;
  // Sequences start out linear so that their playhead matches elapsed time; each child applies its
  // own ease.
  c.ease = isSequence ? Ease::Linear : Tweens::defaultEase;
  c.duration = std::max(0.0f, duration);
  c.plug = std::move(plug);
  active_.push_back(i);
  TweenHandleId id{serial_, i, c.generation};
  // A zero-length tween gets its end value, and a zero-length delayed call runs, before the handle
  // is returned. The tween is then complete, and the next Update removes it if autoKill is set.
  if (!isSequence && c.duration <= 0) Goto(i, 0);
  return id;
}

// Runs a callback unless muted and reports whether the tween survived. On false the caller must
// stop touching the tween's state.
bool TweenManager::Fire(Core& c, uint32_t gen, const InlineFunction<void()>& fn, const char* what) {
  if (fn && mute_ == 0) {
    auto call = fn;  // the callback may replace itself
    Guarded(what, call);
  }
  return Alive(c, gen);
}

bool TweenManager::Notify(Core& c, uint32_t gen, detail::Handler h, const char* what) {
  // Returns true without checking Alive, so a caller that has just run a getter or setter must
  // make that check itself.
  if (!(c.handlers & h)) return true;
  const InlineFunction<void()>& fn = h == detail::kOnStart      ? c.onStart
                                     : h == detail::kOnUpdate   ? c.onUpdate
                                     : h == detail::kOnComplete ? c.onComplete
                                     : h == detail::kOnKill     ? c.onKill
                                                                : c.onStepComplete;
  return Fire(c, gen, fn, what);
}

void TweenManager::FireNow(uint32_t index, const InlineFunction<void()>& fn) {
  Core& c = slot(index);
  Fire(c, c.generation, fn, "tween callback");
}

// Fixes start and change, then the duration if it depends on speed. Goto calls this before it uses
// Total, since a speed-based length is unknown until now.
void TweenManager::Startup(Core& c) {
  c.initialized = true;
  std::visit(
      [&](auto& p) {
        using P = std::decay_t<decltype(p)>;
        if constexpr (IsPlug<P>::value) {
          using T = decltype(p.start);
          // After ApplyFrom the start and change are already set; reading again would replace the
          // requested start with the current value.
          if (!c.fromSet) {
            p.start = Read(p);
            T end = c.relative ? Ops<T>::Add(p.start, p.given) : p.given;
            p.change = Ops<T>::Sub(end, p.start);
          }
          if (c.speedBased) {
            float dist = Ops<T>::Dist(p.start, Ops<T>::Add(p.start, p.change));
            // Going from 2 to 10 at speed 4 covers 8 units and takes 2 seconds. A speed of zero or
            // less gives a zero-length tween that jumps to its end.
            c.duration = c.speed > 0 ? dist / c.speed : 0;
          }
        }
      },
      c.plug);
  c.invDuration = c.duration > 0 ? 1 / c.duration : 0;
}

// A curve takes precedence over the ease. t in 0..1 is stretched over the curve's own key times:
// with keys from 2 to 6, t = 0.25 samples at 3.
float TweenManager::Eased(const Core& c, float t) const {
  if (c.curve) {
    const AnimationCurve& k = *c.curve;
    return k.Evaluate(k.startTime() + t * (k.endTime() - k.startTime()));
  }
  return EvaluateEase(c.ease, t);
}

// Splits elapsed into a loop number k and a position u within that loop, then writes the value.
// Duration 2 with elapsed 5 gives k = 2 and u = 0.5. A zero duration keeps k = 0 and u = 1, the
// end value.
void TweenManager::Render(Core& c) {
  int64_t k = 0;
  float u = 1;
  if (c.duration > 0) {
    // The very end belongs to the last loop. Without this case, 3 loops of 2 seconds at elapsed 6
    // would give k = 3, u = 0 and snap back to the start.
    if (c.elapsed >= Total(c)) {
      k = c.loops - 1;
    } else if (c.elapsed < c.duration) {  // the first loop, the common case
      u = static_cast<float>(c.elapsed * c.invDuration);
    } else {
      double q = c.elapsed * c.invDuration;
      k = static_cast<int64_t>(q);  // q >= 0: truncation is floor
      u = static_cast<float>(q - static_cast<double>(k));
    }
  }
  // Odd loops run mirrored, so a yoyo with an even loop count ends at its start value.
  bool backwards = c.loopType == LoopType::Yoyo && (k & 1);
  float e = Eased(c, backwards ? 1 - u : u);
  // Each finished loop adds one whole change: start 0, change 10, k = 2 and e = 0.5 give a factor
  // of 2.5 and a value of 25.
  float f = c.loopType == LoopType::Incremental ? static_cast<float>(k) + e : e;
  if (auto* p = std::get_if<detail::Plug<float>>(&c.plug)) {  // most tweens: no visit
    if (p->set) Guarded("tween setter", [&] { p->set(Ops<float>::At(p->start, p->change, f)); });
    return;
  }
  std::visit(
      [&](auto& p) {
        if constexpr (IsPlug<std::decay_t<decltype(p)>>::value) {
          using T = decltype(p.start);
          if (p.set) Guarded("tween setter", [&] { p.set(Ops<T>::At(p.start, p.change, f)); });
        }
      },
      c.plug);
}

// Moves a tween to an absolute time, loops included, clamped to 0..Total. Callback order is
// OnStart, OnUpdate, OnStepComplete, OnComplete, and a kill in one of them ends the call at once.
// For a sequence, the step-complete calls come from Walk, before OnUpdate.
void TweenManager::Goto(uint32_t index, double to) {
  Core& c = slot(index);
  const uint32_t gen = c.generation;
  if (TargetLost(c)) return;  // never touch a destroyed target
  if (!c.initialized) {
    Startup(c);
    if (!Alive(c, gen)) return;
  }
  const double total = Total(c);
  to = std::clamp(to, 0.0, total);
  const bool atEnd = to >= total;
  // Nothing to do when neither the time nor the completion state changes. A tween that hasn't
  // started goes on even at time 0, so that it renders and fires OnStart.
  if (c.started && to == c.elapsed && c.complete == atEnd) return;
  const double from = c.elapsed;
  const bool forward = to >= from;
  if (!c.started) {
    c.started = true;
    if (!Notify(c, gen, detail::kOnStart, "OnStart")) return;
  }
  if (c.isSequence) {
    if (!AdvanceSequence(index, from, to)) return;
    c.elapsed = to;
  } else {
    c.elapsed = to;
    Render(c);
    // The setter may have killed this tween.
    if (!Alive(c, gen)) return;
  }
  if (!Notify(c, gen, detail::kOnUpdate, "OnUpdate")) return;
  if (forward && !c.isSequence && c.duration > 0 && (c.handlers & detail::kOnStepComplete)) {
    auto done = [&](double t) { return static_cast<int64_t>(t / c.duration); };
    // Counts the loop ends crossed: duration 1, from 0.5 to 2.3, gives 2 - 0 = 2 calls.
    for (int64_t n = std::min(done(to) - done(from), kMaxLoopsPerStep); n > 0; --n)
      if (!Notify(c, gen, detail::kOnStepComplete, "OnStepComplete")) return;
  }
  if (!atEnd) {
    // Moving back from the end makes the tween unfinished again, so reaching the end later fires
    // OnComplete once more.
    c.complete = false;
    return;
  }
  // A callback above may already have driven the tween to its end; this keeps completion from
  // firing twice.
  if (c.complete) return;
  c.complete = true;
  if (auto* call = std::get_if<detail::CallPlug>(&c.plug))
    if (!Fire(c, gen, call->fn, "delayed call")) return;
  Notify(c, gen, detail::kOnComplete, "OnComplete");
}

// ---- sequences ----
// A sequence plays passes (one per loop). In each pass the playhead (eased) moves over the
// items: moving forward it brings reached tweens up to it and fires the callbacks it passed,
// once per pass; moving back it rewinds tweens and re-arms the callbacks behind it.

double TweenManager::HeadAt(const Core& c, double pos) const {
  const double d = c.duration;
  const bool backwards = c.loopType == LoopType::Yoyo && (c.loopIndex & 1);
  if (!c.curve && c.ease == Ease::Linear) return backwards ? d - pos : pos;  // exact times
  float u = static_cast<float>(std::clamp(pos / d, 0.0, 1.0));
  float e = Eased(c, backwards ? 1 - u : u);
  // An ease that overshoots is held at the ends, so the playhead stays within the pass.
  return std::clamp(static_cast<double>(e), 0.0, 1.0) * d;
}

// Brings each child whose begin time has been reached up to head. Goto clamps, so children already
// past their end stay there. Items are in start order, so when two tweens drive the same value the
// later one writes last.
bool TweenManager::ChildrenTo(uint32_t index, double head) {
  Core& c = slot(index);
  const uint32_t gen = c.generation;
  for (size_t n = 0; n < c.items.size(); ++n) {
    const detail::SeqItem& it = c.items[n];
    if (it.child == detail::kNoSlot) continue;
    // The child's delay is applied here as an offset, since Update doesn't step nested tweens.
    double begin = it.start + slot(it.child).delay;
    if (head < begin) continue;
    Goto(it.child, head - begin);
    if (!Alive(c, gen)) return false;
  }
  return true;
}

bool TweenManager::RenderPass(uint32_t index, double newHead, bool forward) {
  Core& c = slot(index);
  const uint32_t gen = c.generation;
  if (forward) {
    // Callbacks passed over fire in time order, each after the tweens were brought up to it.
    for (size_t n = 0; n < c.items.size(); ++n) {
      detail::SeqItem& it = c.items[n];
      if (it.child != detail::kNoSlot || it.fired || it.start > newHead) continue;
      if (!ChildrenTo(index, it.start)) return false;
      // Marked before the call, so a callback that moves the sequence again doesn't fire itself a
      // second time.
      it.fired = true;
      if (!Fire(c, gen, it.callback, "sequence callback")) return false;
    }
    if (!ChildrenTo(index, newHead)) return false;
  } else {
    // Last to first, so the earliest tween has the final word on a shared value. With 0 to 5
    // followed by 5 to 9, rewinding to 0 writes 5 and then 0.
    for (size_t n = c.items.size(); n-- > 0;) {
      detail::SeqItem& it = c.items[n];
      if (it.child == detail::kNoSlot) {
        // A callback exactly at the new position is re-armed too and fires again on the next move
        // forward.
        if (it.start >= newHead) it.fired = false;
      } else if (slot(it.child).started) {
        Goto(it.child, std::max(0.0, newHead - it.start - slot(it.child).delay));
        if (!Alive(c, gen)) return false;
      }
    }
  }
  c.head = newHead;
  return true;
}

// Plays forward from the current pass up to the total time `to`, finishing each pass in between so
// that its callbacks run. Returns false once the sequence has been killed.
bool TweenManager::Walk(uint32_t index, double to) {
  Core& c = slot(index);
  const uint32_t gen = c.generation;
  const double d = c.duration;
  while (true) {
    const bool last = c.loops >= 0 && c.loopIndex >= c.loops - 1;
    const double passStart = static_cast<double>(c.loopIndex) * d;
    const bool passDone = to >= passStart + d;
    double h = HeadAt(c, passDone ? d : to - passStart);
    // Direction follows the playhead and not the clock: in an odd yoyo pass the head moves back
    // while time moves on.
    if (!RenderPass(index, h, h >= c.head)) return false;
    if (!passDone) return true;
    if (!Notify(c, gen, detail::kOnStepComplete, "OnStepComplete")) return false;
    if (last) return true;
    // Skipping an even count keeps the state: a pass ends the same as the pass two later.
    const int64_t lastPass = c.loops < 0 ? std::numeric_limits<int64_t>::max() : c.loops - 1;
    const int64_t ahead = std::min(static_cast<int64_t>(to / d), lastPass) - c.loopIndex;
    // With duration 1, pass 0 and to = 100.5, ahead is 100: this adds 98, the increment below
    // makes it 99, and passes 99 and 100 are then played normally.
    if (ahead > kMaxLoopsPerStep) c.loopIndex += (ahead - 2) & ~int64_t{1};
    ++c.loopIndex;
    // Other loop types start the next pass from 0 with their callbacks re-armed. A yoyo goes on
    // from where it turned.
    if (c.loopType != LoopType::Yoyo && !RenderPass(index, 0, false)) return false;
  }
}

// Chooses how to reach `to`: Walk when moving forward, a single render when moving back within the
// pass, or a full rewind and replay when moving back across passes.
bool TweenManager::AdvanceSequence(uint32_t index, double from, double to) {
  Core& c = slot(index);
  const double d = c.duration;
  if (d <= 0) return RenderPass(index, 0, true);
  if (to >= from) return Walk(index, to);
  const int64_t lastPass = c.loops < 0 ? std::numeric_limits<int64_t>::max() : c.loops - 1;
  const int64_t pass = std::min(static_cast<int64_t>(to / d), lastPass);
  if (pass == c.loopIndex) {
    double h = HeadAt(c, to - static_cast<double>(pass) * d);
    return RenderPass(index, h, h >= c.head);
  }
  // Back across passes: rewind, then replay silently up to `to`.
  if (!RenderPass(index, 0, false)) return false;
  c.loopIndex = 0;
  if (to <= 0) return true;
  // A counter, because the replay reaches nested sequences that may do the same. Setters still run
  // and passed callbacks are still marked as fired; only the calls are suppressed.
  ++mute_;
  bool ok = Walk(index, to);
  --mute_;
  return ok;
}

// ---- control ----

void TweenManager::KillNow(uint32_t index) {
  Core& c = slot(index);
  if (c.state != Core::State::Active) return;
  c.state = Core::State::Killed;
  // Raised before OnKill runs, so handles to this tween are already dead inside that callback.
  ++c.generation;
  if (const Object* o = c.target.target_identity()) {
    auto it = targeted_.find(o);
    // The entry may be gone if the target was destroyed first, hence the lookup and the zero
    // check.
    if (it != targeted_.end() && it->second > 0) --it->second;
  }
  recycle_.push_back(index);
  compact_ = true;
  for (const detail::SeqItem& it : c.items)
    if (it.child != detail::kNoSlot) KillNow(it.child);
  Notify(c, c.generation, detail::kOnKill, "OnKill");
}

// Nested tweens are left alone; they end with their sequence.
void TweenManager::Kill(uint32_t index, bool complete) {
  if (!IsTopLevel(index)) return;
  if (complete) {
    const uint32_t gen = slot(index).generation;
    Complete(index);
    // Complete may have killed it already through autoKill, and OnKill must not run twice.
    if (!Alive(slot(index), gen)) return;
  }
  KillNow(index);
}

void TweenManager::Complete(uint32_t index) {
  if (!IsTopLevel(index)) return;
  Core& c = slot(index);
  const uint32_t gen = c.generation;
  if (c.loops < 0)  // endless: finish the loop in progress
    c.loops = c.duration > 0 ? static_cast<int>(c.elapsed / c.duration) + 1 : 1;
  c.delayElapsed = c.delay;
  Goto(index, kInf);
  if (Alive(c, gen) && c.complete && c.autoKill) KillNow(index);
}

// Rewinds to the start and clears the progress flags, so OnStart fires again. initialized is kept,
// so the start value isn't read again.
void TweenManager::Restart(uint32_t index, bool play) {
  if (!IsTopLevel(index)) return;
  Core& c = slot(index);
  const uint32_t gen = c.generation;
  if (c.started) {
    Goto(index, 0);
    if (!Alive(c, gen)) return;
    if (c.isSequence && !RenderPass(index, 0, false)) return;  // re-arm callbacks at 0
  }
  c.started = false;
  c.complete = false;
  c.elapsed = 0;
  c.delayElapsed = 0;
  c.loopIndex = 0;
  c.playing = play;
}

// Swaps the ends: the given value becomes the start and the current one the end, written at once.
// With a current value of 5 and 2 given, start is 2 and change 3; when relative, start is 7 and
// change -2. No effect once started.
void TweenManager::ApplyFrom(uint32_t index) {
  Core& c = slot(index);
  if (c.started || TargetLost(c)) return;
  std::visit(
      [&](auto& p) {
        if constexpr (IsPlug<std::decay_t<decltype(p)>>::value) {
          using T = decltype(p.start);
          T now = Read(p);
          p.start = c.relative ? Ops<T>::Add(now, p.given) : p.given;
          p.change = Ops<T>::Sub(now, p.start);
          c.fromSet = true;
          if (p.set) Guarded("tween setter", [&] { p.set(p.start); });
        }
      },
      c.plug);
}

// Keeps the per-target counts in targeted_ in step, which OnObjectDestroyed uses to skip its
// search.
void TweenManager::SetTarget(uint32_t index, Object* target) {
  Core& c = slot(index);
  if (const Object* o = c.target.target_identity()) {
    auto it = targeted_.find(o);
    if (it != targeted_.end() && it->second > 0) --it->second;
  }
  c.target = target;
  if (target) ++targeted_[target];
}

bool TweenManager::CanBuild(const Core& seq) const {
  if (!seq.isSequence) return false;
  if (seq.started || seq.parent != detail::kNoSlot) {
    Log::Warning("Sequence: can't add to a sequence that has started or is nested");
    return false;
  }
  return true;
}

// Places a tween or callback while keeping items sorted by start. Appending 2 seconds and joining
// 3 puts both at 0 with a length of 3, so the next append starts at 3.
void TweenManager::AddToSequence(uint32_t seq, Place place, double at, uint32_t child,
                                 InlineFunction<void()> callback) {
  if (!CanBuild(slot(seq))) return;
  double span = 0;
  if (child != detail::kNoSlot) {
    if (child == seq || !IsTopLevel(child)) {
      Log::Warning("Sequence: the tween is gone, already nested, or the sequence itself");
      return;
    }
    // Must come before parent is set, since Restart ignores nested tweens.
    Restart(child, true);  // it may have played on its own already
    Core& ch = slot(child);
    ch.parent = seq;
    compact_ = true;
    ch.initialized = false;  // read start values when the sequence gets there
    // An endless child would give the sequence an infinite length and leave nothing able to follow
    // it.
    if (ch.loops < 0) ch.loops = 1;
    if (ch.speedBased) {
      Log::Warning("Sequence: a speed-based tween plays its speed as seconds when nested");
      ch.speedBased = false;
    }
    span = ch.delay + Total(ch);
  }
  Core& s = slot(seq);
  double start = 0;
  switch (place) {
    case Place::Append:
      start = s.duration;
      break;
    case Place::Join:
      start = s.lastStart;
      break;
    case Place::Insert:
      start = std::max(0.0, at);
      break;
    case Place::Prepend:
      for (detail::SeqItem& it : s.items) it.start += span;
      s.duration += span;
      break;
  }
  detail::SeqItem item{start, child, std::move(callback), false};
  auto pos = place == Place::Prepend
                 ? s.items.begin()
                 : std::upper_bound(s.items.begin(), s.items.end(), start,
                                    [](double t, const detail::SeqItem& i) { return t < i.start; });
  s.items.insert(pos, std::move(item));
  s.duration = std::max(s.duration, start + span);
  s.lastStart = start;
}

void TweenManager::AddInterval(uint32_t seq, bool prepend, double seconds) {
  Core& s = slot(seq);
  if (!CanBuild(s)) return;
  seconds = std::max(0.0, seconds);
  if (prepend) {
    for (detail::SeqItem& it : s.items) it.start += seconds;
    s.lastStart = 0;
  } else {
    // A following Join starts together with the interval, not after it.
    s.lastStart = s.duration;
  }
  s.duration += seconds;
}

// ---- stepping ----

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  const size_t count = active_.size();  // tweens made during the step wait for the next one
  for (size_t n = 0; n < count; ++n) {
    // Indexed afresh each time because a callback that creates a tween can reallocate active_.
    const uint32_t i = active_[n];
    Core& c = slot(i);
    if (c.state != Core::State::Active || c.parent != detail::kNoSlot) continue;
    if (c.complete) {
      if (c.autoKill) KillNow(i);
      continue;
    }
    if (!c.playing) continue;
    if (TargetLost(c)) {
      KillNow(i);
      continue;
    }
    double dt = c.unscaled ? unscaledDeltaTime : deltaTime;
    if (c.delayElapsed < c.delay) {
      c.delayElapsed += dt;
      if (c.delayElapsed < c.delay) continue;
      // Time beyond the delay carries into the tween: delay 1, 0.9 already waited and a step of
      // 0.25 leave 0.15 to play.
      dt = c.delayElapsed - c.delay;
      c.delayElapsed = c.delay;
    }
    if (c.started && !c.isSequence && !(c.handlers & kStepHandlers)) {
      // The common case, a plain tween mid-run: what Goto would do, without its checks.
      const double to = c.elapsed + dt;
      // The final step goes through Goto, which handles completion.
      if (to < Total(c)) {
        if (to != c.elapsed) {  // a paused clock leaves the value alone
          c.elapsed = to;
          Render(c);
        }
        continue;
      }
    }
    const uint32_t gen = c.generation;
    Goto(i, c.elapsed + dt);
    if (Alive(c, gen) && c.complete && c.autoKill) KillNow(i);
  }
  Recycle();
}

// Drops killed and nested tweens from active_, then resets killed slots for reuse. The generation
// survives the reset; starting again at 0 would let old handles match new tweens.
void TweenManager::Recycle() {
  if (!compact_) return;
  compact_ = false;
  active_.erase(
      std::remove_if(active_.begin(), active_.end(), [&](uint32_t i) { return !IsTopLevel(i); }),
      active_.end());
  for (uint32_t i : recycle_) {
    Core& c = slot(i);
    const uint32_t gen = c.generation;
    c = Core{};
    c.generation = gen;
    free_.push_back(i);
  }
  recycle_.clear();
}

void TweenManager::OnObjectDestroyed(Object* o) {
  auto it = targeted_.find(o);
  if (it == targeted_.end()) return;
  if (it->second > 0)
    KillWhere([o](const Core& c) { return c.target.target_identity() == o; }, false);
  // Erased by key, because callbacks run during the kills may have changed the map and invalidated
  // the iterator.
  targeted_.erase(o);
}

}  // namespace eng
