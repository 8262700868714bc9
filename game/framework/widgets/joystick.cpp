/*
 * Turns pointer events into a stick vector kept in _input. A press counts as a drag: OnDrag
 * measures the pointer against the background's centre, HandleInput applies the dead zone and the
 * limit, and the handle is then placed from the result. Horizontal and Vertical read the same
 * _input later and snap it on request, leaving the stored value alone. The handlers do nothing
 * until Start has run and found a canvas. The floating variant wraps the base handlers with
 * placing, showing and hiding the background.
 */
#include "game/framework/widgets/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/graphic.h"
#include "game/framework/extensions.h"

namespace Framework {

using eng::Vector2;

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Div(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
Vector2 SizeOf(const eng::RectTransform* rt) {
  eng::Rect r = rt->rect();
  return {r.width, r.height};
}
// Unsigned angle in degrees between two vectors.
float Angle(Vector2 a, Vector2 b) {
  float lengths = a.Magnitude() * b.Magnitude();
  // A zero vector has no direction and would divide by zero. The clamp below stops rounding from
  // pushing the cosine past 1, where acos gives NaN.
  if (lengths < 1e-15f) return 0;
  return std::acos(std::clamp(Vector2::Dot(a, b) / lengths, -1.0f, 1.0f)) * eng::kRad2Deg;
}
}  // namespace

float Joystick::Horizontal() const {
  return _snapX ? SnapFloat(_input.x, EAxisOptions::Horizontal) : _input.x;
}

float Joystick::Vertical() const {
  return _snapY ? SnapFloat(_input.y, EAxisOptions::Vertical) : _input.y;
}

void Joystick::SetHandleRange(float value) { _handleRange = std::fabs(value); }
void Joystick::SetDeadZone(float value) { _deadZone = std::fabs(value); }

void Joystick::Start() {
  // Passing the fields through their own setters turns negative scene values positive.
  SetHandleRange(_handleRange);
  SetDeadZone(_deadZone);
  _baseRect = eng::UI::RectOf(gameObject());
  _canvas = gameObject()->GetComponentInParent<eng::Canvas>();
  if (!_canvas) eng::Log::Error("The Joystick is not placed inside a canvas");
  _started = true;

  Vector2 center{0.5f, 0.5f};
  // OnDrag takes the background's position as its centre, which holds only with a centred pivot.
  _background->set_pivot(center);
  _handle->set_anchorMin(center);
  _handle->set_anchorMax(center);
  _handle->set_pivot(center);
  _handle->set_anchoredPosition({});
  _cam = nullptr;  // our canvases are screen overlays: screen and canvas points are the same
  if (_hideVisual) {
    for (eng::RectTransform* rt : {_background.get(), _handle.get()})
      if (auto* image = rt->gameObject()->GetComponent<eng::Image>())
        ImageExtension::SetAlpha(image, 0);
  }
}

void Joystick::OnPointerDown(eng::PointerEventData& eventData) { OnDrag(eventData); }

void Joystick::OnDrag(eng::PointerEventData& eventData) {
  if (!IsLive()) return;
  Vector2 position = _background->position();  // screen point of the centre
  Vector2 radius = SizeOf(_background.get()) / 2;
  // The radius is in canvas units and the pointer in screen pixels, so the scale factor joins
  // them. With a background 200 wide and scale 2, a pointer 100 pixels right of centre gives 100 /
  // (100 * 2) = 0.5.
  _input = Div(eventData.position - position, radius * _canvas->scaleFactor());
  // The locked axis is cleared before the magnitude is taken, so movement along it counts neither
  // toward the dead zone nor toward the limit.
  if (_axisOption == EAxisOptions::Horizontal) _input.y = 0;
  if (_axisOption == EAxisOptions::Vertical) _input.x = 0;
  HandleInput(_input.Magnitude(), _input.Normalized(), radius, _cam.get());
  _handle->set_anchoredPosition(Mul(_input, radius) * _handleRange);
}

// Rewrites _input in place, which OnDrag then uses for the handle. A magnitude equal to the dead
// zone still gives zero. Above it the value is not rescaled: with a dead zone of 0.2, 0.21 stays
// 0.21.
void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2 /*radius*/,
                           const eng::Camera* /*cam*/) {
  if (magnitude > _deadZone) {
    if (magnitude > 1) _input = normalised;
  } else {
    _input = Vector2::zero();
  }
}

void Joystick::OnPointerUp(eng::PointerEventData& /*eventData*/) {
  if (!IsLive()) return;
  _input = Vector2::zero();
  _handle->set_anchoredPosition({});
}

float Joystick::SnapFloat(float value, EAxisOptions snapAxis) const {
  if (value == 0) return value;
  float sign = value > 0 ? 1.0f : -1.0f;
  if (_axisOption != EAxisOptions::Both) return sign;
  // Measured from straight up, 0 to 180, so left and right give the same angle and the sign tells
  // them apart. With both axes snapped this makes eight sectors of 45 degrees: (0.3, 0.9) lies at
  // about 18 degrees and becomes (0, 1), while (0.6, 0.6) lies at 45 and becomes (1, 1).
  float angle = Angle(_input, {0, 1});
  if (snapAxis == EAxisOptions::Horizontal) return angle < 22.5f || angle > 157.5f ? 0 : sign;
  if (snapAxis == EAxisOptions::Vertical) return angle > 67.5f && angle < 112.5f ? 0 : sign;
  return value;
}

Vector2 Joystick::ScreenPointToAnchoredPosition(Vector2 screenPosition) const {
  if (!_baseRect) return {};
  Vector2 local = _baseRect->InverseTransformPoint(screenPosition);
  Vector2 size = SizeOf(_baseRect.get());
  // The local point is relative to the pivot. Adding pivot * size measures it from the lower left
  // corner, and subtracting anchorMax * size measures it from the anchor. With width 400, pivot
  // 0.5, anchor 0 and local x -100, the result is -100 - 0 + 200 = 100.
  return local - Mul(_background->anchorMax(), size) + Mul(_baseRect->pivot(), size);
}

void FloatingJoystick::Start() {
  Joystick::Start();
  _background->gameObject()->SetActive(false);
}

void FloatingJoystick::OnPointerDown(eng::PointerEventData& eventData) {
  if (!IsLive()) return;
  // The background has to move before the base handler runs, because that measures the pointer
  // against the background's position.
  _background->set_anchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
  _background->gameObject()->SetActive(true);
  Joystick::OnPointerDown(eventData);
}

void FloatingJoystick::OnPointerUp(eng::PointerEventData& eventData) {
  if (!IsLive()) return;
  _background->gameObject()->SetActive(false);
  Joystick::OnPointerUp(eventData);
}

}  // namespace Framework
