#pragma once
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/cooking/bubbletea/step_base.h"

namespace BubbleTeaGame {

class Label;

// Choosing the label: each choice sticks a new one on the cup's front; the previous one goes back
// to its pool.
class StepLabel : public StepBase {
  ENG_COMPONENT(StepLabel, "BubbleTeaGame.StepLabel")
 public:
  void OnStart() override;
  void OnUpdateStep(int itemID) override;
  void OnComplete(std::function<void()> onCompleted) override;
  Label* CreateLabel(int itemID);
};

}  // namespace BubbleTeaGame
