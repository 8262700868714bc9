/*
 * Runs a making game from scene start to the hand-over of the food. Start readies the in-game
 * screen and the steps, then StartGame and NextStep move _currentStep through _stepList one entry
 * at a time, and past the last entry an ad gate leads to CompleteGame. That method shows the
 * completed screen and arms its button, which ends in OnNextSceneTriggerHandler. Callbacks that
 * may run later hold an eng::Ref to the controller and do nothing once it reads null.
 */
#pragma once
// The controller's operations; included once per game, by the file that instantiates
// ControllerT<G> for it.
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/making/frame/controller.h"
#include "uikit/wiring.h"

namespace Making {

template <typename G>
int ControllerT<G>::IndexDataStep() {
  StepType* step = StepAt(_currentStep);
  // -1 means there is no step at the current position, so it must not be used as an index
  // unchecked.
  return step ? step->GetIndexDataStep() : -1;
}

template <typename G>
typename G::StepBase* ControllerT<G>::StepAt(int index) const {
  // The range test comes before the cast to size_t, where a negative index would turn into a huge
  // one.
  if (index < 0 || index >= static_cast<int>(_stepList.size())) return nullptr;
  return _stepList[static_cast<size_t>(index)].get();
}

template <typename G>
int ControllerT<G>::GetStepIndex(const StepType* step) const {
  for (size_t i = 0; i < _stepList.size(); ++i)
    if (_stepList[i].get() == step) return static_cast<int>(i);
  return -1;
}

template <typename G>
void ControllerT<G>::Start() {
  GameScenes::CheckWired(this->TypeName(), {{G::kCupField, _cup}, {"_noGamePanel", _noGamePanel}});
  GameSession* session = ServiceLocator::Global()->Get<GameSession>();
  _gameSession = session;
  session->SetActiveCharacter(false);
  session->SetActiveBackground(true);
  UiManager = ServiceLocator::ForSceneOf(this)->template Get<IUIManager>();
  if (!_asset) {
    // The catalogue was refused when it was loaded (logged there): no game, only the way home.
    eng::Log::Error("{}: no {} catalogue; the game cannot start", this->TypeName(), G::kName);
    if (_noGamePanel) _noGamePanel->SetActive(true);
    return;
  }
  UiManager->template ShowScreen<typename G::ScreenInGame>();
  // All steps are initialised before the first one starts, so OnStart of one step can count on the
  // OnInit of the others.
  for (auto& step : _stepList)
    if (step) step->OnInit(Self());
  StartGame();
}

template <typename G>
void ControllerT<G>::StartGame() {
  _currentStep = 0;
  if (StepType* step = StepAt(0)) step->OnStart();
}

template <typename G>
bool ControllerT<G>::NextStep() {
  // With three steps, positions 0 and 1 advance and return true, while position 2 stays put and
  // asks the gate. The cast to int matters for an empty list: the bound is then -1, not a wrapped
  // unsigned value.
  if (_currentStep < static_cast<int>(_stepList.size()) - 1) {
    ++_currentStep;
    if (StepType* step = StepAt(_currentStep)) step->OnStart();
    return true;
  }
  eng::Ref<typename G::Controller> self = Self();
  AdServices::Gate().ShowAdUnit(
      [self] {
        if (auto* c = self.get()) c->CompleteGame();
      },
      kCompletedPlacement);
  return false;
}

template <typename G>
void ControllerT<G>::CompleteGame() {
  // Both making games raise the jelly play counter.
  if (DataUser* user = DataManager::Instance()->GetData<DataUser>()) user->Tracking().AddJelly();
  UiManager->template HideScreen<typename G::ScreenInGame>();
  if (auto* completed = UiManager->template ShowScreen<typename G::ScreenCompleted>()) {
    eng::Ref<typename G::Controller> self = Self();
    completed->OnButtonNextTrigger = [self] {
      if (auto* c = self.get()) c->OnNextSceneTriggerHandler();
    };
  }
  CupType* cup = _cup.get();
  if (!cup) return;
  G::Clean(*cup);
  cup->SetLayerRecursively("UI");
  cup->transform()->SetParent(nullptr, true);
  if (eng::Transform* plate = cup->Plate())
    if (eng::Transform* stand = plate->parent()) eng::DOLocalMoveY(stand, 0, kPresentDuration);
  eng::DOMoveY(cup->transform(), 0, kPresentDuration);
}

template <typename G>
void ControllerT<G>::OnNextSceneTriggerHandler() {
  CupType* cup = _cup.get();
  GameSession* session = _gameSession.get();
  // Without a cup or session only the hand-over is skipped; the live scene is still requested.
  if (cup && session) {
    G::HandOver(*session, *cup);
    cup->transform()->SetParent(session->transform(), true);
  }
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::LiveStreamScene);
  if (cup) cup->gameObject()->SetActive(false);
}

}  // namespace Making
