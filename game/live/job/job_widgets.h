#pragma once
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

// The widgets both part-time jobs share: the countdown bar, the Ready and Go words, the round
// label and the intro popup.
namespace JobGame {

// The round's time left, as the fill of `_progressValue` (1 full, 0 empty).
class TimeProgressBar : public eng::Component {
  ENG_COMPONENT(TimeProgressBar, "JobGame.TimeProgressBar")
 public:
  static constexpr float kShowSeconds = 0.36f;
  eng::Ref<eng::Image> _progressValue;

  void Awake() override;
  void OnInit();
  eng::Tween OnShow();
  eng::Tween OnHide();
  // Fills the bar and empties it over `duration`, then onComplete; stopping drops the call.
  void StartTimeCountDown(float duration, std::function<void()> onComplete);
  TimeProgressBar* StopTimeCountDown();
  TimeProgressBar* SetProgressValue(float value);
  bool IsCounting() const { return _countdown.IsActive(); }

 private:
  eng::Tween _countdown;
};

// The Ready and Go words before the first round: 1.8 s from StartText to the end.
class TextStart : public eng::Component {
  ENG_COMPONENT(TextStart, "JobGame.TextStart")
 public:
  static constexpr float kWordSeconds = 0.8f;
  static constexpr float kTailSeconds = 0.2f;
  eng::Ref<eng::RectTransform> _ready;
  eng::Ref<eng::RectTransform> _go;

  void Awake() override;
  void OnDestroy() override;
  void OnInit();
  void SetDefault();
  eng::Sequence StartText();
};

// "{round}/7".
class RoundText : public eng::Component {
  ENG_COMPONENT(RoundText, "JobGame.RoundText")
 public:
  eng::Ref<eng::Text> _txtRound;

  void Awake() override;
  void OnInit();
  RoundText* SetRoundText(int round);
  RoundText* OnShow();
  RoundText* OnHide();
};

// The intro popup: its panel drops in, then the Start button pulses; Start raises
// OnStartGameAction once.
class PopupIntroduce : public PopupBase {
  ENG_COMPONENT(PopupIntroduce, "JobGame.PopupIntroduce")
 public:
  static constexpr float kHiddenOffsetY = 1500;
  static constexpr float kPulseScale = 1.1f;
  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::Button> _btnStart;
  eng::Vector2 _initialPanelPosition;
  eng::Signal<> OnStartGameAction;

  // The popup under `parent` with its title, `description` and the Start button; hidden until
  // its manager initialises it.
  static PopupIntroduce* Build(eng::Transform* parent, const std::string& description);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  void StartGame();
  void OnButtonStartClicked();
  void StartButtonAnim();
  void StopButtonAnim();

 private:
  bool _started = false;  // Start takes one press per showing
};

// Click sound and the light haptic of the job's buttons.
void ClickFeedback();

// What the jobs' completion popups show: a title, the coins earned, the rewarded-video button
// and the plain one.
struct EndPopupLook {
  std::string name;  // of the popup's root
  std::string title;
  std::string caption;  // over the coins
  std::string adLabel;
  std::string plainLabel;
};
struct EndPopupParts {
  eng::RectTransform* root = nullptr;  // the popup's component goes here
  eng::RectTransform* panel = nullptr;
  eng::Text* salaryText = nullptr;     // "SalaryText"
  eng::Button* adButton = nullptr;     // "AdButton"
  eng::Button* plainButton = nullptr;  // "SalaryButton"
};
// The whole look of a completion popup under `parent`; everything a player taps stays above the
// bottom of the screen, where the collapsible ad rectangle comes back.
EndPopupParts BuildEndPopup(eng::Transform* parent, const EndPopupLook& look);

// What both jobs' completion popups share: the parts BuildEndPopup made, their wiring check,
// the two buttons' calls, the amount shown and the pop-in. Each job decides what its buttons pay.
class EndPopupBase : public PopupBase {
 public:
  static constexpr float kPopSeconds = 0.35f;

  eng::Ref<eng::Transform> _panel;
  eng::Ref<eng::Button> _adButton;
  eng::Ref<eng::Button> _salaryButton;
  eng::Ref<eng::Text> _salaryText;
  int _salary = 0;

  void OnInit(UIManager* manager) override;
  virtual void OnSalaryClicked() = 0;
  virtual void OnAdClicked() = 0;

 protected:
  void Wire(const EndPopupParts& parts);
  void ShowSalary(int value);
  void PopIn();
  void DisableButtons();
};

// The start both jobs' scenes share: the job's generator seeded, one finger, the character
// hidden, the balance shown; returns the scene's screen and popup service.
IUIManager* BeginJobScene(eng::Component* controller);

}  // namespace JobGame
