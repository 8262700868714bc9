#pragma once
#include <functional>

#include "engine/async/routine.h"
#include "engine/ui/rect_transform.h"
#include "game/core/character/animation_skeleton_type.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/mono_singleton.h"
#include "game/core/session/game_session.h"

namespace Restaurant {
class PopupCompleted;
}

// The header over the meal: the profile badge shows once the meal starts.
class PopupHeader : public eng::Component {
  ENG_COMPONENT(PopupHeader, "PopupHeader")
 public:
  eng::Ref<eng::RectTransform> _profile;
  void Start() override;
  void SetActiveProfile(bool active);
};

// The Restaurant scene's singleton: switches from the ordering screen to the meal, plays the
// character's states and ends the meal (1 s, happy, 1 s, the completed popup).
class RestaurantManager : public MonoSingleton<RestaurantManager> {
  ENG_COMPONENT(RestaurantManager, "RestaurantManager")
 public:
  static constexpr float kEndWait = 1;

  eng::Ref<eng::GameObject> ScreenLive;
  eng::Ref<eng::GameObject> ScreenRestaurant;
  eng::Ref<PopupHeader> _popupHeader;
  eng::Ref<GameSession> gameSession;
  eng::Ref<Character::MotionStateMachine> motionStateMachine;
  eng::Ref<eng::GameObject> _wayHomePanel;  // shown when the dish menu cannot be read

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowScreenLive();
  void SetCharacterIdle();
  void SetCharacterHappy();
  void SetCharacterWaitToEat();
  void SetCharacterEat(std::function<void()> onCompleted);
  void SetEatDone(EAnimationSkeletonType type);
  // The last portion of the last dish was eaten.
  void EndMeal();

 private:
  eng::Routine EndSequence();
};
