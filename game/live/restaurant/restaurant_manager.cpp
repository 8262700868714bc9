/*
 * Switches the scene from ordering to the meal and directs the character through it. Start fetches
 * the global session and hides its character and background; ShowScreenLive, called after payment,
 * brings them back and relies on Start having run. From then on the dishes ask for the waiting,
 * idle and eating states, and EndMeal closes with a timed routine.
 */
#include "game/live/restaurant/restaurant_manager.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/core/character/bite.h"
#include "game/core/service_locator.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/restaurant/restaurant_popups.h"
#include "uikit/wiring.h"

void PopupHeader::Start() { SetActiveProfile(false); }

void PopupHeader::SetActiveProfile(bool active) {
  if (_profile) _profile->gameObject()->SetActive(active);
}

void RestaurantManager::Awake() {
  MonoSingleton<RestaurantManager>::Awake();
  GameScenes::CheckWired(TypeName(), {{"ScreenLive", ScreenLive},
                                      {"ScreenRestaurant", ScreenRestaurant},
                                      {"_popupHeader", _popupHeader}});
}

void RestaurantManager::Start() {
  gameSession = ServiceLocator::Global()->Get<GameSession>();
  motionStateMachine = gameSession->CharacterMotion();
  gameSession->SetActiveCharacter(false);
  gameSession->SetActiveBackground(false);
}

// Stops every tween, not just those started here. The belt and the Pay button's pulse loop without
// end and would not finish by themselves.
void RestaurantManager::OnDestroy() { eng::Tweens::KillAll(); }

void RestaurantManager::ShowScreenLive() {
  ScreenRestaurant->SetActive(false);
  ScreenLive->SetActive(true);
  _popupHeader->SetActiveProfile(true);
  // The character is made active before it is given a state.
  gameSession->SetActiveCharacter(true);
  gameSession->SetActiveBackground(true);
  SetCharacterIdle();
}

void RestaurantManager::SetCharacterIdle() {
  // With no motion machine the request is dropped, and the rest of the meal goes on.
  if (auto* m = motionStateMachine.get()) m->ChangeState(m->IdleState, true);
}

void RestaurantManager::SetCharacterHappy() {
  if (auto* m = motionStateMachine.get()) m->ChangeState(m->HappyState, true);
}

void RestaurantManager::SetCharacterWaitToEat() {
  Character::Bite::Await(motionStateMachine.get());
}

// Dish::Eat passes the follow-up here: it starts the reaction through SetEatDone and stops the
// eating sound.
void RestaurantManager::SetCharacterEat(std::function<void()> onCompleted) {
  Character::Bite::Take(motionStateMachine.get(), ESound::eating, std::move(onCompleted),
                        &Character::MotionStateMachine::EatFoodState);
}

void RestaurantManager::SetEatDone(EAnimationSkeletonType type) {
  Character::MotionStateMachine* m = motionStateMachine.get();
  if (!m) return;
  // The type has to be set before the state is entered on the next line, as it belongs to the dish
  // just bitten.
  m->EatDoneState.SetAnimationType(type);
  Character::Bite::HappyEnding(m, {}, &Character::MotionStateMachine::EatDoneState);
}

void RestaurantManager::EndMeal() {
  eng::Log::Info("[RESTAURANT] đã ăn xong hết");
  // The waiting is done in a routine, so the dish that reported the last bite carries on at once.
  eng::StartRoutine(this, EndSequence());
}

eng::Routine RestaurantManager::EndSequence() {
  // Dish::Eat asked for the eating animation just before; this pause gives it a second before the
  // happy state takes over.
  co_await eng::WaitForSeconds(kEndWait);
  SetCharacterHappy();
  co_await eng::WaitForSeconds(kEndWait);
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopup<Restaurant::PopupCompleted>();
}
