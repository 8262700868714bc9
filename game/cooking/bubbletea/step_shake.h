#pragma once
#include "engine/core/signal.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/cooking/bubbletea/step_base.h"

namespace BubbleTeaGame {

// Shaking the closed cup (no strip): six swings to the limits fill the shake bar; then the cup
// stops tilting, the colours mix, the drink stands up and Next is offered. Completing it leaves
// the drink still: tea volume, bubbles and topping stop colliding.
class StepShake : public StepBase {
  ENG_COMPONENT(StepShake, "BubbleTeaGame.StepShake")
 public:
  static constexpr float kUprightDelay = 0.3f;
  static constexpr float kUprightDuration = 0.2f;

  eng::Ref<eng::GameObject> _handAnimation;  // scene data: the shaking-hand hint

  void Awake() override;
  void OnInit(BubbleTeaController* controller) override;
  void OnStart() override;
  void OnComplete(std::function<void()> onCompleted) override;
  void OnRotationCountChanged(int count);

 private:
  eng::Connection _countConnection;
};

}  // namespace BubbleTeaGame
