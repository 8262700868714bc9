#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/character/animation_skeleton_type.h"
#include "game/core/character/skeleton_animation_handler.h"

namespace Character {

class MotionStateMachine;

class IState {
 public:
  virtual ~IState() = default;
  virtual EAnimationSkeletonType GetAnimationSkeletonType() = 0;
  virtual void Update() = 0;
  virtual void Exit() = 0;
  virtual void Enter(bool isLoop, std::function<void()> OnStart, std::function<void()> OnEnd) = 0;
};

// Shared state data; the setters return the state so one can be built in one expression.
class BaseState {
 public:
  virtual ~BaseState() = default;
  MotionStateMachine* Motion = nullptr;
  eng::Ref<SkeletonAnimationHandler> Animator;
  EAnimationSkeletonType SingleAnimationType = EAnimationSkeletonType::eat;

  virtual EAnimationSkeletonType GetAnimationSkeletonType() { return SingleAnimationType; }
  virtual BaseState& Initialize(MotionStateMachine* motion, SkeletonAnimationHandler* handler);
  virtual BaseState& SetAnimationType(EAnimationSkeletonType type);
  // The base keeps a single animation and ignores the list.
  virtual BaseState& SetAnimationTypes(const std::vector<EAnimationSkeletonType>& types);
};

// Plays SingleAnimationType.
class SingleAnimationState : public BaseState, public IState {
 public:
  EAnimationSkeletonType GetAnimationSkeletonType() override { return SingleAnimationType; }
  void Update() override {}
  void Exit() override;
  void Enter(bool isLoop, std::function<void()> OnStart, std::function<void()> OnEnd) override;
};

// Plays one animation of its list, drawn anew at every entry. With an empty list it plays idle
// (warned once) so that a caller waiting for the animation's end still gets it.
class RandomAnimationState : public BaseState, public IState {
 public:
  EAnimationSkeletonType GetAnimationSkeletonType() override;
  BaseState& SetAnimationTypes(const std::vector<EAnimationSkeletonType>& types) override;
  void Update() override {}
  void Exit() override;
  void Enter(bool isLoop, std::function<void()> OnStart, std::function<void()> OnEnd) override;
  const std::vector<EAnimationSkeletonType>& AnimationTypes() const {
    return _animationSkeletonTypes;
  }

 private:
  EAnimationSkeletonType Pick();
  std::vector<EAnimationSkeletonType> _animationSkeletonTypes;
  bool _warnedEmpty = false;
};

// The main character's animation states, with its mouth point.
class MotionStateMachine : public eng::Component {
  ENG_COMPONENT(MotionStateMachine, "Character.MotionStateMachine")
 public:
  // The bites of the pizza, the burger and the restaurant dishes: short one-shot eat animations.
  static std::vector<EAnimationSkeletonType> DefaultEatFoodAnims();

  MotionStateMachine();
  MotionStateMachine(const MotionStateMachine& o);

  // Template data.
  eng::Ref<SkeletonAnimationHandler> _animator;
  eng::Ref<eng::Transform> _characterMouth;
  std::vector<EAnimationSkeletonType> _eatFoodAnims = DefaultEatFoodAnims();  // EatFoodState's

  SingleAnimationState IdleState;
  SingleAnimationState HappyState;
  SingleAnimationState WaitState;
  SingleAnimationState DrinkState;
  SingleAnimationState SpicyState;
  SingleAnimationState SurpriseState;
  SingleAnimationState SourState;
  SingleAnimationState EatDoneState;  // its user sets the type before each use
  RandomAnimationState EatDalgonaState;
  RandomAnimationState EatFoodState;

  void Awake() override;

  // Exits the current state and enters `state`; a newer change drops the older one's callbacks.
  void ChangeState(IState& state, bool isLoop);
  void ChangeState(IState& state, bool isLoop, std::function<void()> onStartCallback,
                   std::function<void()> onCompleteCallback);

  bool IsEating() const { return _currentState == &EatDalgonaState; }
  IState* GetCurrentState() const { return _currentState; }
  // A random member of _eatFoodAnims; idle (warned once) when the list is empty.
  EAnimationSkeletonType GetRandomEatFoodAnim();

  eng::Transform* CharacterMouth() const { return _characterMouth.get(); }
  SkeletonAnimationHandler* Animator() const { return _animator.get(); }

 private:
  void BindStates();
  IState* _currentState = nullptr;
  bool _warnedEmptyEatFood = false;
};

// Builds a character template: a world skeleton with its handler (idle on loop from the start),
// a "Mouth" point and the state machine. `skin` is the initial skin ("folder/name").
eng::GameObject* BuildCharacterTemplate(const std::string& name, const std::string& skeleton,
                                        const std::string& skin);

}  // namespace Character
