#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

namespace JobGame {

// The end of the picture quiz: shows what the game paid round by round. Its plain button goes
// home without paying again; the ad button pays 1500 more for a rewarded video that was earned,
// saved the moment it is, then the coins fly and the home loads. Each button takes one press.
class PopupCompleted : public PopupBase {
  ENG_COMPONENT(PopupCompleted, "JobGame.PopupCompleted")
 public:
  static constexpr int kAdReward = 1500;
  static constexpr int kCoins = 20;
  static constexpr float kPopSeconds = 0.35f;

  eng::Ref<eng::Transform> _panel;
  eng::Ref<eng::Button> _adButton;
  eng::Ref<eng::Button> _salaryButton;
  eng::Ref<eng::Text> _salaryText;
  int _salary = 0;

  // The popup under `parent`, hidden until its manager initialises it.
  static PopupCompleted* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  PopupCompleted* SetSalary(int value);
  void OnSalaryClicked();
  void OnAdClicked();

 private:
  bool _done = false;  // a button has been taken
};

}  // namespace JobGame
