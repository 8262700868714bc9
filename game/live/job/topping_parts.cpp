/*
 * Animates the counter of the topping job with tweens: the customer slides in, wobbles, gives an
 * order and leaves, while the cups show pictures floor by floor. MovingIn picks the customer and
 * ChangeEmotion works from the same _content, so it needs an arrival first. Slides and pops kill
 * the running tweens on their object before moving it again, and completion callbacks hand control
 * back to the caller. ClearAll readies a cup for the next round, and OnAnswerCompleted closes one.
 */
#include "game/live/job/topping_parts.h"

#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/live/job/job_random.h"
#include "uikit/wiring.h"

namespace JobGame {

namespace {
void SetAnchorX(eng::RectTransform* rt, float x) {
  rt->set_anchoredPosition({x, rt->anchoredPosition().y});
}
void SetAnchorY(eng::RectTransform* rt, float y) {
  rt->set_anchoredPosition({rt->anchoredPosition().x, y});
}
eng::Tween DOAnchorX(eng::RectTransform* rt, float x, float seconds) {
  return eng::DOAnchorPos(rt, {x, rt->anchoredPosition().y}, seconds);
}
eng::Tween DOAnchorY(eng::RectTransform* rt, float y, float seconds) {
  return eng::DOAnchorPos(rt, {rt->anchoredPosition().x, y}, seconds);
}
}  // namespace

// ---- BubbleTeaCustomer ----

void BubbleTeaCustomer::Awake() {
  _customerRect = dynamic_cast<eng::RectTransform*>(transform());
  GameScenes::CheckWired(TypeName(),
                         {{"_config", _config}, {"_customerImage", _customerImage}});
}

void BubbleTeaCustomer::ChangeCharacter() {
  _content = _config->GetRandomConfig(_currentCustomerId);
  _currentCustomerId = _content.Id;
  _customerImage->set_sprite(_content.Idle);
}

std::vector<ToppingName> BubbleTeaCustomer::DrawOrder() {
  std::vector<ToppingName> order;
  order.reserve(kOrderSize);
  for (int i = 0; i < kOrderSize; ++i)
    order.push_back(kAllToppings[JobRandom().Range(0, static_cast<int>(kAllToppings.size()))]);
  return order;
}

void BubbleTeaCustomer::MovingIn(std::function<void(const std::vector<ToppingName>&)> onArrived) {
  ChangeCharacter();
  eng::Tweens::Kill(_customerRect.get());
  SetAnchorX(_customerRect.get(), kEnterX);
  Shake();
  // The slide lasts 2 s and the customer may be destroyed in that time; the guarded reference then
  // drops the arrival, and the order with it.
  eng::Ref<BubbleTeaCustomer> self = this;
  DOAnchorX(_customerRect.get(), 0, kMoveSeconds).OnComplete([self, done = std::move(onArrived)] {
    if (!self) return;
    // The wobble loops without end, so it has to be killed here, and the angle is reset because
    // the kill can leave it anywhere between -5 and 5 degrees.
    eng::Tweens::Kill(self->_customerImage->transform());
    self->_customerImage->transform()->set_localEulerAngles(eng::Vector3::zero());
    if (done) done(DrawOrder());
  });
}

void BubbleTeaCustomer::MoveOut(std::function<void()> onLeft) {
  eng::Tweens::Kill(_customerRect.get());
  SetAnchorX(_customerRect.get(), 0);
  Shake();
  DOAnchorX(_customerRect.get(), kLeaveX, kMoveSeconds).OnComplete(std::move(onLeft));
}

void BubbleTeaCustomer::Shake() {
  eng::Transform* t = _customerImage->transform();
  eng::Tweens::Kill(t);
  // Starts at -5 and swings to 5 in 0.2 s, then back, so a full swing takes 0.4 s.
  t->set_localEulerAngles({0, 0, -kShakeAngle});
  eng::DOLocalRotate(t, {0, 0, kShakeAngle}, kShakeSeconds).SetLoops(-1, eng::LoopType::Yoyo);
}

void BubbleTeaCustomer::ChangeEmotion(bool isCorrectAnswer) {
  _customerImage->set_sprite(isCorrectAnswer ? _content.Happy : _content.Angry);
}

void BubbleTeaCustomer::Hide() {
  _delayCall.Kill();
  eng::Tweens::Kill(_customerRect.get());
  SetAnchorX(_customerRect.get(), kEnterX);
}

// ---- CupBase ----

void CupBase::Awake() {
  _rect = dynamic_cast<eng::RectTransform*>(transform());
  bool floors = !_toppingFloors.empty();
  for (const auto& f : _toppingFloors) floors = floors && f;
  GameScenes::CheckWired(TypeName(), {{"_toppingFloors", floors}});
}

void CupBase::SetSpriteInFloor(int floor, const eng::Sprite* picture) {
  if (floor < 0 || floor >= static_cast<int>(_toppingFloors.size())) return;
  eng::Image* image = _toppingFloors[floor].get();
  image->color = eng::Color::white();
  eng::Tweens::Kill(image->transform());
  image->transform()->set_localScale(eng::Vector3::zero());
  eng::DOScale(image->transform(), 1, kFloorPopSeconds);
  image->set_sprite(picture);
}

void CupBase::ClearAll() {
  for (auto& floor : _toppingFloors) {
    floor->set_sprite(nullptr);
    floor->color = eng::Color{0, 0, 0, 0};
  }
}

// The plain cup has no reaction and never runs the callback, so nothing that must go on can depend
// on it here.
void CupBase::OnAnswerCompleted(bool, std::function<void()>) {}

void CupBase::Hide() { transform()->set_localScale(eng::Vector3::zero()); }

// ---- AnswerCup ----

void AnswerCup::Awake() {
  CupBase::Awake();
  GameScenes::CheckWired(TypeName(), {{"_canvasGroup", _canvasGroup}});
}

void AnswerCup::ClearAll() {
  CupBase::ClearAll();
  SetAnchorY(_rect.get(), kRestY);
  _canvasGroup->alpha = 1;
  // Stops a rise or fade left from the last answer, which would go on moving the cup away from the
  // rest pose set above.
  eng::Tweens::Kill(_rect.get());
  eng::Tweens::Kill(_canvasGroup.get());
  _rect->set_localScale(eng::Vector3::zero());
  eng::DOScale(_rect.get(), kPopScale, kPopSeconds).SetEase(eng::Ease::OutBack);
}

void AnswerCup::OnAnswerCompleted(bool isCorrect, std::function<void()> onCompleted) {
  if (!isCorrect) {
    // A wrong cup stays put for 1 s of unscaled time. The wait is tied to this component, not to
    // _rect, so the kills in ClearAll do not cancel it.
    eng::Tweens::DelayedCall(kResultSeconds, std::move(onCompleted), /*unscaled=*/true)
        .SetTarget(this);
    return;
  }
  _canvasGroup->alpha = 1;
  eng::DOFade(_canvasGroup.get(), 0, kResultSeconds);
  SetAnchorY(_rect.get(), kRestY);
  // Rises 102 units, from 748 to 850, in the same second as the fade; only the rise reports the
  // end.
  DOAnchorY(_rect.get(), kRiseY, kResultSeconds).OnComplete(std::move(onCompleted));
}

}  // namespace JobGame
