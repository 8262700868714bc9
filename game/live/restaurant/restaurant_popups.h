#pragma once
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/livestream/completed_popup.h"
#include "game/live/restaurant/restaurant_manager.h"

namespace Restaurant {

// The end of the meal: the live show's completed popup (its reward, 100 or 300 by the viewer's
// order, and the way home), with the restaurant's hearts and comments counting over 2 s.
class PopupCompleted : public Livestream::CompletedPopup {
  ENG_COMPONENT(PopupCompleted, "Restaurant.PopupCompleted")
 public:
  static constexpr float kCountSeconds = 2;

  eng::Ref<PopupHeader> _popupHeader;

  void OnShow() override;
  void ShowLiveCount() override;
};

}  // namespace Restaurant

// Short of coins at Pay: close and pick cheaper dishes, or leave for the home or the job.
class PopupEnoughMoney : public PopupBase {
  ENG_COMPONENT(PopupEnoughMoney, "PopupEnoughMoney")
 public:
  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::Button> _btnClose, _btnLive, _btnJob;

  // The popup's whole look under `parent`.
  static PopupEnoughMoney* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnBtnCloseClicked();
  void OnBtnLiveClicked();
  void OnBtnJobClicked();

 private:
  bool _leaving = false;
};
