#pragma once
#include <functional>

#include "engine/core/signal.h"
#include "engine/ui/widgets.h"

// The cooking games' order button; its badge stays hidden in play.
class ButtonMission : public eng::Component {
  ENG_COMPONENT(ButtonMission, "ButtonMission")
 public:
  eng::Ref<eng::Button> _button;
  eng::Ref<eng::GameObject> _notiIcon;

  static ButtonMission* Build(eng::Transform* parent);

  void OnEnable() override;
  void OnDisable() override;
  // The click runs onClick, then hides the badge.
  eng::Button* OnInit(std::function<void()> onClick);
  void SetActiveNotiIcon(bool on);
  void OnPopupMissionClosedCallback();
  // Shows the badge while the order is incomplete.
  void OnDoneAMissionCallback();

 private:
  eng::Connection _closedConnection;
};
