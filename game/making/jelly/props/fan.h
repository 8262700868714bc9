#pragma once
#include <functional>
#include <vector>

#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"

namespace Jelly {

// The fan of the fan step: its wing turns 40 degrees clockwise per frame while it plays.
class Fan : public eng::Component {
  ENG_COMPONENT(Fan, "Jelly.Fan")
 public:
  static constexpr float kWingStep = -40;  // degrees per frame

  eng::Ref<eng::Transform> _wingTf;
  eng::Ref<eng::ParticleSystem> _fx;
  std::vector<eng::Ref<eng::SpriteRenderer>> _spriteRenderersList;  // faded on hide
  bool IsPlaying = false;

  void Update() override;
  void StartRotate();
  void StopRotate();
  // Stops, fades every picture out and hides the wind over `duration`; then action (if any).
  void Hide(float duration, std::function<void()> action);
};

}  // namespace Jelly
