#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/daily/daily_item.h"

// The login calendar popup of the home: the day tiles and the claim button.
class DailyLoginPopup : public PopupBase {
  ENG_COMPONENT(DailyLoginPopup, "DailyLoginPopup")
 public:
  static constexpr float kPanelShowSeconds = 0.35f;

  eng::Ref<DailyReward::DailyLoginController> _dailyLoginController;
  eng::Ref<eng::Button> _claimButton;
  eng::Ref<eng::GameObject> _unClaimGo;
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<eng::GameObject> _notificationGo;  // the home's daily badge
  eng::Ref<eng::GameObject> _handGo;
  eng::Ref<eng::RectTransform> _panel;
  std::shared_ptr<DailyMission::DailyConfig> _dailyConfig;
  std::vector<eng::Ref<DailyMission::DailyItemBase>> _dailyItems;  // in day order
  std::function<void()> _onClosePopupAction;                       // runs once, at the next hide

  // Builds the popup (hidden, not yet initialised) under `parent`: one tile per config entry,
  // the last one special.
  static DailyLoginPopup* Build(eng::Transform* parent,
                                std::shared_ptr<DailyMission::DailyConfig> config,
                                std::shared_ptr<DailyMission::DailyItemConfig> look);

  // Tutorial mode: the hand shows and close hides until the claim (while one is possible).
  DailyLoginPopup* ShowTutorial(bool value);
  DailyLoginPopup* RegisterCloseCallback(std::function<void()> action);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetUpData();
  void RefreshStatus();
  void CheckNotification();
  void ClaimReward(int index);
  void OnClaimButtonHandler();
  void OnCloseButtonClicked();

 private:
  void SetClaimable(bool claimable);
  eng::Connection claimClick_, closeClick_;
};
