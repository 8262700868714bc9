#pragma once
#include <vector>

#include "engine/core/engine.h"

namespace eng {

// Anything advanced in the Animation phase on game time (skeletons, frame animators).
class Animated {
 public:
  virtual ~Animated() = default;
  virtual void Animate(float gameDelta) = 0;
};

// Advances the enabled animated components once per frame, in the order they were enabled.
class AnimationSystem : public Module {
 public:
  void Add(Animated* a);
  void Remove(Animated* a);
  size_t count() const;

  void OnPhase(Phase phase) override;
  void OnComponentDisabled(Component* c) override;

 private:
  std::vector<Ref<Animated>> items_;
};

}  // namespace eng
