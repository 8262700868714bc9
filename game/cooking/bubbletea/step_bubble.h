#pragma once
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/cooking/bubbletea/step_base.h"

namespace BubbleTeaGame {

// Dropping tapioca pearls: each of up to three picks drops 3 or 4 pearls (they accumulate); the
// third pick closes the strip, and Next then moves on.
class StepBubble : public StepBase {
  ENG_COMPONENT(StepBubble, "BubbleTeaGame.StepBubble")
 public:
  static constexpr int kPicks = 3;
  static constexpr float kSpread = 0.5f;

  eng::Ref<eng::Transform> _bubbleHolder;  // scene data

  void Awake() override;
  void OnStart() override;
  void OnUpdateStep(int itemID) override;
  void OnComplete(std::function<void()> onCompleted) override;
  int StepCount() const { return _stepCount; }

 private:
  int _stepCount = 0;
};

}  // namespace BubbleTeaGame
