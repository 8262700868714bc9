/*
 * Keeps the order button's badge in step with the order: it starts hidden, appears when a mission
 * is done while the order is still incomplete, and goes away on a click or when the mission popup
 * closes.
 */
#include "game/home/order/button_mission.h"

#include "game/core/service_locator.h"
#include "game/home/order/in_game_mission.h"
#include "game/home/order/popup_mission.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace ui = GameScenes::ui;

ButtonMission* ButtonMission::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "ButtonMission"});
  root->gameObject()->AddComponent<eng::Image>();
  auto* b = root->gameObject()->AddComponent<ButtonMission>();
  b->_button = root->gameObject()->AddComponent<eng::Button>();
  b->_notiIcon = ui::Rect(root, {.name = "Noti"})->gameObject();
  return b;
}

void ButtonMission::OnEnable() {
  // The signal belongs to the popup class, not to one popup, so the button listens only while it
  // is enabled.
  _closedConnection =
      Games::PopupMission::OnPopupClosed.Connect(this, [this] { OnPopupMissionClosedCallback(); });
}

void ButtonMission::OnDisable() { _closedConnection.Disconnect(); }

eng::Button* ButtonMission::OnInit(std::function<void()> onClick) {
  GameScenes::CheckWired(TypeName(), {{"Button", _button}, {"Noti", _notiIcon}});
  _button->onClick.AddListener([this, onClick = std::move(onClick)] {
    // The callback runs first, so a badge it may have switched on is hidden again afterwards.
    if (onClick) onClick();
    SetActiveNotiIcon(false);
  });
  SetActiveNotiIcon(false);
  return _button.get();
}

void ButtonMission::SetActiveNotiIcon(bool on) { _notiIcon->SetActive(on); }

void ButtonMission::OnPopupMissionClosedCallback() { SetActiveNotiIcon(false); }

void ButtonMission::OnDoneAMissionCallback() {
  auto* order = ServiceLocator::Global()->Get<InGameMission>();
  SetActiveNotiIcon(!order->IsCompleted());
}
