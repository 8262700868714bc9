#pragma once
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"

namespace Framework {

// A short press clicks; holding past `_holdDuration` gives one hold-click and no click.
class HoldClickableButton : public eng::Component,
                            public eng::IPointerDownHandler,
                            public eng::IPointerUpHandler {
  ENG_COMPONENT(HoldClickableButton, "Framework.HoldClickableButton")
 public:
  float _holdDuration = 0;  // scene data
  eng::UIEvent<> OnClicked;
  eng::UIEvent<> OnHoldClicked;

  void Click() { OnClicked.Invoke(); }
  void HoldClick();
  void ToggleHoldingButton(bool isPointerDown);
  // Nothing unless holding; a pointer release clicks, otherwise one frame of the hold passes.
  void ManageButtonInteraction(bool isPointerUp = false);

  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnPointerUp(eng::PointerEventData& eventData) override;
  void Update() override { ManageButtonInteraction(); }

 private:
  bool _isHoldingButton = false;
  float _elapsedTime = 0;
};

// Clicks the button on the same object again and again while it is held.
class HoldToTriggerButton : public eng::Component,
                            public eng::IPointerDownHandler,
                            public eng::IPointerUpHandler {
  ENG_COMPONENT(HoldToTriggerButton, "Framework.HoldToTriggerButton")
 public:
  float _holdDuration = 0.15f;

  void Awake() override;
  void Update() override;
  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnPointerUp(eng::PointerEventData& eventData) override;

 private:
  eng::Ref<eng::Button> _button;
  bool _onHold = false;
  float _holdingTime = 0;
};

}  // namespace Framework
