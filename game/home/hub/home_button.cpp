/*
 * Passes clicks of the wired UI button on to listeners and slides the button's rectangle along one
 * axis. OnInit takes the rectangle, connects the click and remembers the parent, to which
 * ResetToCachedParent later returns a button that SetParent moved elsewhere.
 */
#include "game/home/hub/home_button.h"

#include "engine/tween/tween.h"
#include "uikit/wiring.h"

void HomeButton::OnInit() {
  GameScenes::CheckWired(std::string(TypeName()) + " " + gameObject()->name(),
                         {{"_button", _button}, {"_handTutorial", _handTutorial}});
  _rect = GetComponent<eng::RectTransform>();
  if (isActiveAndEnabled()) Listen();
  SetCachedParent();
  SetActiveHandTutorial(false);
}

HomeButton* HomeButton::SetParent(eng::Transform* parent) {
  transform()->SetParent(parent);
  return this;
}

HomeButton* HomeButton::SetCachedParent() {
  _cachedParent = transform()->parent();
  return this;
}

HomeButton* HomeButton::ResetToCachedParent() {
  // Before a parent has been cached this leaves the button where it is.
  if (_cachedParent) transform()->SetParent(_cachedParent.get());
  return this;
}

HomeButton* HomeButton::SetActiveHandTutorial(bool active) {
  _handTutorial->SetActive(active);
  return this;
}

void HomeButton::OnChangeAnchorPositionX(float delay, float duration, float target, eng::Ease ease,
                                         std::function<void()> onCompleted) {
  Slide(true, delay, duration, target, ease, std::move(onCompleted));
}

void HomeButton::OnChangeAnchorPositionY(float delay, float duration, float target, eng::Ease ease,
                                         std::function<void()> onCompleted) {
  Slide(false, delay, duration, target, ease, std::move(onCompleted));
}

void HomeButton::Slide(bool xAxis, float delay, float duration, float target, eng::Ease ease,
                       std::function<void()> onCompleted) {
  // Falls back to a lookup so that a slide also works before OnInit has set _rect.
  eng::RectTransform* rt = _rect ? _rect.get() : GetComponent<eng::RectTransform>();
  if (!rt) return;
  // One rectangle carries the tweens of both axes, so starting an x slide also ends a running y
  // slide.
  eng::Tweens::Kill(rt);
  eng::Ref<eng::RectTransform> ref(rt);
  auto get = [ref, xAxis] {
    const eng::Vector2 p = ref->anchoredPosition();
    return xAxis ? p.x : p.y;
  };
  auto set = [ref, xAxis](float v) {
    // The current position is read anew at each step, so the other axis keeps its value.
    eng::Vector2 p = ref->anchoredPosition();
    (xAxis ? p.x : p.y) = v;
    ref->set_anchoredPosition(p);
  };
  if (delay <= 0 && duration <= 0) {
    set(target);
    if (onCompleted) onCompleted();
    return;
  }
  eng::Tweens::To(get, set, target, duration)
      .SetTarget(rt)
      .SetDelay(delay)
      .SetEase(ease)
      .OnComplete([onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
      });
}

void HomeButton::OnEnable() { Listen(); }

// Also from OnInit: the builder may set the button after the component was enabled.
void HomeButton::Listen() {
  // Dropping the old connection first keeps one click from raising onClick twice when both
  // OnEnable and OnInit listen.
  clicked_.Disconnect();
  if (_button) clicked_ = _button->onClick.AddListener(this, [this] { onClick.Invoke(); });
}
