#pragma once
#include <functional>
#include <vector>

#include "engine/tween/animation_curve.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/job/topping_config.h"

// The topping job's in-game screen: the order bubble, the marks, the VIP banner, Close and the
// topping buttons.
namespace JobGame {

// A topping button's press: squash and stretch on every press, then onClick.
class ToppingButton : public eng::Component {
  ENG_COMPONENT(ToppingButton, "JobGame.ToppingButton")
 public:
  static constexpr float kSquash = 1.1f, kStretch = 0.9f;
  static constexpr float kStepSeconds = 0.2f, kBackSeconds = 0.1f;
  eng::UIEvent<> onClick;
  eng::Ref<eng::Button> _button;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClickButton();
  void PlayAnimation();

 private:
  eng::Connection _subscription;
};

// One topping button: what it stands for, and whether a press counts now.
class AnswersItem : public eng::Component {
  ENG_COMPONENT(AnswersItem, "JobGame.AnswersItem")
 public:
  bool _enableToClick = false;
  eng::Ref<ToppingButton> _button;
  eng::Ref<eng::Image> _iconImage;
  ToppingContent _content;
  std::function<void(ToppingName)> _onToppingSelected;

  void Awake() override;
  void SetConfig(const ToppingContent& content);
  void RegisterClickAction(std::function<void(ToppingName)> fn) {
    _onToppingSelected = std::move(fn);
  }
  void EnableToClick(bool enable) { _enableToClick = enable; }

 private:
  eng::Connection _listener;
};

class InGameScreen : public ScreenBase {
  ENG_COMPONENT(InGameScreen, "JobGame.InGameScreen")
 public:
  static constexpr float kQuestionPopSeconds = 0.25f;
  static constexpr float kBannerFromX = 1000, kBannerToX = -1000, kBannerSeconds = 2;
  static constexpr const char* kClosePlacement = "nex_step";

  eng::Ref<eng::GameObject> _correctGo;
  eng::Ref<eng::GameObject> _wrongGo;
  eng::Ref<eng::RectTransform> _questPanel;
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<eng::RectTransform> _vipBanner;
  eng::AnimationCurve _curve;
  std::vector<eng::Ref<AnswersItem>> _answersItems;
  eng::Signal<ToppingName> OnAnswerAction;

  void OnInit(UIManager* manager) override;
  // The buttons show the toppings in a random order, kept for the whole game.
  void SetDataAnswer(const ToppingConfig& config);
  void SetEnableToChooseAnswer(bool enable);
  void ShowQuestion();
  void HideQuestion();
  void OnAnswerCompleted(bool isCorrectAnswer);
  void ShowVipBanner(std::function<void()> onCompleted);
  void OnAnswerButtonClickedHandler(ToppingName name);
  void OnCloseClicked();

 private:
  bool _leaving = false;
};

}  // namespace JobGame
