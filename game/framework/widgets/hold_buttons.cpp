/*
 * Turns pointer presses and frame time into clicks. The first component picks between a click on
 * release and a hold-click on timeout, and its holding flag lets one press give only one of them.
 * The second repeats its button's click while held.
 */
#include "game/framework/widgets/hold_buttons.h"

namespace Framework {

void HoldClickableButton::HoldClick() {
  // Cleared before the event, so the release that follows finds no hold and does not click.
  _isHoldingButton = false;
  OnHoldClicked.Invoke();
}

void HoldClickableButton::ToggleHoldingButton(bool isPointerDown) {
  _isHoldingButton = isPointerDown;
  if (isPointerDown) _elapsedTime = 0;
}

void HoldClickableButton::ManageButtonInteraction(bool isPointerUp) {
  if (!_isHoldingButton) return;
  if (isPointerUp) {
    Click();
    return;
  }
  _elapsedTime += eng::Time::deltaTime();
  if (_elapsedTime > _holdDuration) HoldClick();
}

void HoldClickableButton::OnPointerDown(eng::PointerEventData&) { ToggleHoldingButton(true); }

void HoldClickableButton::OnPointerUp(eng::PointerEventData&) {
  // Must precede the toggle, which clears the flag this call checks.
  ManageButtonInteraction(true);
  ToggleHoldingButton(false);
}

void HoldToTriggerButton::Awake() { _button = GetComponent<eng::Button>(); }

void HoldToTriggerButton::OnPointerDown(eng::PointerEventData&) {
  _holdingTime = 0;
  _onHold = _button && _button->IsInteractable();
}

void HoldToTriggerButton::OnPointerUp(eng::PointerEventData&) { _onHold = false; }

void HoldToTriggerButton::Update() {
  if (!_onHold || !_button || !_button->IsInteractable()) return;
  _holdingTime += eng::Time::deltaTime();
  if (_holdingTime >= _holdDuration) {
    // Keeps the remainder so that the pace holds: with 0.15 s, a total of 0.17 leaves 0.02. A
    // frame gives one click at most.
    _holdingTime -= _holdDuration;
    _button->onClick.Invoke();
  }
}

}  // namespace Framework
