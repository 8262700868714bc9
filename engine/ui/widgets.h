#pragma once
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace eng {

// A widget's event. AddListener returns the token RemoveListener takes. Listeners added at run
// time are not copied when the widget is instantiated (the copy starts with none).
template <typename... A>
class UIEvent {
 public:
  UIEvent() = default;
  UIEvent(const UIEvent&) {}
  UIEvent& operator=(const UIEvent&) { return *this; }

  Connection AddListener(std::function<void(A...)> fn) { return signal_.Connect(std::move(fn)); }
  // Dropped by itself once the owner is destroyed.
  Connection AddListener(const Object* owner, std::function<void(A...)> fn) {
    return signal_.Connect(owner, std::move(fn));
  }
  void RemoveListener(Connection token) { token.Disconnect(); }
  void RemoveAllListeners() { signal_.DisconnectAll(); }
  size_t listenerCount() { return signal_.listener_count(); }
  void Invoke(A... args) { signal_.Emit(args...); }

 private:
  Signal<A...> signal_;
};

enum class SelectionTransition { None, ColorTint };

struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the interactive widgets: the interactable switch (and those of the canvas groups
// above), and the press tint of the target graphic.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  SelectionTransition transition = SelectionTransition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // defaults to the Graphic on the same object

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Own switch and every canvas group above allow interaction (cached per subtree: no walk).
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void ApplyTint();
  void ApplyTint(bool live);
  bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(Button, "Button")
 public:
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

class Toggle;

// At most one toggle of the group is on; with allowSwitchOff false, one always stays on.
class ToggleGroup : public Component {
  ENG_COMPONENT(ToggleGroup, "ToggleGroup")
 public:
  bool allowSwitchOff = false;
  bool IsPassive() const override { return true; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyToggleOn(Toggle* t, bool notify);
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(Toggle, "Toggle")
 public:
  UIEvent<bool> onValueChanged;
  Ref<Graphic> graphic;  // the check mark, enabled while on

  bool isOn() const { return is_on_; }
  void set_isOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void UpdateGraphic();
  bool is_on_ = true;
  Ref<ToggleGroup> group_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
  ENG_COMPONENT(Slider, "Slider")
 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;    // its anchor max follows the value
  Ref<RectTransform> handleRect;  // its anchors follow the value
  UIEvent<float> onValueChanged;

  float minValue() const { return min_; }
  void set_minValue(float v);
  float maxValue() const { return max_; }
  void set_maxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void set_wholeNumbers(bool w);
  float value() const { return value_; }
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void set_normalizedValue(float t);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screenPos);
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

// Drags its content inside a viewport, kept within the content's bounds. Normalized positions
// run 0..1 over the scrollable range (0 = left / bottom, 1 = right / top).
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  ENG_COMPONENT(ScrollRect, "ScrollRect")
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rectangle when unset
  bool horizontal = true;
  bool vertical = true;
  bool dragEnabled = true;  // off: drags and the wheel pass without moving the content
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of speed kept per second
  float scrollSensitivity = 80;     // viewport units the content moves per wheel notch
  Vector2 velocity;

  RectTransform* viewRect() const;
  Vector2 normalizedPosition() const;
  void set_normalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void set_horizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void set_verticalNormalizedPosition(float v);
  void StopMovement() { velocity = {}; }
  bool isDragging() const { return dragging_; }

  void LateUpdate() override;
  void OnDisable() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  // The wheel brings up what lies its way: turned towards the user, the later rows.
  void OnScroll(PointerEventData& e) override;

 private:
  struct Bounds {
    Vector2 viewMin, viewSize, contentMin, contentSize;  // in viewport space
  };
  bool GetBounds(Bounds& b) const;
  // Moves the content by a viewport-space offset, kept within bounds; returns the move made.
  Vector2 MoveContent(Vector2 viewDelta);
  Vector2 PointerInView(Vector2 screenPos) const;
  bool dragging_ = false;
  Vector2 last_pointer_;
};

// A one-line text entry. Focus comes with a click on the field; typed text arrives through
// ReceiveText and the edit ends with SubmitEdit (or a press elsewhere).
class InputField : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(InputField, "InputField")
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;    // in code points; 0 = no limit
  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void set_text(std::string t);
  void SetTextWithoutNotify(std::string t);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();  // ends the edit if focused

  // Appends UTF-8 text while focused, up to the character limit; false when not focused.
  bool ReceiveText(std::string_view utf8);
  // Removes the last character (code point) while focused.
  void DeleteLastCharacter();
  // Ends the edit: onEndEdit with the text, focus lost.
  void SubmitEdit();

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Set(std::string t, bool notify);
  void UpdateLabel();
  std::string text_;
  bool focused_ = false;
};

}  // namespace eng
