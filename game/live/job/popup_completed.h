#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/job/job_widgets.h"

namespace JobGame {

// The end of the picture quiz: shows what the game paid round by round. Its plain button goes
// home without paying again; the ad button pays 1500 more for a rewarded video that was earned,
// saved the moment it is, then the coins fly and the home loads. Each button takes one press.
class PopupCompleted : public EndPopupBase {
  ENG_COMPONENT(PopupCompleted, "JobGame.PopupCompleted")
 public:
  static constexpr int kAdReward = 1500;
  static constexpr int kCoins = 20;

  // The popup under `parent`, hidden until its manager initialises it.
  static PopupCompleted* Build(eng::Transform* parent);

  void OnShow() override;
  PopupCompleted* SetSalary(int value);
  void OnSalaryClicked() override;
  void OnAdClicked() override;

 private:
  bool _done = false;  // a button has been taken
};

}  // namespace JobGame
