/*
 * Plays sprite frames as a state machine driven by named triggers. On each update, Animate takes
 * at most one matching transition, advances the state's clock and derives the frame from it. Play,
 * Animate and OnEnable all reach the sprite setter through ShowFrame, which remembers the last
 * name shown. Enabling registers the animator with the AnimationSystem and disabling removes it,
 * so time advances only in between.
 */
#include "engine/anim/frame_animator.h"
#include <algorithm>

#include <cmath>

#include "engine/core/engine.h"

namespace eng {

namespace {
template <typename M>
auto Lookup(const M& m, const std::string& k) {
  auto it = m.find(k);
  // A missing name yields false or zero and, unlike operator[], adds no entry, so HasParameter
  // stays accurate.
  return it == m.end() ? typename M::mapped_type{} : it->second;
}
}  // namespace

void FrameAnimator::AddState(FrameState state) {
  states_.push_back(std::move(state));
  // Makes the first state current without showing it; the sprite goes out on the next OnEnable or
  // Animate.
  if (state_ < 0) state_ = 0;
}

void FrameAnimator::AddTransition(FrameTransition transition) {
  transitions_.push_back(std::move(transition));
}

bool FrameAnimator::GetBool(const std::string& name) const { return Lookup(bools_, name); }
int FrameAnimator::GetInt(const std::string& name) const { return Lookup(ints_, name); }
float FrameAnimator::GetFloat(const std::string& name) const { return Lookup(floats_, name); }

int FrameAnimator::Find(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

const FrameState* FrameAnimator::Current() const {
  return state_ < 0 ? nullptr : &states_[static_cast<size_t>(state_)];
}

const std::string& FrameAnimator::currentStateName() const {
  static const std::string kNone;
  return state_ < 0 ? kNone : Current()->name;
}

std::string FrameAnimator::currentSprite() const {
  const FrameState* s = Current();
  return s && !s->frames.empty() ? s->frames[static_cast<size_t>(frame_)] : std::string();
}

void FrameAnimator::Play(const std::string& stateName) {
  int i = Find(stateName);
  if (i < 0) {
    Log::Error("frame animator on {}: no state '{}'", gameObject() ? gameObject()->name() : "?",
               stateName);
    return;
  }
  Enter(i);
}

void FrameAnimator::Enter(int index) {
  state_ = index;
  frame_ = 0;
  state_time_ = 0;
  ShowFrame(false);
}

void FrameAnimator::ShowFrame(bool force) {
  std::string sprite = currentSprite();
  if (!force && sprite == shown_) return;
  // Recorded even when no setter is assigned, so a setter added later hears nothing until the
  // sprite changes or OnEnable forces it.
  shown_ = sprite;
  if (spriteSetter && gameObject())
    Guarded("frame animator sprite setter", [&] { spriteSetter(*gameObject(), sprite); });
}

void FrameAnimator::Animate(float gameDelta) {
  if (!Current()) return;
  for (auto& t : transitions_) {
    if (!t.from.empty() && t.from != "*" && t.from != Current()->name) continue;
    if (!triggers_.count(t.trigger)) continue;
    // Consumed before Play, so the trigger is spent even if the target state is unknown.
    triggers_.erase(t.trigger);
    Play(t.to);
    break;
  }
  state_time_ += gameDelta * speed;
  // Read after the transitions, since Play may have switched the state.
  const FrameState& s = *Current();
  const int n = static_cast<int>(s.frames.size());
  if (n == 0 || s.fps <= 0) return;
  // At 12 fps, 0.5 s gives 6; with 4 frames a loop shows frame 2, while a one-shot enters its next
  // state or holds frame 3.
  int f = static_cast<int>(std::floor(state_time_ * s.fps));
  if (s.loop) {
    f %= n;
  } else if (f >= n) {
    if (!s.next.empty() && Find(s.next) >= 0) {
      // Enter zeroes the clock, so time past the end isn't carried over.
      Enter(Find(s.next));
      return;
    }
    f = n - 1;
  }
  frame_ = f;
  ShowFrame(false);
}

void FrameAnimator::OnEnable() {
  Engine::Current().GetModule<AnimationSystem>().Add(this);
  ShowFrame(true);
}

void FrameAnimator::OnDisable() { Engine::Current().GetModule<AnimationSystem>().Remove(this); }

bool FrameAnimator::HasParameter(const std::string& name, ParameterType type) const {
  switch (type) {
    case ParameterType::Float:
      return floats_.count(name) > 0;
    case ParameterType::Int:
      return ints_.count(name) > 0;
    case ParameterType::Bool:
      return bools_.count(name) > 0;
    case ParameterType::Trigger:
      return triggers_.count(name) > 0 ||
             std::any_of(transitions_.begin(), transitions_.end(),
                         [&](const FrameTransition& t) { return t.trigger == name; });
  }
  return false;
}

}  // namespace eng
