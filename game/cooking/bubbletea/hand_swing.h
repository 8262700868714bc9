#pragma once
#include "engine/core/game_object.h"

namespace BubbleTeaGame {

// Stands in for the shaking-hand animation of the shake hint: swings its object left and right
// while it is shown.
class HandSwing : public eng::Component {
  ENG_COMPONENT(HandSwing, "BubbleTeaGame.HandSwing")
 public:
  float angle = 20;     // degrees each way
  float period = 0.6f;  // seconds per swing

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace BubbleTeaGame
