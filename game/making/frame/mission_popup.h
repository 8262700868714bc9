#pragma once
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/home/order/in_game_mission.h"
#include "game/home/order/mission_panel.h"

namespace Making {

// The viewer's order card over the in-game screen (not a popup of the UI manager): the order's
// pictures and a reward of 300, shown and hidden at once. Each game names its own subclass.
class MissionPopup : public eng::Component {
 public:
  static constexpr int kReward = 300;

  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<Games::Mission::MissionPanel> _missionPanel;
  eng::Ref<InGameMission> _inGameMission;

  bool IsPassive() const override { return true; }
  void OnInit();
  void OnShow();
  void OnHide();
  void OnCloseButtonClicked() { OnHide(); }
};

}  // namespace Making
