/*
 * Switches the object between two scales as pointer events arrive, with _onHold linking the press
 * to later enter and exit events.
 */
#include "game/core/ui/hold_to_scale_button.h"

namespace Framework {

void HoldToScaleButton::Awake() {
  _baseScale = transform()->localScale();
  _button = GetComponent<eng::Button>();
}

void HoldToScaleButton::OnDisable() {
  _onHold = false;
  transform()->set_localScale(_baseScale);
}

void HoldToScaleButton::OnPointerDown(eng::PointerEventData&) {
  // A press on a disabled button leaves _onHold false, so sliding out and in changes nothing.
  _onHold = _button->IsInteractable();
  if (_onHold) transform()->set_localScale(_scaleValue);
}

void HoldToScaleButton::OnPointerUp(eng::PointerEventData&) {
  _onHold = false;
  transform()->set_localScale(_baseScale);
}

void HoldToScaleButton::OnPointerEnter(eng::PointerEventData&) {
  if (_onHold) transform()->set_localScale(_scaleValue);
}

void HoldToScaleButton::OnPointerExit(eng::PointerEventData&) {
  // _onHold is kept, so sliding back in grows the button again.
  if (_onHold) transform()->set_localScale(_baseScale);
}

}  // namespace Framework
