#pragma once
#include <vector>

#include "game/core/mono_singleton.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/making/frame/making_game.h"

namespace Making {

// A making game's scene controller and step machine (G describes the game, making_game.h):
// steps run one after another in list order; after the last the "completed_jelly" gate leads to
// the completed screen, whose button hands the food to the session and loads the live show.
template <typename G>
class ControllerT : public MonoSingleton<typename G::Controller> {
 public:
  using StepType = typename G::StepBase;
  using CupType = typename G::Cup;
  using AssetType = typename G::Asset;
  static constexpr float kPresentDuration = 1.0f;

  eng::Ref<AssetType> _asset;
  eng::Ref<CupType> _cup;
  std::vector<eng::Ref<StepType>> _stepList;
  // Shown, with its way home, when the game cannot run (no catalogue).
  eng::Ref<eng::GameObject> _noGamePanel;
  IUIManager* UiManager = nullptr;
  int _currentStep = 0;
  eng::Ref<GameSession> _gameSession;

  AssetType* Asset() const { return _asset.get(); }
  CupType* Food() const { return _cup.get(); }
  int CurrentStep() const { return _currentStep; }
  int IndexDataStep();
  // The shared first-play flag of the making games.
  static bool IsTutorial() { return Making::IsTutorial(); }
  static void SetIsTutorial(bool value) { Making::SetIsTutorial(value); }

  void Start() override;
  int GetStepIndex(const StepType* step) const;
  void StartGame();
  // Starts the next step; after the last one asks the "completed_jelly" gate and returns false.
  bool NextStep();
  void CompleteGame();
  void OnNextSceneTriggerHandler();

 private:
  StepType* StepAt(int index) const;
  typename G::Controller* Self() { return static_cast<typename G::Controller*>(this); }
};

}  // namespace Making
