/*
 * Turns pointer events, property writes and per-frame updates into widget state, and pushes that
 * state onto the graphics and rectangles that display it. Toggle, slider and text values change
 * through a Set function of their class, which stores the value, refreshes the visuals and invokes
 * the widget's own listeners last, so those see the finished state. Scrolling by drag, wheel,
 * glide or position write funnels into MoveContent, which does the clamping and reports the move
 * it made.
 */
#include "engine/ui/widgets.h"

#include <cmath>

namespace eng {

// ---- Selectable ----

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  return interactable && gameObject() && GroupStateOf(gameObject()).interactable;
}

void Selectable::ApplyTint() { ApplyTint(isActiveAndEnabled()); }

// The cases are tried in order: white for a component that is not live, then disabled over
// pressed, so a widget switched off during a press shows disabledColor.
void Selectable::ApplyTint(bool live) {
  Graphic* g = targetGraphic.get();
  if (transition != SelectionTransition::ColorTint || !g) return;
  g->SetTint(!live               ? Color::white()
             : !IsInteractable() ? colors.disabledColor
             : pressed_          ? colors.pressedColor
                                 : colors.normalColor);
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

// Late updates reach only live components.
void Selectable::LateUpdate() { ApplyTint(true); }

// A press counts if the widget is interactable at that moment; the release below clears the flag
// without asking, so switching it off in between leaves no stuck press.
void Selectable::OnPointerDown(PointerEventData&) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

// ---- Toggle ----

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r == t || !r; });
}

// Walks a copy, because Set can invoke listeners that register or unregister toggles and so change
// toggles_ during the loop. Turning a toggle off does not notify the group again, which ends the
// recursion here.
void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  auto list = toggles_;
  for (auto& r : list)
    if (Toggle* t = r.get(); t && t != on && t->isOn()) t->Set(false, notify);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

// Leaves none on even with allowSwitchOff false, which is tested in Toggle's click handler and not
// in Set.
void ToggleGroup::SetAllTogglesOff() {
  for (Toggle* t : ActiveToggles()) t->Set(false, true);
}

// A disabled toggle just remembers its group; OnEnable registers it later. A toggle that joins
// while on wins, and the others in the group go off.
void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = g;
  if (!g || !isActiveAndEnabled()) return;
  g->Register(this);
  if (is_on_) g->NotifyToggleOn(this, true);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.get()) {
    g->Register(this);
    if (is_on_) g->NotifyToggleOn(this, true);
  }
  UpdateGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
  Selectable::OnDisable();
}

// The flag changes before the group is told, so listeners of the toggles going off already read
// this one as on. With A on and B clicked, A's listeners get false first, then B's get true.
void Toggle::Set(bool on, bool notify) {
  if (is_on_ == on) return;
  is_on_ = on;
  if (ToggleGroup* g = group_.get(); g && on && isActiveAndEnabled())
    g->NotifyToggleOn(this, notify);
  UpdateGraphic();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.get()) g->set_enabled(is_on_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  ToggleGroup* g = group_.get();
  if (is_on_ && g && !g->allowSwitchOff) return;  // the group keeps one on
  set_isOn(!is_on_);
}

// ---- Slider ----

void Slider::set_minValue(float v) {
  // Set clamps the value to the new range and refreshes the visuals even if it stays. With range
  // 0..1 and value 0.2, a minimum of 0.5 moves the value to 0.5 and notifies.
  min_ = v;
  Set(value_, true);
}
void Slider::set_maxValue(float v) {
  max_ = v;
  Set(value_, true);
}
void Slider::set_wholeNumbers(bool w) {
  whole_ = w;
  Set(value_, true);
}

float Slider::normalizedValue() const { return mathf::InverseLerp(min_, max_, value_); }
void Slider::set_normalizedValue(float t) { set_value(mathf::Lerp(min_, max_, t)); }

void Slider::Set(float v, bool notify) {
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reverse =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float t = normalizedValue();
  auto setAxis = [&](Vector2 v, float a) {
    (vertical ? v.y : v.x) = a;
    return v;
  };
  // At t = 0.25 the fill spans anchors 0 to 0.25, or 0.75 to 1 when reversed, and the handle sits
  // at 0.25 or 0.75. setAxis leaves the cross axis as it was.
  if (RectTransform* f = fillRect.get()) {
    f->set_anchorMin(setAxis(f->anchorMin(), reverse ? 1 - t : 0));
    f->set_anchorMax(setAxis(f->anchorMax(), reverse ? 1 : t));
  }
  if (RectTransform* h = handleRect.get()) {
    float a = reverse ? 1 - t : t;
    h->set_anchorMin(setAxis(h->anchorMin(), a));
    h->set_anchorMax(setAxis(h->anchorMax(), a));
  }
}

