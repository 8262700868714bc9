/*
 * Runs the bubble tea game as a sequence of steps, from the first step to handing the finished
 * drink to the next scene. Start gathers the services and data, initialises the steps and begins
 * step 0; NextStep then advances until the list is used up and CompleteGame runs. Item choices are
 * recorded as unlocked and passed to the current step. The next button on the completion screen
 * leads to OnNextSceneTriggerHandler, which moves the drink to the session and changes scene. The
 * current step number also serves as the catalogue index, so the step list and the catalogue list
 * must have the same order.
 */
#include "game/cooking/bubbletea/bubble_tea_controller.h"

#include "engine/tween/tween.h"
#include "game/cooking/bubbletea/bubble_tea_catalogues.h"
#include "game/cooking/bubbletea/screen_complete.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/cooking/bubbletea/step_base.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/home/common/tutorial_controller.h"
#include "game/home/mission/daily_mission_manager.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

using Games::GameConfig;

void BubbleTeaController::Awake() {
  // This override replaces the base version, so the base set-up runs only through this call.
  MonoSingleton<BubbleTeaController>::Awake();
  GameScenes::CheckWired(TypeName(), {{"_teaCup", _teaCup}});
  if (_stepList.empty()) eng::Log::Error("BubbleTeaGame.BubbleTeaController: no steps");
}

void BubbleTeaController::Start() {
  GameSession* session = nullptr;
  ServiceLocator::Global()->TryGet(session);
  _gameSession = session;
  if (session) session->SetActiveCharacter(false);

  _uiManager = ServiceLocator::ForSceneOf(this)->Get<IUIManager>();
  _uiManager->ShowScreen<ScreenInGame>();
  if (auto* complete = _uiManager->GetScreen<ScreenComplete>())
    _nextTrigger =
        complete->OnButtonNextTrigger.Connect(this, [this] { OnNextSceneTriggerHandler(); });

  _dataBubbleTea = DataManager::Instance()->GetData<DataBubbleTea>();
  _bubbleTeaAsset = DataManager::Instance()->GetAsset<BubbleTeaAsset>();

  // Each step is initialised before the game starts, so the first OnStart can rely on the others
  // being ready. The data and asset above are fetched earlier for the same reason.
  for (auto& step : _stepList)
    if (StepBase* s = step.get()) s->OnInit(this);
  StartGame();
}

void BubbleTeaController::OnDestroy() {
  _nextTrigger.Disconnect();
  eng::Tweens::KillAll();
}

// Gives null for an index outside the list and for a step that no longer exists, so callers test
// the result.
StepBase* BubbleTeaController::Step() const {
  if (_currentStep < 0 || _currentStep >= static_cast<int>(_stepList.size())) return nullptr;
  return _stepList[static_cast<size_t>(_currentStep)].get();
}

void BubbleTeaController::SetCurrentStep(int index) {
  _currentStep = index;
  // Emitted after the index is stored but before the new step's OnStart, so listeners already see
  // the new step number.
  OnStepChanged.Emit(index);
}

void BubbleTeaController::StartGame() {
  SetCurrentStep(0);
  if (StepBase* step = Step()) step->OnStart();
}

bool BubbleTeaController::NextStep() {
  // With 5 steps, index 4 is the last, and a call there completes the game and returns false. The
  // cast to int matters for an empty list: size minus one becomes -1 instead of a huge unsigned
  // number, so the game completes at once.
  if (_currentStep >= static_cast<int>(_stepList.size()) - 1) {
    CompleteGame();
    return false;
  }
  SetCurrentStep(_currentStep + 1);
  if (StepBase* step = Step()) step->OnStart();
  return true;
}

// Without a current step the callback is dropped and does not run.
void BubbleTeaController::CompleteCurrentStep(std::function<void()> onCompleted) {
  if (StepBase* step = Step()) step->OnComplete(std::move(onCompleted));
}

bool BubbleTeaController::IsBeverageStep() const {
  const BubbleTeaAsset* asset = _bubbleTeaAsset.get();
  const auto* items = asset ? asset->GetItemAsset(_currentStep) : nullptr;
  return items && items->Name == CatalogueNames::Beverage;
}

// Unlocks the item in each Beverage catalogue, not just the current one. If catalogues 1 and 3 are
// both Beverage, choosing item 2 in either step records item 2 under 1 and 3.
void BubbleTeaController::UnlockBeverageItems(int itemID) {
  const BubbleTeaAsset* asset = _bubbleTeaAsset.get();
  DataBubbleTea* record = _dataBubbleTea.get();
  if (!asset || !record) return;
  for (const auto& items : asset->ItemAssets)
    if (items && items->Name == CatalogueNames::Beverage)
      record->UnlockItem(asset->GetIndex(items.get()), itemID);
}

void BubbleTeaController::CreateItemSelected(int itemID) {
  _lastItemID = itemID;
  if (IsBeverageStep())
    UnlockBeverageItems(itemID);
  else if (DataBubbleTea* record = _dataBubbleTea.get())
    record->UnlockItem(_currentStep, itemID);
  // Called after the unlock is recorded, so the step can already read the updated record.
  if (StepBase* step = Step()) step->OnUpdateStep(itemID);
}

void BubbleTeaController::CompleteGame() {
  // NextStep can be called again on the last step; this keeps the mission progress, the screen
  // change and the event to one time.
  if (_completed) return;
  _completed = true;
  eng::Log::Error("Game completed");
  DailyMission::DailyMissionManager* missions = nullptr;
  if (ServiceLocator::Global()->TryGet(missions) && missions)
    missions->ProgressMission(kDrinkMissionId);
  if (_uiManager) {
    _uiManager->HideScreen<ScreenInGame>();
    _uiManager->ShowScreen<ScreenComplete>();
  }
  // Comes last, so listeners run with the completion screen already requested.
  OnGameCompleted.Emit();
}

void BubbleTeaController::OnNextSceneTriggerHandler() {
  // A second press during the fade would otherwise start another scene change.
  if (_handedOver) return;
  _handedOver = true;
  BubbleTeaCup* drink = _teaCup.get();
  GameSession* session = _gameSession.get();
  if (drink) {
    drink->StopCompletedAnim();
    if (session) {
      // A drink kept from an earlier game that no show took is let go, so drinks do not pile up.
      if (auto* old = dynamic_cast<BubbleTeaCup*>(session->BubbleTeaCup.get()); old && old != drink)
        eng::Object::Destroy(old->gameObject());
      session->BubbleTeaCup = drink;
      // Moves the drink under the session object so it leaves this scene's hierarchy; true keeps
      // its world position.
      drink->transform()->SetParent(session->transform(), true);
    }
  }
  DataUser* user = DataManager::Instance()->GetData<DataUser>();
  // Missing user data counts as an unfinished tutorial and leads to the live stream scene.
  const bool tutorialDone = user && user->HasCompletedTutorial();
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(tutorialDone ? GameConfig::BurgerGameScene
                                                                    : GameConfig::LiveStreamScene);
  // Also applies when there is no session: the drink then stays where it was, but hidden.
  if (drink) drink->gameObject()->SetActive(false);
}

}  // namespace BubbleTeaGame
