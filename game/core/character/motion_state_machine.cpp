/*
 * Each change of character state becomes a pause of the running animation followed by the start of
 * another. The states share one SkeletonAnimationHandler, so they drive the same track, and the
 * machine only remembers which state is current. ChangeState exits the old state and enters the
 * new one, which hands its animation, loop flag and callbacks to the handler. BindStates must have
 * given the states their handler before a change can play anything, which is why construction and
 * Awake both run it.
 */
#include "game/core/character/motion_state_machine.h"

#include <utility>

#include "engine/anim/skeleton.h"
#include "engine/core/engine.h"
#include "game/framework/framework_utility.h"

namespace Character {

using T = EAnimationSkeletonType;

// ---- states ----

BaseState& BaseState::Initialize(MotionStateMachine* motion, SkeletonAnimationHandler* handler) {
  Motion = motion;
  Animator = handler;
  return *this;
}

BaseState& BaseState::SetAnimationType(EAnimationSkeletonType type) {
  SingleAnimationType = type;
  return *this;
}

BaseState& BaseState::SetAnimationTypes(const std::vector<EAnimationSkeletonType>& /*types*/) {
  return *this;
}

// Freezes the track but leaves the handler's pending callbacks alone; it is the next Enter that
// replaces them.
void SingleAnimationState::Exit() {
  if (SkeletonAnimationHandler* a = Animator.get()) a->PauseAnimation();
}

void SingleAnimationState::Enter(bool isLoop, std::function<void()> OnStart,
                                 std::function<void()> OnEnd) {
  // Without a handler nothing plays and neither callback runs.
  if (SkeletonAnimationHandler* a = Animator.get())
    a->PlayAnimation(SingleAnimationType, isLoop, std::move(OnStart), std::move(OnEnd));
}

BaseState& RandomAnimationState::SetAnimationTypes(
    const std::vector<EAnimationSkeletonType>& types) {
  _animationSkeletonTypes = types;
  return BaseState::SetAnimationTypes(types);
}

EAnimationSkeletonType RandomAnimationState::Pick() {
  if (!_animationSkeletonTypes.empty())
    return FrameWorkUtility::PickRandom(_animationSkeletonTypes);
  if (!_warnedEmpty) {
    _warnedEmpty = true;
    eng::Log::Warning("character state has no animations to choose from; playing idle");
  }
  return T::idle;
}

// Every call is a fresh draw, so the answer need not be the animation that Enter picked.
EAnimationSkeletonType RandomAnimationState::GetAnimationSkeletonType() { return Pick(); }

void RandomAnimationState::Exit() {
  if (SkeletonAnimationHandler* a = Animator.get()) a->PauseAnimation();
}

void RandomAnimationState::Enter(bool isLoop, std::function<void()> OnStart,
                                 std::function<void()> OnEnd) {
  EAnimationSkeletonType type = Pick();
  if (SkeletonAnimationHandler* a = Animator.get())
    a->PlayAnimation(type, isLoop, std::move(OnStart), std::move(OnEnd));
}

// ---- machine ----

std::vector<EAnimationSkeletonType> MotionStateMachine::DefaultEatFoodAnims() {
  return {T::eat, T::eat2, T::eat3, T::eat4, T::eat5};
}

MotionStateMachine::MotionStateMachine() { BindStates(); }

// Copies the template data only. The states and _currentState hold pointers into the source
// object, so they start from their defaults and the states are bound anew.
MotionStateMachine::MotionStateMachine(const MotionStateMachine& o)
    : eng::Component(o),
      _animator(o._animator),
      _characterMouth(o._characterMouth),
      _eatFoodAnims(o._eatFoodAnims) {
  BindStates();
}

// The references of a copy point into the copy only once the copy is complete, so the states
// are bound again when the component wakes.
void MotionStateMachine::Awake() { BindStates(); }

// May run repeatedly: it overwrites handlers and animations but leaves _currentState as it is. An
// animation type changed on one of the states given a type here lasts only until the next bind.
void MotionStateMachine::BindStates() {
  SkeletonAnimationHandler* h = _animator.get();
  IdleState.Initialize(this, h).SetAnimationType(T::idle);
  HappyState.Initialize(this, h).SetAnimationType(T::happy);
  WaitState.Initialize(this, h).SetAnimationType(T::ready_to_eat);
  DrinkState.Initialize(this, h).SetAnimationType(T::drink);
  SpicyState.Initialize(this, h).SetAnimationType(T::spicy);
  SurpriseState.Initialize(this, h).SetAnimationType(T::suprise);
  SourState.Initialize(this, h).SetAnimationType(T::sour);
  // Gets no type here, so it keeps the default `eat`, or the last type set on it.
  EatDoneState.Initialize(this, h);
  EatDalgonaState.Initialize(this, h).SetAnimationTypes(
      {T::eat, T::eat10, T::eat2, T::eat3, T::eat4, T::eat5, T::eat6, T::eat7, T::eat8, T::eat9});
  // The state takes its own copy of the list: a later edit of _eatFoodAnims shows at once in
  // GetRandomEatFoodAnim but reaches this state only at the next bind.
  EatFoodState.Initialize(this, h).SetAnimationTypes(_eatFoodAnims);
}

void MotionStateMachine::ChangeState(IState& state, bool isLoop) {
  ChangeState(state, isLoop, nullptr, nullptr);
}

void MotionStateMachine::ChangeState(IState& state, bool isLoop,
                                     std::function<void()> onStartCallback,
                                     std::function<void()> onCompleteCallback) {
  // Exit has to come first: both states act on the same handler, and a pause after Enter would
  // freeze the new animation.
  if (_currentState) _currentState->Exit();
  // Set before Enter, so a callback that runs during it already sees the new state in IsEating.
  // Only the address is kept, so the state must outlive its time as the current one.
  _currentState = &state;
  state.Enter(isLoop, std::move(onStartCallback), std::move(onCompleteCallback));
}

EAnimationSkeletonType MotionStateMachine::GetRandomEatFoodAnim() {
  if (!_eatFoodAnims.empty()) return FrameWorkUtility::PickRandom(_eatFoodAnims);
  if (!_warnedEmptyEatFood) {
    _warnedEmptyEatFood = true;
    eng::Log::Warning("character has no eat animations to choose from; using idle");
  }
  return T::idle;
}

// ---- template ----

eng::GameObject* BuildCharacterTemplate(const std::string& name, const std::string& skeleton,
                                        const std::string& skin) {
  // The mouth is where the figure's drawing has it, as its data names it.
  const eng::Vector2 mouthAt =
      eng::SkeletonLibrary::Instance().Get(skeleton).Point("mouth", {0, 2.7f});
  eng::GameObject* go = eng::Engine::Current().CreateTemplate(name);
  auto* sk = go->AddComponent<eng::SkeletonAnimation>();
  sk->skeletonDataName = skeleton;
  sk->initialSkinName = skin;
  auto* handler = go->AddComponent<SkeletonAnimationHandler>();
  // The handler starts idle by itself, without the machine, so GetCurrentState stays null until
  // the first ChangeState.
  handler->PlayOnAwake = true;
  handler->IsLoop = true;
  handler->AnimationPlayOnAwake = T::idle;
  eng::GameObject* mouth = eng::GameObject::Create("Mouth", go->transform());
  mouth->transform()->set_localPosition({mouthAt.x, mouthAt.y, 0});
  auto* motion = go->AddComponent<MotionStateMachine>();
  // The machine's constructor has already bound its states to a null handler; they receive this
  // one at the next bind, in a copy or in Awake.
  motion->_animator = handler;
  motion->_characterMouth = mouth->transform();
  return go;
}

}  // namespace Character