void Slider::SetFromPointer(Vector2 screenPos) {
  // The value runs along the handle's (or fill's) container, else the slider itself.
  Transform* area = nullptr;
  if (RectTransform* h = handleRect.get())
    area = h->parent();
  else if (RectTransform* f = fillRect.get())
    area = f->parent();
  auto* rt = dynamic_cast<RectTransform*>(area);
  if (!rt) rt = UI::RectOf(gameObject());
  if (!rt) return;
  Rect r = rt->rect();
  Vector2 local = rt->worldToLocal().Apply(screenPos);
  bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reverse =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  // With r.x = -50, width 200 and local.x = 0 the fraction is 0.25, or 0.75 after the reversal
  // below. An empty rectangle gives 0 instead of dividing by zero, and the clamp holds the end
  // value for a pointer past the edge.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                     : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  t = mathf::Clamp01(t);
  set_normalizedValue(reverse ? 1 - t : t);
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

// ---- ScrollRect ----

RectTransform* ScrollRect::viewRect() const {
  RectTransform* v = viewport.get();
  return v ? v : UI::RectOf(gameObject());
}

// Measures the content as the axis-aligned box around its four corners in viewport space, so
// rotation and scale are taken into account. On false, b must not be read.
bool ScrollRect::GetBounds(Bounds& b) const {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view || !c) return false;
  Rect vr = view->rect();
  b.viewMin = {vr.x, vr.y};
  b.viewSize = {vr.width, vr.height};
  Affine2 toView = view->worldToLocal();
  auto corners = c->GetWorldCorners();
  Vector2 lo = toView.Apply(corners[0]), hi = lo;
  for (Vector2 w : corners) {
    Vector2 p = toView.Apply(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  b.contentMin = lo;
  b.contentSize = hi - lo;
  return true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds b;
  if (!GetBounds(b)) return {};
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
    // With the view at 0 sized 100 and content at -50 sized 300, the range is 200 and the position
    // 50 / 200 = 0.25. Content no larger than the view reads as 0.
    float range = contentSize - viewSize;
    return range > 0 ? (viewMin - contentMin) / range : 0.0f;
  };
  return {axis(b.viewMin.x, b.viewSize.x, b.contentMin.x, b.contentSize.x),
          axis(b.viewMin.y, b.viewSize.y, b.contentMin.y, b.contentSize.y)};
}

void ScrollRect::set_normalizedPosition(Vector2 p) {
  Bounds b;
  if (!GetBounds(b)) return;
  Vector2 range = b.contentSize - b.viewSize, d;
  if (range.x > 0) d.x = (b.viewMin.x - mathf::Clamp01(p.x) * range.x) - b.contentMin.x;
  if (range.y > 0) d.y = (b.viewMin.y - mathf::Clamp01(p.y) * range.y) - b.contentMin.y;
  MoveContent(d);
}

void ScrollRect::set_horizontalNormalizedPosition(float v) {
  set_normalizedPosition({v, verticalNormalizedPosition()});
}
void ScrollRect::set_verticalNormalizedPosition(float v) {
  set_normalizedPosition({horizontalNormalizedPosition(), v});
}

Vector2 ScrollRect::MoveContent(Vector2 d) {
  Bounds b;
  RectTransform* c = content.get();
  if (!GetBounds(b) || !c) return {};
  // Keep the viewport covered: contentMin within [viewMin - range, viewMin] on each axis.
  auto clampAxis = [](bool on, float d, float viewMin, float range, float contentMin) {
    if (!on || range <= 0) return 0.0f;
    // With viewMin 0, range 200 and contentMin -150, an offset of -80 aims at -230, is held at
    // -200 and comes out as -50.
    return std::clamp(contentMin + d, viewMin - range, viewMin) - contentMin;
  };
  Vector2 range = b.contentSize - b.viewSize;
  Vector2 m{clampAxis(horizontal, d.x, b.viewMin.x, range.x, b.contentMin.x),
            clampAxis(vertical, d.y, b.viewMin.y, range.y, b.contentMin.y)};
  if (m == Vector2{}) return m;
  Vector2 world = viewRect()->localToWorld().ApplyVector(m);
  Vector2 local = c->parent() ? c->parent()->worldToLocal().ApplyVector(world) : world;
  c->set_anchoredPosition(c->anchoredPosition() + local);
  return m;
}

Vector2 ScrollRect::PointerInView(Vector2 screenPos) const {
  RectTransform* v = viewRect();
  return v ? v->worldToLocal().Apply(screenPos) : screenPos;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!dragEnabled || !isActiveAndEnabled()) return;
  dragging_ = true;
  velocity = {};
  last_pointer_ = e.pressPosition;  // the content follows the finger from where it went down
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  if (!dragEnabled) {
    dragging_ = false;
    return;
  }
  Vector2 moved = MoveContent(PointerInView(e.position) - PointerInView(last_pointer_));
  last_pointer_ = e.position;
  float dt = Time::unscaledDeltaTime();
  // Blends in the speed really achieved, so pushing against a bound brings the velocity down. At
  // dt = 0.02 the new sample weighs 0.2; from 0.1 s per frame on it replaces the old value.
  if (dt > 0) velocity = Vector2::Lerp(velocity, moved / dt, std::min(1.0f, dt * 10));
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!dragEnabled || dragging_) return;
  velocity = {};
  MoveContent(-e.scrollDelta * scrollSensitivity);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
}

