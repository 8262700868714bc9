#pragma once
#include <functional>

#include "engine/core/signal.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

// A home button with its hand hint; raises onClick on each click of its UI button while enabled.
// The builder sets _button and _handTutorial; OnInit checks them once.
class HomeButton : public eng::Component {
  ENG_COMPONENT(HomeButton, "HomeButton")
 public:
  eng::Ref<eng::GameObject> _handTutorial;
  eng::Ref<eng::Button> _button;
  eng::UIEvent<> onClick;
  eng::Ref<eng::RectTransform> _rect;
  eng::Ref<eng::Transform> _cachedParent;

  // Takes the rectangle and the parent, hides the hand.
  void OnInit();
  HomeButton* SetParent(eng::Transform* parent);
  HomeButton* SetCachedParent();
  HomeButton* ResetToCachedParent();
  HomeButton* SetActiveHandTutorial(bool active);
  bool IsHandShown() const { return _handTutorial && _handTutorial->activeSelf(); }

  // Kills the rectangle's tweens, then slides its anchored x (or y) to `target` over `duration`
  // after `delay`; `onCompleted` runs at the end when set. A zero duration without delay moves
  // it at once.
  void OnChangeAnchorPositionX(float delay, float duration, float target, eng::Ease ease,
                               std::function<void()> onCompleted = {});
  void OnChangeAnchorPositionY(float delay, float duration, float target, eng::Ease ease,
                               std::function<void()> onCompleted = {});

  void OnEnable() override;
  void OnDisable() override { clicked_.Disconnect(); }

 private:
  void Slide(bool xAxis, float delay, float duration, float target, eng::Ease ease,
             std::function<void()> onCompleted);
  void Listen();
  eng::Connection clicked_;
};
