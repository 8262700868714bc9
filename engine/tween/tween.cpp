/*
 * Implements the handles through which callers build, control and query tweens. A handle holds
 * only an id, so a call first resolves it to the pooled core and does nothing if that fails.
 * Simple settings are written straight into the core, while work such as killing, completing,
 * restarting or nesting goes to the TweenManager by slot index. The static entry points at the end
 * either create tweens or search them by target or id.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_manager.h"

namespace eng {

namespace {

// The result of one lookup. The pointers are used within the call that made them and not stored,
// since the slot can be killed and its generation changed between calls.
struct Found {
  TweenManager* manager = nullptr;
  detail::TweenCore* core = nullptr;
  uint32_t index = 0;
};

// Goes from id to manager to core. Failure at either step gives an all-default result, so callers
// need to test only `core`.
Found Find(const TweenHandleId& id) {
  TweenManager* m = TweenManager::Of(id);
  detail::TweenCore* c = m ? m->Resolve(id) : nullptr;
  return c ? Found{m, c, id.index} : Found{};
}

// Stores a callback and keeps its bit in `handlers` in step with whether the slot is filled. With
// handlers 0b01 and h 0b10, a callable gives 0b11; an empty function clears the bit again, giving
// 0b01. Assigning a slot directly would leave the mask stale.
void Assign(detail::TweenCore& c, InlineFunction<void()>& slot, detail::Handler h,
            InlineFunction<void()> fn) {
  slot = std::move(fn);
  c.handlers = slot ? (c.handlers | h) : (c.handlers & ~h);
}

// For creating tweens, which requires a current engine.
TweenManager& Manager() { return Engine::Current().GetModule<TweenManager>(); }
// For killing and counting, which must also work with no engine or no manager yet; callers treat
// null as having no tweens.
TweenManager* ExistingManager() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<TweenManager>() : nullptr;
}

}  // namespace

// ---- shared handle calls ----

template <class Self>
Self& TweenBase<Self>::SetEase(Ease ease) {
  if (auto f = Find(id_); f.core) {
    f.core->ease = ease;
    // Drops a curve set earlier, so this call replaces it.
    f.core->curve.reset();
  }
  return self();
}

template <class Self>
Self& TweenBase<Self>::SetEase(const AnimationCurve& curve) {
  // The tween owns a copy, so the caller's curve may change or go away afterwards.
  if (auto f = Find(id_); f.core) f.core->curve = std::make_unique<AnimationCurve>(curve);
  return self();
}

template <class Self>
Self& TweenBase<Self>::SetDelay(float seconds) {
  if (auto f = Find(id_); f.core) f.core->delay = std::max(0.0f, seconds);
  return self();
}

template <class Self>
Self& TweenBase<Self>::SetLoops(int loops, LoopType type) {
  if (auto f = Find(id_); f.core) {
    // Any negative count becomes -1 (endless) and 0 becomes 1, so -5 gives -1 and 3 stays 3.
    f.core->loops = loops < 0 ? -1 : std::max(1, loops);
    f.core->loopType = type;
  }
  return self();
}

template <class Self>
Self& TweenBase<Self>::SetUpdate(bool unscaled) {
  if (auto f = Find(id_); f.core) f.core->unscaled = unscaled;
  return self();
}

template <class Self>
Self& TweenBase<Self>::SetTarget(Object* target) {
  // Set through the manager rather than written into the core like the neighbouring settings.
  if (auto f = Find(id_); f.core) f.manager->SetTarget(f.index, target);
  return self();
}

template <class Self>
Self& TweenBase<Self>::SetId(std::string_view id) {
  if (auto f = Find(id_); f.core) f.core->id = std::string(id);
  return self();
}

template <class Self>
Self& TweenBase<Self>::SetId(int id) {
  // Both overloads write the same field, so a tween has one id, text or number, and the later call
  // wins.
  if (auto f = Find(id_); f.core) f.core->id = id;
  return self();
}

template <class Self>
Self& TweenBase<Self>::SetAutoKill(bool autoKill) {
  if (auto f = Find(id_); f.core) f.core->autoKill = autoKill;
  return self();
}

template <class Self>
Self& TweenBase<Self>::OnStart(InlineFunction<void()> fn) {
  if (auto f = Find(id_); f.core) Assign(*f.core, f.core->onStart, detail::kOnStart, std::move(fn));
  return self();
}

template <class Self>
Self& TweenBase<Self>::OnUpdate(InlineFunction<void()> fn) {
  if (auto f = Find(id_); f.core)
    Assign(*f.core, f.core->onUpdate, detail::kOnUpdate, std::move(fn));
  return self();
}

template <class Self>
Self& TweenBase<Self>::OnStepComplete(InlineFunction<void()> fn) {
  if (auto f = Find(id_); f.core)
    Assign(*f.core, f.core->onStepComplete, detail::kOnStepComplete, std::move(fn));
  return self();
}

template <class Self>
Self& TweenBase<Self>::OnComplete(InlineFunction<void()> fn) {
  if (auto f = Find(id_); f.core) {
    Assign(*f.core, f.core->onComplete, detail::kOnComplete, std::move(fn));
    // A tween that has already completed has passed its normal moment for this callback. The
    // handler is stored first because FireNow is given the stored slot.
    if (f.core->complete) f.manager->FireNow(f.index, f.core->onComplete);
  }
  return self();
}

template <class Self>
Self& TweenBase<Self>::OnKill(InlineFunction<void()> fn) {
  if (auto f = Find(id_); f.core) Assign(*f.core, f.core->onKill, detail::kOnKill, std::move(fn));
  return self();
}

template <class Self>
void TweenBase<Self>::Kill(bool complete) const {
  if (auto f = Find(id_); f.core) f.manager->Kill(f.index, complete);
}

template <class Self>
void TweenBase<Self>::Complete() const {
  if (auto f = Find(id_); f.core) f.manager->Complete(f.index);
}

template <class Self>
void TweenBase<Self>::Pause() const {
  // A nested tween has a parent slot and is left alone, because its sequence drives it.
  if (auto f = Find(id_); f.core && f.core->parent == detail::kNoSlot) f.core->playing = false;
}

template <class Self>
void TweenBase<Self>::Play() const {
  if (auto f = Find(id_); f.core && f.core->parent == detail::kNoSlot) f.core->playing = true;
}

template <class Self>
void TweenBase<Self>::Restart() const {
  // Restart and Rewind share one manager call; the flag says whether the tween plays afterwards.
  if (auto f = Find(id_); f.core) f.manager->Restart(f.index, true);
}

template <class Self>
void TweenBase<Self>::Rewind() const {
  if (auto f = Find(id_); f.core) f.manager->Restart(f.index, false);
}

template <class Self>
bool TweenBase<Self>::IsActive() const {
  // Tells whether the slot still exists, so a completed tween kept by SetAutoKill(false) is still
  // active.
  return Find(id_).core != nullptr;
}

template <class Self>
bool TweenBase<Self>::IsPlaying() const {
  auto f = Find(id_);
  // The playing flag alone is not enough: a completed tween does not count even if the flag is
  // set.
  return f.core && f.core->playing && !f.core->complete;
}

template <class Self>
bool TweenBase<Self>::IsComplete() const {
  auto f = Find(id_);
  return f.core && f.core->complete;
}

template <class Self>
float TweenBase<Self>::Elapsed() const {
  auto f = Find(id_);
  return f.core ? static_cast<float>(f.core->elapsed) : 0.0f;
}

template <class Self>
float TweenBase<Self>::Duration() const {
  auto f = Find(id_);
  return f.core ? static_cast<float>(TweenManager::Total(*f.core)) : 0.0f;
}

// The member templates are defined in this source file, so the two handle types are instantiated
// here for other sources to link against. A new handle type needs its own line.
template class TweenBase<Tween>;
template class TweenBase<Sequence>;

// ---- tweens ----

Tween& Tween::SetSpeedBased() {
  // Moves the number given as duration into `speed`. A repeated call is ignored, as is one made
  // after the tween is initialized.
  if (auto f = Find(id_); f.core && !f.core->speedBased && !f.core->initialized) {
    f.core->speedBased = true;
    f.core->speed = f.core->duration;
  }
  return *this;
}

Tween& Tween::SetRelative() {
  if (auto f = Find(id_); f.core && !f.core->initialized) f.core->relative = true;
  return *this;
}

Tween& Tween::From() {
  // Acts at once on the current end value, which is why SetRelative has to come first.
  if (auto f = Find(id_); f.core && !f.core->complete) f.manager->ApplyFrom(f.index);
  return *this;
}

// ---- sequences ----

namespace {
// A sequence that is gone is ignored silently, but a lost child is logged, as the sequence would
// otherwise just lack a part.
void AddChild(const TweenHandleId& seq, TweenManager::Place place, double at, const Tween& t) {
  auto f = Find(seq);
  if (!f.core) return;
  // The child is resolved by its full handle in the sequence's own manager. Only the bare index is
  // passed on below, and that could no longer tell a reused slot from the original tween.
  if (!f.manager->Resolve(t.handle())) {
    Log::Warning("Sequence: the tween to add is gone");
    return;
  }
  f.manager->AddToSequence(f.index, place, at, t.handle().index, {});
}
// Callbacks take the same route as child tweens, with kNoSlot marking that there is no child. `fn`
// is moved only once the sequence is found.
void AddCallback(const TweenHandleId& seq, TweenManager::Place place, double at,
                 InlineFunction<void()> fn) {
  if (auto f = Find(seq); f.core)
    f.manager->AddToSequence(f.index, place, at, detail::kNoSlot, std::move(fn));
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
  AddChild(id_, TweenManager::Place::Append, 0, t);
  return *this;
}
Sequence& Sequence::Join(Tween t) {
  AddChild(id_, TweenManager::Place::Join, 0, t);
  return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween t) {
  AddChild(id_, TweenManager::Place::Insert, atSeconds, t);
  return *this;
}
Sequence& Sequence::Prepend(Tween t) {
  AddChild(id_, TweenManager::Place::Prepend, 0, t);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  if (auto f = Find(id_); f.core) f.manager->AddInterval(f.index, false, seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  if (auto f = Find(id_); f.core) f.manager->AddInterval(f.index, true, seconds);
  return *this;
}
Sequence& Sequence::AppendCallback(InlineFunction<void()> fn) {
  AddCallback(id_, TweenManager::Place::Append, 0, std::move(fn));
  return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, InlineFunction<void()> fn) {
  AddCallback(id_, TweenManager::Place::Insert, atSeconds, std::move(fn));
  return *this;
}
Sequence& Sequence::JoinCallback(InlineFunction<void()> fn) {
  AddCallback(id_, TweenManager::Place::Join, 0, std::move(fn));
  return *this;
}

// ---- entry points ----

namespace detail {
namespace {
// The typed NewTween overloads meet here. T follows from the getter, setter and end value
// together, and the three are bundled into a Plug for the manager.
template <typename T>
Tween Make(InlineFunction<T()> get, InlineFunction<void(T)> set, T end, float d) {
  return Tween(Manager().Create(Plug<T>{std::move(get), std::move(set), end}, d, false));
}
}  // namespace
Tween NewTween(InlineFunction<float()> get, InlineFunction<void(float)> set, float end, float d) {
  return Make(std::move(get), std::move(set), end, d);
}
Tween NewTween(InlineFunction<int()> get, InlineFunction<void(int)> set, int end, float d) {
  return Make(std::move(get), std::move(set), end, d);
}
Tween NewTween(InlineFunction<Vector2()> get, InlineFunction<void(Vector2)> set, Vector2 end,
               float d) {
  return Make(std::move(get), std::move(set), end, d);
}
Tween NewTween(InlineFunction<Vector3()> get, InlineFunction<void(Vector3)> set, Vector3 end,
               float d) {
  return Make(std::move(get), std::move(set), end, d);
}
Tween NewTween(InlineFunction<Color()> get, InlineFunction<void(Color)> set, Color end, float d) {
  return Make(std::move(get), std::move(set), end, d);
}
}  // namespace detail

Tween Tweens::DelayedCall(float seconds, InlineFunction<void()> fn, bool unscaled) {
  TweenManager& m = Manager();
  // The callback is the tween's whole payload, and the wait is its duration rather than a delay.
  Tween t(m.Create(detail::CallPlug{std::move(fn)}, seconds, false));
  t.SetUpdate(unscaled);
  return t;
}

::eng::Sequence Tweens::Sequence() {
  // A sequence starts with no value to drive and zero length.
  return ::eng::Sequence(Manager().Create(std::monostate{}, 0, true));
}

int Tweens::Kill(const Object* target, bool complete) {
  TweenManager* m = ExistingManager();
  // A null target matches nothing, rather than being compared with tweens that have no target.
  if (!m || !target) return 0;
  return m->KillWhere(
      [target](const detail::TweenCore& c) { return c.target.target_identity() == target; },
      complete);
}

int Tweens::Kill(std::string_view id, bool complete) {
  TweenManager* m = ExistingManager();
  if (!m) return 0;
  return m->KillWhere(
      [id](const detail::TweenCore& c) {
        // Text and number ids never match each other: Kill("7") leaves a tween whose id is the
        // number 7.
        auto* s = std::get_if<std::string>(&c.id);
        return s && *s == id;
      },
      complete);
}

int Tweens::Kill(int id, bool complete) {
  TweenManager* m = ExistingManager();
  if (!m) return 0;
  return m->KillWhere(
      [id](const detail::TweenCore& c) {
        auto* i = std::get_if<int>(&c.id);
        return i && *i == id;
      },
      complete);
}

int Tweens::KillAll(bool complete) {
  TweenManager* m = ExistingManager();
  return m ? m->KillWhere([](const detail::TweenCore&) { return true; }, complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
  TweenManager* m = ExistingManager();
  // Paused and completed tweens are left out, so a target can have live tweens and still give
  // false.
  return m && target && m->CountWhere([target](const detail::TweenCore& c) {
    return c.target.target_identity() == target && c.playing && !c.complete;
  }) > 0;
}

int Tweens::TotalPlaying() {
  TweenManager* m = ExistingManager();
  return m ? m->CountWhere([](const detail::TweenCore& c) { return c.playing && !c.complete; }) : 0;
}

}  // namespace eng
