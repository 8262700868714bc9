#pragma once
#include "engine/async/routine.h"
#include "engine/core/signal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/older/bonus_controller.h"
#include "game/home/older/side_buttons.h"

namespace Home {

// The bonus popup: its receive button pays 3000 coins once, locks the bonus button and starts
// the 5-minute countdown.
class PopupBonus : public PopupBase {
  ENG_COMPONENT(PopupBonus, "Home.PopupBonus")
 public:
  static constexpr float kPulseScale = 1.1f;

  eng::Ref<eng::Button> _receiveButton;
  eng::Ref<eng::Button> _buttonClose;
  eng::Ref<BonusButton> _buttonObject;
  eng::Ref<eng::RectTransform> _panel;

  // The popup's whole look under `parent`; the scene wires _buttonObject.
  static PopupBonus* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  void OnButtonReceiveClick();
  void OnButtonCloseClicked();

 private:
  void Punch();
  bool _received = false;  // this showing's receive is spent
};

}  // namespace Home
