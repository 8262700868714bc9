#pragma once
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/cooking/bubbletea/step_base.h"

namespace BubbleTeaGame {

class Lid;

// Choosing the lid: each choice grows a new one over the cup and lets it fall on; the previous
// one goes back to its pool first.
class StepLid : public StepBase {
  ENG_COMPONENT(StepLid, "BubbleTeaGame.StepLid")
 public:
  eng::Ref<eng::Transform> _lidHolder;  // scene data

  void Awake() override;
  void OnStart() override;
  void OnUpdateStep(int itemID) override;
  void OnComplete(std::function<void()> onCompleted) override;
  Lid* CreateLid(int itemID);
};

}  // namespace BubbleTeaGame
