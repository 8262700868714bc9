#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace eng {

class Graphic;
class InputField;

// One pointer's state as handlers see it. Positions are screen pixels, origin bottom left.
struct PointerEventData {
  Vector2 position;
  Vector2 delta;                          // since the last frame
  Vector2 scrollDelta;                    // the wheel's turn this frame, in notches
  Vector2 pressPosition;                  // where the current press began
  Ref<GameObject> pointerCurrentRaycast;  // topmost UI object under the pointer
  Ref<GameObject> pointerPressRaycast;    // topmost UI object when the press began
  Ref<GameObject> pointerPress;           // object that took the press (down or click handler)
  Ref<GameObject> pointerDrag;            // object that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
};

// Pointer handlers a component can implement. Events go to the nearest object, from the hit
// upwards, that has an active component implementing the handler.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Press and release over the same handler object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// The mouse wheel turned over the object.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;  // of the canvas it draws in
  uint64_t depth = 0;    // draw sequence; higher is on top
};

// Turns the pointer into UI events. Acts in the Input phase right after the Input module (it
// makes sure Input exists before itself, so it comes later in module order).
class EventSystem : public Module {
 public:
  EventSystem();
  static EventSystem& Get() { return Engine::Current().GetModule<EventSystem>(); }

  // Distance in pixels the pointer must move while pressed before a drag begins.
  float pixelDragThreshold = 10;

  // Every raycast target under a screen point (bottom-left pixels), topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPos) const;
  // Some UI raycast target is under the pointer.
  bool IsPointerOverGameObject() const;
  // Some hit under the pointer is on the layer named "UI".
  bool IsPointerOverUILayer() const;

  const PointerEventData& pointer() const { return data_; }
  GameObject* hovered() const { return hovered_.get(); }
  InputField* focusedField() const;
  void SetFocusedField(InputField* f);

  void OnPhase(Phase p) override;

 private:
  void ProcessTyping(Input& in);
  void ProcessHover(GameObject* top);
  void ProcessPress(GameObject* top);
  void ProcessDrag();
  void ProcessRelease(GameObject* top);
  void ProcessScroll(GameObject* top);

  PointerEventData data_;
  Ref<GameObject> click_target_;
  Ref<GameObject> hovered_;
  std::vector<Ref<GameObject>> hover_chain_, chain_;
  std::vector<RaycastResult> hits_;  // this frame's hit test, in kept storage
  Ref<InputField> focused_;
};

}  // namespace eng
