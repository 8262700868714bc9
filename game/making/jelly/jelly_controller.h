#pragma once
#include <vector>

#include "game/core/mono_singleton.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/order/catalogue.h"
#include "game/making/jelly/jelly_cup.h"
#include "game/making/jelly/step_base.h"

// The jelly game's scene controller and step machine: steps run one after another in list order;
// after the last the "completed_jelly" gate leads to the completed screen, whose button hands the
// cup to the session and loads the live show.
class JellyController : public MonoSingleton<JellyController> {
  ENG_COMPONENT(JellyController, "JellyController")
 public:
  static constexpr const char* kIsTutorialKey = "IsTutorial";
  static constexpr const char* kCompletedPlacement = "completed_jelly";
  static constexpr float kPresentDuration = 1.0f;

  eng::Ref<Jelly::JellyAsset> _asset;
  eng::Ref<::JellyCup> _jellyCup;
  std::vector<eng::Ref<Jelly::StepBase>> _stepList;
  // Shown, with its way home, when the game cannot run (no catalogue).
  eng::Ref<eng::GameObject> _noGamePanel;
  IUIManager* UiManager = nullptr;
  int _currentStep = 0;
  eng::Ref<GameSession> _gameSession;

  Jelly::JellyAsset* Asset() const { return _asset.get(); }
  ::JellyCup* JellyCup() const { return _jellyCup.get(); }
  int CurrentStep() const { return _currentStep; }
  int IndexDataStep();
  // The shared first-play flag of the making games: true while "IsTutorial" is 0.
  static bool IsTutorial();
  static void SetIsTutorial(bool value);

  void Start() override;
  int GetStepIndex(const Jelly::StepBase* step) const;
  void StartGame();
  // Starts the next step; after the last one asks the "completed_jelly" gate and returns false.
  bool NextStep();
  void CompleteGame();
  void OnNextSceneTriggerHandler();

 private:
  Jelly::StepBase* StepAt(int index) const;
};
