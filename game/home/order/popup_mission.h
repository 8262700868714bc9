#pragma once
#include <functional>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/order/in_game_mission.h"

namespace Games {

// The cooking games' order popup: lists the order with its done marks and, when CheckMission
// completes the order, pays the order reward with a coin flight and stamps it.
class PopupMission : public PopupBase {
  ENG_COMPONENT(PopupMission, "Games.PopupMission")
 public:
  struct FoodContent {
    int ID = 0;
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::Text> Name;
    EFoodType Type = EFoodType::None;
    eng::Ref<eng::GameObject> Status;  // the done mark
  };

  static constexpr int kRewardCoins = 10;
  static constexpr float kStampDownY = 180;
  static constexpr float kStampUpY = 500;

  // Raised when the close button is pressed.
  static inline eng::Signal<> OnPopupClosed;

  eng::Ref<eng::Button> _btnClose;
  eng::Ref<eng::RectTransform> _title;
  eng::Ref<eng::Text> _titleName;
  eng::Ref<eng::Image> _foodTitleImage;
  eng::Ref<eng::Transform> _panel;
  eng::Ref<eng::Image> _foodIconImage;
  eng::Ref<eng::Text> _foodNameText;
  eng::Ref<eng::Text> _moneyText;
  eng::Ref<eng::GameObject> _money;
  eng::Ref<eng::GameObject> _completedIcon;
  eng::Ref<eng::RectTransform> _stamp;
  std::vector<FoodContent> _foodContents;  // at least as many rows as the order has items
  eng::Ref<InGameMission> _inGameMission;

  // Builds the popup with `rows` order rows.
  static PopupMission* Build(eng::Transform* parent, int rows = 4);

  void OnEnable() override;
  void OnDisable() override;
  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  void UpdateStatus();
  void Delivery(std::function<void()> onDone);
  void SetupTitleText();
  void OnCompletedCallback();
  void ShowCompletedText();
  void OnButtonCloseClicked();
  PopupMission* SetInteractableBtnClose(bool on);
  PopupMission* SetActiveBtnClose(bool on);

 private:
  void PunchPanel();
  eng::Routine PayReward();
  eng::Routine StampRoutine();
  eng::Routine DeliveryRoutine(std::function<void()> onDone);
  eng::Connection _completedConnection;
};

}  // namespace Games