void ScrollRect::LateUpdate() {
  if (dragging_) return;
  if (!inertia) {
    velocity = {};
    return;
  }
  float dt = Time::unscaledDeltaTime();
  if (velocity == Vector2{} || dt <= 0) return;
  Vector2 want = velocity * dt;
  Vector2 moved = MoveContent(want);
  // Stop on an axis that hit its bound.
  if (std::fabs(moved.x - want.x) > 1e-3f) velocity.x = 0;
  if (std::fabs(moved.y - want.y) > 1e-3f) velocity.y = 0;
  // Raising the rate to dt makes the decay independent of frame rate: two frames of 0.5 s keep the
  // same share, 0.135, as one of 1 s. The decay alone would creep on, so below 1 unit per second
  // it stops.
  velocity = velocity * std::pow(decelerationRate, dt);
  if (velocity.Magnitude() < 1) velocity = {};
}

// ---- InputField ----

void InputField::set_text(std::string t) { Set(std::move(t), true); }
void InputField::SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }

void InputField::Set(std::string t, bool notify) {
  if (characterLimit > 0) t = std::string(Utf8Prefix(t, characterLimit));
  if (t == text_) return;
  text_ = std::move(t);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.get()) label->text = text_;
  if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable() || !isActiveAndEnabled()) return;
  EventSystem& es = EventSystem::Get();
  // The other field ends first, so its onEndEdit runs and its clearing of the focused field
  // happens before this one is recorded.
  if (InputField* other = es.focusedField(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  es.SetFocusedField(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so ending the edit again from onEndEdit returns at once.
  focused_ = false;
  if (auto* es = Engine::Current().FindModule<EventSystem>(); es && es->focusedField() == this)
    es->SetFocusedField(nullptr);
  onEndEdit.Invoke(text_);
}

bool InputField::ReceiveText(std::string_view utf8) {
  if (!focused_) return false;
  std::string_view add = utf8;
  // Room is counted in code points: limit 5 with 3 present lets 2 more in. Text that does not fit
  // is dropped, yet the call still returns true.
  if (characterLimit > 0)
    add = Utf8Prefix(utf8, std::max(0, characterLimit - Utf8CodePointCount(text_)));
  if (!add.empty()) set_text(text_ + std::string(add));
  return true;
}

void InputField::DeleteLastCharacter() {
  if (!focused_ || text_.empty()) return;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: for "é", C3 A9, it
  // starts at A9, stops at C3 and removes both.
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  set_text(text_.substr(0, end));
}

void InputField::SubmitEdit() { DeactivateInputField(); }

void InputField::OnEnable() { UpdateLabel(); }

void InputField::OnDisable() {
  // Ends a running edit first, so onEndEdit fires for a field disabled while focused.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

}  // namespace eng
