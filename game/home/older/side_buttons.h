#pragma once
#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/home/hub/icon_anim.h"
#include "game/home/older/bonus_controller.h"

namespace Home {

enum class Direction { Left = 0, Right = 1 };

// A side button of the older home screen that slides out to its side and back.
class BaseButton : public eng::Component {
  ENG_COMPONENT(BaseButton, "Home.BaseButton")
 public:
  static constexpr float kShowSeconds = 0.36f;
  static constexpr float kHideOffset = 300;

  eng::Ref<eng::RectTransform> Rect;
  eng::Ref<eng::Button> Btn;
  Direction direction = Direction::Right;
  eng::Vector3 InitialPosition{};

  // Takes the rectangle's anchored position as the shown one.
  virtual BaseButton* OnInit();
  // Each click plays the click sound and the light haptic, then runs `onClicked`.
  virtual void AddListener(std::function<void()> onClicked);
  // Slides in (out-back), interactable once there.
  virtual void OnShow();
  // Not interactable at once; slides 300 out to its side (in-back).
  virtual void OnHide(float duration);
  virtual eng::Tween MoveButton(eng::Vector2 position, float duration, eng::Ease ease);
  virtual void SetInteractable(bool interactable);

 protected:
  eng::Connection clicked_;
};

// The bonus button: ready (badge, icon animation) or locked with the countdown text while the
// global bonus controller counts down.
class BonusButton : public BaseButton {
  ENG_COMPONENT(BonusButton, "Home.BonusButton")
 public:
  eng::Ref<eng::GameObject> _notiIcon;
  eng::Ref<eng::GameObject> _locked;
  eng::Ref<eng::Text> _txtCountdown;
  eng::Ref<IconAnim> _iconAnim;  // optional
  eng::Ref<BonusController> _bonusController;
  bool _isCountingDown = false;

  void Start() override;
  void OnDestroy() override;

  using BaseButton::OnShow;
  BonusButton* OnShow(bool isActive);
  void SetInteractable(bool interactable) override;
  BonusButton* SetNotiIcon(bool active);
  BonusButton* SetTextCountdown(const std::string& text);
  void OnTimeUpCallback();
  void OnTimeRemainingChangedCallback(int minutesLeft, int secondsLeft);
  // "{0:00}:{1:00}"; negative parts read as 0.
  static std::string FormatCountdown(int minutes, int seconds);

 private:
  eng::Connection timeUp_, remaining_;
};

// The daily missions button: its badge shows while some mission can be claimed.
class DailyButton : public BaseButton {
  ENG_COMPONENT(DailyButton, "Home.DailyButton")
 public:
  eng::Ref<eng::GameObject> _notiIcon;
  void Update() override;
  void SetNotiIcon(bool active);
};

}  // namespace Home
