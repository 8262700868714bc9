#pragma once
#include "engine/async/routine.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/cup.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/cooking/bubbletea/step_base.h"

namespace BubbleTeaGame {

// Choosing the cup: a random free cup is put on at once and Next is offered from the start; a
// new choice slides the old cup out and the new one in, the strip and Next blocked until the old
// one has gone.
class StepCup : public StepBase {
  ENG_COMPONENT(StepCup, "BubbleTeaGame.StepCup")
 public:
  void OnStart() override;
  void OnUpdateStep(int itemID) override;
  void OnComplete(std::function<void()> onCompleted) override;
  // Replaces the drink's cup with a copy of the item's template at the drink's origin.
  Cup* CreateCup(int itemID);
  bool IsSwapping() const { return _swapping; }
  // The strip's first free cell (the first cell when none is free).
  int FirstFreeItemID() const;

 private:
  eng::Routine SwapCup(int itemID);
  eng::Vector3 _targetPos;
  bool _swapping = false;
};

}  // namespace BubbleTeaGame
