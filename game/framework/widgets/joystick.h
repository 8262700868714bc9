#pragma once
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace Framework {

// On-screen stick: the handle follows the pointer inside the background and the input is the
// pointer's offset from the centre in radii (at most 1). Outside a canvas it stays inert.
class Joystick : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IDragHandler,
                 public eng::IPointerUpHandler {
  ENG_COMPONENT(Joystick, "Framework.Joystick")
 public:
  enum class EAxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

  eng::Ref<eng::RectTransform> _background;
  eng::Ref<eng::RectTransform> _handle;
  float _handleRange = 1;
  float _deadZone = 0;
  EAxisOptions _axisOption = EAxisOptions::Both;
  bool _snapX = false;
  bool _snapY = false;
  bool _hideVisual = false;

  float Horizontal() const;
  float Vertical() const;
  eng::Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  float HandleRange() const { return _handleRange; }
  void SetHandleRange(float value);
  float DeadZone() const { return _deadZone; }
  void SetDeadZone(float value);
  EAxisOptions AxisOption() const { return _axisOption; }
  void SetAxisOption(EAxisOptions value) { _axisOption = value; }
  bool SnapX() const { return _snapX; }
  void SetSnapX(bool value) { _snapX = value; }
  bool SnapY() const { return _snapY; }
  void SetSnapY(bool value) { _snapY = value; }

  void Start() override;
  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnDrag(eng::PointerEventData& eventData) final;
  void OnPointerUp(eng::PointerEventData& eventData) override;

 protected:
  virtual void HandleInput(float magnitude, eng::Vector2 normalised, eng::Vector2 radius,
                           const eng::Camera* cam);
  // A screen point as an anchored position of the background inside this rectangle.
  eng::Vector2 ScreenPointToAnchoredPosition(eng::Vector2 screenPosition) const;
  // Set up in a canvas; false when Start found none.
  bool IsLive() const { return _started && _canvas; }

  eng::Vector2 _input;
  eng::Ref<eng::RectTransform> _baseRect;
  eng::Ref<eng::Canvas> _canvas;
  eng::Ref<eng::Camera> _cam;  // overlay canvases draw without one

 private:
  float SnapFloat(float value, EAxisOptions snapAxis) const;
  bool _started = false;
};

// A joystick whose background appears where the pointer goes down and hides on release.
class FloatingJoystick : public Joystick {
  ENG_COMPONENT(FloatingJoystick, "Framework.FloatingJoystick")
 public:
  void Start() override;
  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnPointerUp(eng::PointerEventData& eventData) override;
};

}  // namespace Framework
