#pragma once
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/live/job/topping_config.h"

// The topping job's counter: the customer who slides in and orders, and the two cups.
namespace JobGame {

// A customer picture that slides in from the right with a wobble, orders three toppings, shows
// its mood and slides out to the left.
class BubbleTeaCustomer : public eng::Component {
  ENG_COMPONENT(BubbleTeaCustomer, "JobGame.BubbleTeaCustomer")
 public:
  static constexpr float kEnterX = 800, kLeaveX = -800;
  static constexpr float kMoveSeconds = 2;
  static constexpr float kShakeAngle = 5, kShakeSeconds = 0.2f;
  static constexpr int kOrderSize = 3;

  int _currentCustomerId = 0;
  CustomerContent _content;
  eng::Ref<CustomerConfig> _config;
  eng::Ref<eng::Image> _customerImage;
  eng::Ref<eng::RectTransform> _customerRect;
  eng::Tween _delayCall;

  void Awake() override;
  void ChangeCharacter();
  // Slides in over 2 s, then draws the order and hands it over.
  void MovingIn(std::function<void(const std::vector<ToppingName>&)> onArrived);
  void MoveOut(std::function<void()> onLeft);
  void Shake();
  void ChangeEmotion(bool isCorrectAnswer);
  void Hide();

  // Three toppings drawn at random, repeats allowed.
  static std::vector<ToppingName> DrawOrder();
};

// A cup of three floors, floor 0 at the bottom.
class CupBase : public eng::Component {
  ENG_COMPONENT(CupBase, "JobGame.CupBase")
 public:
  static constexpr float kFloorPopSeconds = 0.35f;
  std::vector<eng::Ref<eng::Image>> _toppingFloors;
  eng::Ref<eng::RectTransform> _rect;

  void Awake() override;
  void SetSpriteInFloor(int floor, const eng::Sprite* picture);
  virtual void ClearAll();
  virtual void OnAnswerCompleted(bool isCorrectAnswerCurrentRound,
                                 std::function<void()> onCompleted);
  virtual void Hide();
};

// The cup the taps fill: pops in on ClearAll; a right order floats up and fades, a wrong one
// stays for a second.
class AnswerCup : public CupBase {
  ENG_COMPONENT(AnswerCup, "JobGame.AnswerCup")
 public:
  static constexpr float kRestY = 748, kRiseY = 850;
  static constexpr float kPopScale = 1.1f, kPopSeconds = 0.225f;
  static constexpr float kResultSeconds = 1;
  eng::Ref<eng::CanvasGroup> _canvasGroup;

  void Awake() override;
  void ClearAll() override;
  void OnAnswerCompleted(bool isCorrectAnswerCurrentRound,
                         std::function<void()> onCompleted) override;
};

}  // namespace JobGame
