#pragma once
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/live/livestream/reward_choice_popup.h"

namespace Livestream {

// The end of a live show: 100 coins, or 300 when the viewer's order was met, behind the
// "get_coins" gate, or that times the multiplier under the sweeping arrow for a rewarded video;
// the show's hearts and comments count up meanwhile. Interstitials are allowed from the first
// show on. 4 s after a reward the session's play-a-game flag is set and the home loads.
// One reward per popup: the buttons take one press and a video pays at most once.
class CompletedPopup : public RewardChoicePopup {
  ENG_COMPONENT(CompletedPopup, "Livestream.CompletedPopup")
 public:
  static constexpr int kReward = 100;
  static constexpr int kOrderReward = 300;
  static constexpr float kCountSeconds = 10;
  static constexpr int kMinLive = 10000, kMaxLive = 20000;
  static constexpr float kHeartShare = 0.8f, kCommentShare = 0.2f;
  static constexpr float kHeaderY = -120;
  static constexpr const char* kRewardPlacement = "get_coins";

  eng::Ref<eng::Text> _currentMoneyText;
  eng::Ref<eng::RectTransform> _header;
  eng::Ref<eng::Text> _heartCountText;
  eng::Ref<eng::Text> _commentCountText;
  eng::Tween _heartTween;
  eng::Tween _commentTween;
  int _currentRewardMoney = 0;

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  virtual void ShowLiveCount();

  void CheckRewardCoin();

 protected:
  int ClaimReward() const override { return _currentRewardMoney; }
  void Credit(int money) override;
  void FlyCoins(int money) override;
  const char* ClaimPlacement() const override { return kRewardPlacement; }
  void BeforeHome() override;
};

}  // namespace Livestream
