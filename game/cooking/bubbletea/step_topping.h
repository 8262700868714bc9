#pragma once
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/cooking/bubbletea/step_base.h"

namespace BubbleTeaGame {

class Topping;

// Choosing the topping: each choice drops a new one into the cup; the previous one goes back to
// its pool.
class StepTopping : public StepBase {
  ENG_COMPONENT(StepTopping, "BubbleTeaGame.StepTopping")
 public:
  eng::Ref<eng::Transform> _toppingHolder;  // scene data

  void Awake() override;
  void OnStart() override;
  void OnUpdateStep(int itemID) override;
  void OnComplete(std::function<void()> onCompleted) override;
  Topping* CreateTopping(int itemID);
};

}  // namespace BubbleTeaGame
