#pragma once
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/reward_mover.h"

namespace Livestream {

// The end of a live show: 100 coins, or 300 when the viewer's order was met, behind the
// "get_coins" gate, or that times the multiplier under the sweeping arrow for a rewarded video;
// the show's hearts and comments count up meanwhile. Interstitials are allowed from the first
// show on. 4 s after a reward the session's play-a-game flag is set and the home loads.
// One reward per popup: the buttons take one press and a video pays at most once.
class CompletedPopup : public PopupBase {
  ENG_COMPONENT(CompletedPopup, "Livestream.CompletedPopup")
 public:
  static constexpr int kReward = 100;
  static constexpr int kOrderReward = 300;
  static constexpr int kCoins = 10;
  static constexpr float kHomeDelay = 4;
  static constexpr float kCountSeconds = 10;
  static constexpr int kMinLive = 10000, kMaxLive = 20000;
  static constexpr float kHeartShare = 0.8f, kCommentShare = 0.2f;
  static constexpr float kHeaderY = -120;
  static constexpr float kPulseScale = 1.1f, kPulseSeconds = 0.5f;
  static constexpr const char* kRewardPlacement = "get_coins";

  eng::Ref<RewardMover> _rewardMover;
  eng::Ref<eng::Button> _adsButton;
  eng::Ref<eng::Button> _rewardButton;
  eng::Ref<eng::Text> _adsMoneyText;
  eng::Ref<eng::Text> _currentMoneyText;
  eng::Ref<eng::RectTransform> _header;
  eng::Ref<eng::Text> _heartCountText;
  eng::Ref<eng::Text> _commentCountText;
  eng::Tween _heartTween;
  eng::Tween _commentTween;
  int _currentRewardMoney = 0;
  int _rewardAdsMoney = 0;
  eng::Vector2 _cachedAnchor;
  eng::Ref<eng::RectTransform> _rectMoneyManager;

  void OnEnable() override;
  void OnDisable() override;
  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  virtual void ShowLiveCount();

  void CheckRewardCoin();
  void SetInteractButtons(bool interactable);
  void StartAdsButtonAnim();
  void StopAdsButtonAnim();
  void OnItemChange(eng::Transform* item);
  void OnAdsButtonClicked();
  void OnRewardButtonClicked();
  // Credits and saves the reward, then shows it (ShowRewardMoney: the coin flight and the way
  // home).
  void OnRewardMoney(int money);
  void ShowRewardMoney(int money);
  void HandleAfterRewardMoney();
  bool RewardTaken() const { return _rewardTaken; }

 private:
  void ShowAdsMoney(int multiplier);
  bool _rewardTaken = false;
};

}  // namespace Livestream
