#pragma once
#include "engine/core/game_object.h"

namespace Making {

// The hint of a hold-and-drag step, on the step's hint object: while it shows, its hand presses,
// slides sideways, lifts and comes back, over and over. Hidden, the hand is back at its rest.
class DragHint : public eng::Component {
  ENG_COMPONENT(DragHint, "Making.DragHint")
 public:
  static constexpr float kPressScale = 0.8f;
  static constexpr float kPressSeconds = 0.25f;
  static constexpr float kSlideSeconds = 0.9f;
  static constexpr float kReturnSeconds = 0.45f;

  eng::Ref<eng::Transform> _hand;  // a child, so a label beside it keeps still
  float _distance = 200;           // of the slide, in the hand's local units

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The hand's tweens stopped, the hand back at its rest; null without a hand.
  eng::Transform* HandAtRest();
  eng::Vector3 _rest;
};

}  // namespace Making
