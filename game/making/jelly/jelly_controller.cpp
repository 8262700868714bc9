/*
 * Runs the jelly-making scene as a straight list of steps. Start prepares the session and screen,
 * initialises the steps and starts step 0; NextStep then moves _currentStep forward one at a time.
 * Past the last step it goes through the ad gate, whose callback is CompleteGame. That strips the
 * making props and shows the completed screen, whose next trigger hands the cup to the session and
 * fades to the live stream scene.
 */
#include "game/making/jelly/jelly_controller.h"

#include "engine/platform/prefs.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/making/jelly/screen_completed.h"
#include "game/making/jelly/screen_in_game.h"
#include "uikit/wiring.h"

using Games::GameConfig;

bool JellyController::IsTutorial() { return eng::PlayerPrefs::GetInt(kIsTutorialKey, 0) == 0; }

void JellyController::SetIsTutorial(bool value) {
  eng::PlayerPrefs::SetInt(kIsTutorialKey, value ? 1 : 0);
}

int JellyController::IndexDataStep() {
  Jelly::StepBase* step = StepAt(_currentStep);
  return step ? step->GetIndexDataStep() : -1;
}

// Gives null for an index outside the list, and a slot in range can hold null too, so callers
// check the result before using it.
Jelly::StepBase* JellyController::StepAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_stepList.size())) return nullptr;
  return _stepList[static_cast<size_t>(index)].get();
}

int JellyController::GetStepIndex(const Jelly::StepBase* step) const {
  for (size_t i = 0; i < _stepList.size(); ++i)
    if (_stepList[i].get() == step) return static_cast<int>(i);
  return -1;
}

void JellyController::Start() {
  GameScenes::CheckWired("JellyController",
                         {{"_jellyCup", _jellyCup}, {"_noGamePanel", _noGamePanel}});
  GameSession* session = ServiceLocator::Global()->Get<GameSession>();
  _gameSession = session;
  session->SetActiveCharacter(false);
  session->SetActiveBackground(true);
  UiManager = ServiceLocator::ForSceneOf(this)->Get<IUIManager>();
  if (!_asset) {
    // The catalogue was refused when it was loaded (logged there): no game, only the way home.
    eng::Log::Error("JellyController: no jelly catalogue; the game cannot start");
    if (_noGamePanel) _noGamePanel->SetActive(true);
    return;
  }
  UiManager->ShowScreen<Jelly::ScreenInGame>();
  // Initialises the whole list before StartGame, so no step's OnStart runs while a later step
  // still lacks its OnInit.
  for (auto& step : _stepList)
    if (step) step->OnInit(this);
  StartGame();
}

void JellyController::StartGame() {
  _currentStep = 0;
  if (Jelly::StepBase* step = StepAt(0)) step->OnStart();
}

bool JellyController::NextStep() {
  // With 5 steps, index 3 advances to 4 and returns true; at 4 the test 4 < 4 fails and the game
  // completes. The cast to int matters for an empty list: the limit becomes -1 instead of wrapping
  // to a huge unsigned value.
  if (_currentStep < static_cast<int>(_stepList.size()) - 1) {
    ++_currentStep;
    if (Jelly::StepBase* step = StepAt(_currentStep)) step->OnStart();
    return true;
  }
  // The callback may run after this controller is gone, so it holds a Ref and checks it instead of
  // capturing this.
  eng::Ref<JellyController> self = this;
  AdServices::Gate().ShowAdUnit(
      [self] {
        if (JellyController* c = self.get()) c->CompleteGame();
      },
      kCompletedPlacement);
  return false;
}

void JellyController::CompleteGame() {
  if (DataUser* user = DataManager::Instance()->GetData<DataUser>()) user->Tracking().AddJelly();
  UiManager->HideScreen<Jelly::ScreenInGame>();
  if (auto* completed = UiManager->ShowScreen<Jelly::ScreenCompleted>()) {
    eng::Ref<JellyController> self = this;
    completed->OnButtonNextTrigger = [self] {
      if (JellyController* c = self.get()) c->OnNextSceneTriggerHandler();
    };
  }
  ::JellyCup* cup = _jellyCup.get();
  if (!cup) return;
  cup->CleanJelly();
  cup->SetLayerRecursively("UI");
  cup->transform()->SetParent(nullptr, true);
  // The plate's parent moves here, not the plate, which CleanJelly is already sliding; the two
  // tweens therefore work on different transforms.
  if (eng::Transform* plate = cup->Plate())
    if (eng::Transform* stand = plate->parent()) eng::DOLocalMoveY(stand, 0, kPresentDuration);
  eng::DOMoveY(cup->transform(), 0, kPresentDuration);
}

void JellyController::OnNextSceneTriggerHandler() {
  ::JellyCup* cup = _jellyCup.get();
  GameSession* session = _gameSession.get();
  // Parenting the cup under the session takes it out of this scene's hierarchy. Without a session
  // the cup is not handed over, but it is still hidden below.
  if (cup && session) {
    session->Jelly = cup;
    cup->transform()->SetParent(session->transform(), true);
  }
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(GameConfig::LiveStreamScene);
  if (cup) cup->gameObject()->SetActive(false);
}
