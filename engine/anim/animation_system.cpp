#include "engine/anim/animation_system.h"

#include <algorithm>

namespace eng {

void AnimationSystem::Add(Animated* a) {
  for (auto& r : items_)
    if (r.get() == a) return;
  items_.emplace_back(a);
}

// Only empties the slot: the list may be walked right now.
void AnimationSystem::Remove(Animated* a) {
  for (auto& r : items_)
    if (r.get() == a) r = nullptr;
}

size_t AnimationSystem::count() const {
  return static_cast<size_t>(
      std::count_if(items_.begin(), items_.end(), [](auto& r) { return r.get(); }));
}

void AnimationSystem::OnPhase(Phase phase) {
  if (phase != Phase::Animation) return;
  const float dt = Engine::Current().time().deltaTime;
  for (size_t i = 0; i < items_.size(); ++i)  // items enabled by a handler join this frame
    if (Animated* a = items_[i].get()) Guarded("animation", [&] { a->Animate(dt); });
  std::erase_if(items_, [](auto& r) { return !r; });
}

void AnimationSystem::OnComponentDisabled(Component* c) {
  if (auto* a = dynamic_cast<Animated*>(c)) Remove(a);
}

}  // namespace eng
