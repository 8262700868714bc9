#pragma once
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/cooking/bubbletea/step_base.h"

namespace BubbleTeaGame {

class Straw;

// Choosing the straw: the drink stands upright; each choice drops a new straw in at the centre
// line; the previous one goes back to its pool.
class StepStraw : public StepBase {
  ENG_COMPONENT(StepStraw, "BubbleTeaGame.StepStraw")
 public:
  eng::Ref<eng::Transform> _strawHolder;  // scene data

  void Awake() override;
  void OnStart() override;
  void OnUpdateStep(int itemID) override;
  void OnComplete(std::function<void()> onCompleted) override;
  Straw* CreateStraw(int itemID);
};

}  // namespace BubbleTeaGame
