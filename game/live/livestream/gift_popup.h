#pragma once
#include <vector>

#include "engine/async/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/restaurant/dish_menu.h"

namespace Livestream {

// A viewer's gift, once per first-game show after its first food: a food picture and the coin
// amount of the reward text, received through the receive button (close is offered 2.58 s in).
// While it is open no comments spawn. The reward is paid at most once.
class GiftPopup : public PopupBase {
  ENG_COMPONENT(GiftPopup, "Livestream.GiftPopup")
 public:
  static constexpr float kStep = 0.36f;
  static constexpr float kRewardDelay = 0.72f;
  static constexpr float kCloseDelay = 1.5f;
  static constexpr float kPulseScale = 1.1f;
  static constexpr int kGiftMission = 4;
  static constexpr int kCoins = 10;

  eng::Ref<eng::RectTransform> _title;
  eng::Ref<eng::Image> _foodIconImage;
  eng::Ref<eng::Image> _foodImage;
  eng::Ref<eng::RectTransform> _rewardRectTransform;
  eng::Ref<eng::Text> _rewardText;
  eng::Ref<eng::Button> _receiveButton;
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<eng::GameObject> _closeTextGo;
  const DishOnConveyorSO* _giftData = nullptr;  // the dish menu: a gift is one of its dishes
  eng::Ref<eng::RectTransform> _glowEffect;

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  void SetUp();
  void OnButtonCloseClicked();
  void OnButtonReceiveClicked();

 private:
  eng::Routine ShowSequence();
  void SetCommentsSpawning(bool spawning);
  bool _received = false;
};

}  // namespace Livestream
