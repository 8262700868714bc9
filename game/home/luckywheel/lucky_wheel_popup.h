#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_graphic.h"
#include "engine/async/routine.h"
#include "engine/platform/culture.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/luckywheel/lucky_wheel_config.h"
#include "game/home/luckywheel/lucky_wheel_node.h"

// The prize wheel: two free spins per calendar day, then a rewarded video per spin.
class LuckyWheelPopup : public PopupBase {
  ENG_COMPONENT(LuckyWheelPopup, "LuckyWheelPopup")
 public:
  static constexpr const char* FREE_SPIN_KEY = "LastFreeSpinTime";  // int: spins today, 0..2
  static constexpr const char* COUNTDOWN_KEY = "IsCountdown";       // text: time of last spin
  static constexpr int kFreeSpins = 2;
  static constexpr float kGiftOpenSeconds = 1.867f;

  float _initSpinDuration = 3;
  float _decelerationDuration = 3;
  float _spinSpeed = 60;
  eng::Ref<eng::Button> _btnClose;
  eng::Ref<eng::Button> _spinButton;
  eng::Ref<eng::GameObject> _textBlank;
  eng::Ref<eng::RectTransform> _wheelImage;
  eng::Ref<eng::Text> _counterText;
  eng::Ref<eng::RectTransform> _skeletonTextRect;
  eng::Ref<eng::RectTransform> _adsIconRect;
  eng::Ref<eng::Button> _closeGiftBoxButton;
  eng::Ref<eng::GameObject> _titleGiftGo;
  eng::Ref<eng::SkeletonGraphic> _boxSkeletonGraphic;
  std::vector<eng::Ref<LuckyWheelNode>> _nodes;
  std::vector<RewardMysteryBox> _mysteryBoxes;
  bool _isAdOn = false;
  eng::Ref<eng::Image> _itemRewardImage;

  // Builds the popup (hidden, not yet initialised) under `parent` with `sliceCount` slices spread
  // evenly round the wheel, each naming its prize in `prizes` (unnamed without).
  static LuckyWheelPopup* Build(eng::Transform* parent, int sliceCount,
                                std::vector<RewardMysteryBox> boxes,
                                const LuckyWheelConfigSO* prizes = nullptr);

  LuckyWheelConfigSO* ConfigSO() const;
  int Count() const;
  void SetCount(int value);
  // A calendar day has begun since the last spin.
  bool IsCountdownDone() const;
  // The stored time of the last spin; yesterday at this time when absent or unreadable (logged).
  eng::LocalDateTime LastSpinTime() const;

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void LoadConfig(const std::vector<LuckyWheelRewardConfig>& configs);
  void CheckCounterSpin();
  void OnSpinButtonClick();
  void StartSpin(std::function<void()> onComplete);
  void RunAnimation(const std::string& rewardId, std::function<void()> animationCompleted);
  eng::Routine SpinAnimation(std::string resultID, std::function<void()> animationCompleted);
  eng::Routine ShowLuckyWheel();
  void StartButtonSpinAnim(eng::Button* button);
  void StopButtonSpinAnim();
  void OnButtonCloseClicked();

  LuckyWheelNode* FindNode(const std::string& id) const;

 private:
  // What a stopped wheel has paid, shown after the blink.
  struct Payout {
    enum class Kind { None, Coins, Item, CoinBox } kind = Kind::None;
    int coins = 0;
    const RewardMysteryBox* box = nullptr;  // the gift box shown (Item, CoinBox)
  };
  // Pays the prize the moment the wheel stops, saved with the spin it uses up.
  Payout ClaimPrize(const LuckyWheelRewardConfig& prize);
  void ShowPrize(const Payout& payout, std::function<void()> onComplete);
  void OpenGiftBox(const Payout& payout, std::function<void()> onComplete);
  void EnableGiftClose(std::function<void()> onComplete);
  // Spin over without a prize (configuration error): the buttons come back.
  void EndSpinUnpaid(std::function<void()> onComplete);
  float WheelAngle() const;
  void SetWheelAngle(float degrees);
};
