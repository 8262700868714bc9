/*
 * Takes the burger scene from its first step to the hand-over of the finished burger. Start
 * prepares the screens and steps and enters step 0; a picked item goes through CreateItemSelected
 * to the current step, CompleteCurrentStep lets that step end, and NextStep enters the following
 * one or completes the game. _currentStep is the shared index into the step list, the catalogues
 * and the unlock record, so the three must keep the same order.
 */
#include "game/cooking/burger/burger_controller.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/cooking/burger/burger.h"
#include "game/cooking/burger/burger_asset.h"
#include "game/cooking/burger/data_burger.h"
#include "game/cooking/burger/screens.h"
#include "game/cooking/burger/steps.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/home/mission/daily_mission_manager.h"
#include "game/home/order/in_game_mission.h"
#include "uikit/wiring.h"

namespace BurgerGame {

void BurgerController::Awake() {
  MonoSingleton<BurgerController>::Awake();
  GameScenes::CheckWired(TypeName(), {{"_burgerHolder", _burgerHolder}});
}

// Once every object of the scene is awake and the screens are initialised.
void BurgerController::Start() {
  // The session is optional: without one the scene still runs, and the hand-over skips the
  // session's part.
  GameSession* session = nullptr;
  ServiceLocator::Global()->TryGet(session);
  _gameSession = session;
  if (GameSession* s = session) {
    s->SetActiveCharacter(false);
    s->SetActiveBackground(true);
  }
  UiManager = ServiceLocator::ForSceneOf(this)->Get<IUIManager>();
  UiManager->ShowScreen<ScreenInGame>();
  if (auto* complete = UiManager->GetScreen<ScreenComplete>())
    _nextConnection =
        complete->OnButtonNextTrigger.Connect(this, [this] { OnNextSceneTriggerHandler(); });
  // Each step gets OnInit before StartGame calls OnStart on the first one. Empty slots are
  // skipped.
  for (auto& step : _stepList)
    if (StepBase* s = step.get()) s->OnInit(this);
  StartGame();
}

void BurgerController::OnDestroy() {
  _nextConnection.Disconnect();
  // Cleared only by the instance that holds the slot, so destroying another controller leaves the
  // current one registered.
  if (m_Instance.get() == this) m_Instance = nullptr;
}

BurgerAsset* BurgerController::Asset() const {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetAsset<BurgerAsset>() : nullptr;
}

StepBase* BurgerController::Step(int index) const {
  if (index < 0 || index >= static_cast<int>(_stepList.size())) return nullptr;
  return _stepList[index].get();
}

// The index and the ending flag are set before the signal, so listeners already see the new step.
void BurgerController::SetCurrentStep(int step) {
  _currentStep = step;
  _stepEnding = false;
  OnStepChanged.Emit(step);
}

void BurgerController::StartGame() {
  SetCurrentStep(0);
  if (StepBase* s = Step(0)) s->OnStart();
}

// The unlock is recorded under the current step before the step reacts to the item. The id is also
// kept for the mission check in CompleteCurrentStep.
void BurgerController::CreateItemSelected(int itemID) {
  _lastItemID = itemID;
  if (auto* record = DataManager::Instance()->GetData<DataBurger>())
    record->UnlockItem(_currentStep, itemID);
  if (StepBase* s = Step(_currentStep)) s->OnUpdateStep(itemID);
}

void BurgerController::CompleteCurrentStep(std::function<void()> onCompleted) {
  _stepEnding = true;
  if (StepBase* s = Step(_currentStep)) s->OnComplete(std::move(onCompleted));
  const Games::Common::ItemAsset* items = Asset() ? Asset()->GetItemAsset(_currentStep) : nullptr;
  std::string name = items ? items->Name : std::string();
  InGameMission* mission = nullptr;
  if (ServiceLocator::Global()->TryGet(mission))
    mission->CheckMission(Asset(), _lastItemID, name, EFoodType::Jelly);
  eng::Log::Info("Last item ID: {} - Current step: {} - Item name: {}", _lastItemID, _currentStep,
                 name);
}

// Returns true only when a further step was started. With five steps, index 4 is the last and
// completes the game. The cast to int matters for an empty list: the limit becomes -1 instead of
// wrapping round, and the game completes at once.
bool BurgerController::NextStep() {
  if (_completed) return false;
  if (_currentStep >= static_cast<int>(_stepList.size()) - 1) {
    CompleteGame();
    return false;
  }
  SetCurrentStep(_currentStep + 1);
  if (StepBase* s = Step(_currentStep)) s->OnStart();
  return true;
}

void BurgerController::CompleteGame() {
  // Set first, so a later NextStep returns false and cannot complete the game twice.
  _completed = true;
  eng::Log::Info("Game completed");
  DailyMission::DailyMissionManager* missions = nullptr;
  if (ServiceLocator::Global()->TryGet(missions)) missions->ProgressMission(2);
  UiManager->HideScreen<ScreenInGame>();
  UiManager->ShowScreen<ScreenComplete>();
  OnGameCompleted.Emit();
}

// One hand-over, however often the button is pressed.
void BurgerController::OnNextSceneTriggerHandler() {
  if (_handedOver) return;
  _handedOver = true;
  Burger* burger = _burgerHolder.get();
  // Ends the bobbing before the burger moves under the session, where it keeps its world position.
  if (burger) burger->StopCompletedAnim();
  if (GameSession* s = _gameSession.get()) {
    s->Burger = burger;
    if (burger) burger->transform()->SetParent(s->transform(), true);
  }
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::PizzaScene);
  // Deactivating also disconnects the burger from OnGameCompleted, through its OnDisable.
  if (burger) burger->gameObject()->SetActive(false);
}

}  // namespace BurgerGame
