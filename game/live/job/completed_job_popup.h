#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/job/job_widgets.h"

namespace JobGame {

// The end of the topping job: the salary behind the "calim_salary" interstitial, or 1500 coins
// for a rewarded video; either is saved the moment it is claimed, then the coins fly and the
// home loads. One reward per showing.
class CompletedJobPopup : public EndPopupBase {
  ENG_COMPONENT(CompletedJobPopup, "JobGame.CompletedJobPopup")
 public:
  static constexpr int kAdReward = 1500;
  static constexpr int kCoins = 10;
  static constexpr const char* kSalaryPlacement = "calim_salary";

  bool _isCollected = false;

  // The popup under `parent`, hidden until its manager initialises it.
  static CompletedJobPopup* Build(eng::Transform* parent);

  void OnShow() override;
  CompletedJobPopup* SetSalary(int value);
  void OnSalaryClicked() override;
  void OnAdClicked() override;

 private:
  void Collect(int coins);
};

}  // namespace JobGame
