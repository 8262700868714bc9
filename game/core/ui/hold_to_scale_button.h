/*
 * Declares a button effect driven by four pointer events. Awake records the resting scale and the
 * button, and the handlers then rely on both, so the object needs an eng::Button beside it.
 */
#pragma once
#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"

namespace Framework {

// Grows its object while an interactable button on it is held under the pointer.
class HoldToScaleButton : public eng::Component,
                          public eng::IPointerDownHandler,
                          public eng::IPointerUpHandler,
                          public eng::IPointerEnterHandler,
                          public eng::IPointerExitHandler {
  ENG_COMPONENT(HoldToScaleButton, "Framework.HoldToScaleButton")
 public:
  // An absolute scale, not a factor: an object resting at 2 would shrink to 1.2 when pressed.
  eng::Vector3 _scaleValue{1.2f, 1.2f, 1.2f};
  // Overwritten in Awake by the object's own scale.
  eng::Vector3 _baseScale = eng::Vector3::one();
  bool _onHold = false;
  eng::Ref<eng::Button> _button;

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnPointerEnter(eng::PointerEventData& e) override;
  void OnPointerExit(eng::PointerEventData& e) override;
};

}  // namespace Framework
