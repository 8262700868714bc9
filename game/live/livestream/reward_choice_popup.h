#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/reward_mover.h"

namespace Livestream {

// What the shows' end popups share: the plain claim behind an interstitial gate, or the claim
// times the multiplier under the sweeping arrow for a rewarded video (the multiplier row and
// buttons BuildRewardChoice makes), then the coins' flight and the home 4 s later. One reward
// per popup: the buttons take one press, a video pays at most once, and a claim is saved the
// moment it is taken. Each show says what the claim is, how it is credited and how it flies.
class RewardChoicePopup : public PopupBase {
 public:
  static constexpr int kCoins = 10;
  static constexpr float kHomeDelay = 4;
  static constexpr float kPulseScale = 1.1f, kPulseSeconds = 0.5f;

  eng::Ref<RewardMover> _rewardMover;
  eng::Ref<eng::Button> _adsButton;
  eng::Ref<eng::Button> _rewardButton;
  eng::Ref<eng::Text> _adsMoneyText;
  int _rewardAdsMoney = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnInit(UIManager* manager) override;

  void SetInteractButtons(bool interactable);
  void StartAdsButtonAnim();
  void StopAdsButtonAnim();
  void OnItemChange(eng::Transform* item);
  void OnAdsButtonClicked();
  void OnRewardButtonClicked();
  // A video's reward: saved and shown, unless a reward was taken already.
  void OnRewardMoney(int money);
  // The coins' flight, then HandleAfterRewardMoney.
  void ShowRewardMoney(int money);
  // The home 4 s later, with the session's play-a-game flag set.
  void HandleAfterRewardMoney();
  bool RewardTaken() const { return _rewardTaken; }

 protected:
  // The plain claim, which the multiplier multiplies.
  virtual int ClaimReward() const = 0;
  // Saves `money` as claimed (before any ad or flight).
  virtual void Credit(int money) = 0;
  // The claimed coins' flight to the counter.
  virtual void FlyCoins(int money) = 0;
  virtual const char* ClaimPlacement() const = 0;
  // Whether the arrow stops as the claim is pressed rather than once its interstitial closes.
  virtual bool ArrowStopsAtClaim() const { return false; }
  // After the claim's interstitial and the flight's start.
  virtual void OnClaimGateClosed() {}
  // Just before the home loads.
  virtual void BeforeHome() {}

  // The offer of the first cell until the arrow reports one (never a reward of 0), the
  // arrow, and the ads button's pulse.
  void StartChoice();
  // The coin counter lifted onto `holder` (above the popup's dim, so the coins it pays are seen
  // counting in) while the popup shows, or null without one; PutCounterBack returns it to its
  // parent and place.
  eng::RectTransform* LiftCounter(eng::Transform* holder);
  void PutCounterBack();
  void ShowAdsMoney(int multiplier);

 private:
  // Takes the reward once and saves it; false when it was taken already.
  bool Claim(int money);
  void StopChoice();
  bool _rewardTaken = false;
  eng::Ref<eng::RectTransform> _counter;
  eng::Ref<eng::Transform> _counterParent;
  eng::Vector2 _counterAnchor;
};

}  // namespace Livestream
