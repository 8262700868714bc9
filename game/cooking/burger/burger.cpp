/*
 * Moves a burger with the pointer, eats it bite by bite near a mouth and animates it once the game
 * is completed. Each drag move measures the distance to the target; when it is short enough and
 * _canEat is set, EatingBurger turns on the next mask and starts a timed task that sets _canEat
 * again. When that task ends, the mask index tells whether this was the last bite, and then the
 * callback given to Register runs. Register must come before the first bite, because _canEat
 * starts out false.
 */
#include "game/cooking/burger/burger.h"

#include "engine/tween/tween_shortcuts.h"
#include "game/cooking/burger/burger_controller.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/character/bite.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/config/game_config.h"
#include "game/framework/extensions.h"
#include "game/framework/helper.h"

namespace BurgerGame {

namespace {
constexpr float kShowScale = 0.8f;
constexpr float kShowTilt = -15;
constexpr float kBob = 0.5f;
}  // namespace

// Only a burger in play hears the game end: the session's kept burgers are inactive.
void Burger::OnEnable() {
  _completedConnection = BurgerController::OnGameCompleted.Connect(
      this, [this] { BurgerControllerOnGameCompleted(); });
}

void Burger::OnDisable() { _completedConnection.Disconnect(); }

IBurger* Burger::Register(Character::MotionStateMachine* characterMotion,
                          std::function<void()> onEatBurgerComplete) {
  _characterMotion = characterMotion;
  _onEatingCompleted = std::move(onEatBurgerComplete);
  _canEat = true;
  return this;
}

IBurger* Burger::SetEnableCollider(bool enable) {
  if (eng::Collider2D* c = _collider.get()) c->set_enabled(enable);
  return this;
}

// Rewinds the bites and puts the burger back in place. _canEat is left alone: only Register and
// the end of a bite set it.
void Burger::Refresh() {
  _currentMaskIndex = 0;
  for (int i = 0; i < MaskCount(); ++i) SetMask(i, false);
  OnMouseUpHandle();
}

eng::Vector3 Burger::PointerWorld() {
  eng::Vector2 p = Helper::GetWorldMousePosition2D();
  return {p.x, p.y, 0};
}

// Keeps the grab point under the pointer. With the burger at x 2 and the pointer at 1.5 the offset
// is 0.5, so a pointer at 3 puts the burger at 3.5. PointerWorld has z 0, so the offset also
// carries the burger's own z.
void Burger::OnMouseDownHandle() { _offsetDrag = transform()->position() - PointerWorld(); }

void Burger::OnMouseDragHandle(eng::Vector3 targetPosition) {
  transform()->set_position(PointerWorld() + _offsetDrag);
  if (eng::Vector3::Distance(transform()->position(), targetPosition) <
          Games::GameConfig::MinDistanceBurgerToMouth &&
      _canEat)
    EatingBurger();
}

void Burger::OnMouseUpHandle() {
  transform()->set_localPosition({0, 0, 0});
  Framework::AudioHelper::StopSound(ESound::eating);
}

void Burger::SetMask(int index, bool isActive) {
  if (index < 0 || index >= MaskCount()) return;
  if (eng::GameObject* m = _maskList[index].get()) m->SetActive(isActive);
}

// With three masks the bites use indices 0, 1 and 2; the index is then 3, equal to MaskCount, and
// the burger counts as eaten. An empty mask list returns here, so the completion callback does not
// run.
void Burger::EatingBurger() {
  if (!_canEat || _currentMaskIndex >= MaskCount()) return;
  // Closed before the task starts, so drag moves during the bite cannot start another.
  _canEat = false;
  SetMask(_currentMaskIndex, true);
  ++_currentMaskIndex;
  eng::Task bite = eng::RunTask(this, OnEatingBurgerTrigger());
  bite.OnCompleted([self = eng::Ref<Burger>(this)] {
    if (self && self->_currentMaskIndex == self->MaskCount()) self->OnEatingBurgerCompleted();
  });
}

eng::Task Burger::OnEatingBurgerTrigger() {
  Character::Bite::Take(_characterMotion, ESound::eating, {},
                        &Character::MotionStateMachine::EatFoodState);
  co_await eng::Delay(std::chrono::duration<double>(kBiteTime));
  Character::Bite::LetGo(_characterMotion);
  co_await eng::Delay(std::chrono::duration<double>(kBiteRest));
  _canEat = true;
}

void Burger::OnEatingBurgerCompleted() {
  // The last bite's task has just set this to true again, so it is closed here.
  _canEat = false;
  Framework::AudioHelper::StopSound(ESound::eating);
  Character::Bite::HappyEnding(_characterMotion);
  if (_onEatingCompleted) _onEatingCompleted();
}

void Burger::BurgerControllerOnGameCompleted() {
  SetLayer(gameObject(), eng::Engine::Current().NameToLayer("UI"));
  if (!transform()->parent()) eng::Engine::Current().DontDestroyOnLoad(gameObject());
  ShowComplete().OnComplete([self = eng::Ref<Burger>(this)] {
    if (self) self->StartCompletedAnim();
  });
}

// Waits 0.2 s, then grows for 0.8 s while the tilt takes the first 0.2 s of that, 1 s in all. The
// transform is the sequence's target so that Kill on the transform also reaches the sequence.
eng::Sequence Burger::ShowComplete() {
  eng::Transform* t = transform();
  t->set_localScale({0, 0, 0});
  eng::Tweens::Kill(t);
  eng::Sequence s = eng::Tweens::Sequence();
  s.AppendInterval(0.2f);
  s.Append(eng::DOScale(t, kShowScale, 0.8f).SetEase(eng::Ease::OutBack));
  s.Join(eng::DORotate(t, {0, 0, kShowTilt}, 0.2f));
  s.SetTarget(t);
  s.Play();
  return s;
}

void Burger::StartCompletedAnim() {
  eng::Transform* t = transform();
  eng::Tweens::Kill(t);
  // Bobs without end between the current height and 0.5 above it, until StopCompletedAnim kills
  // the tween.
  eng::DOMoveY(t, t->position().y + kBob, 1).SetDelay(0.2f).SetLoops(-1, eng::LoopType::Yoyo);
}

void Burger::StopCompletedAnim() {
  SetLayer(gameObject(), eng::Engine::Current().NameToLayer("Default"));
  eng::Tweens::Kill(transform());
}

void Burger::SetLayer(eng::GameObject* object, int layer) {
  Framework::GameObjectExtension::SetLayerRecursively(object, layer);
}

}  // namespace BurgerGame
