#pragma once
#include <functional>
#include <vector>

#include "engine/core/signal.h"
#include "game/cooking/burger/burger.h"
#include "game/cooking/burger/steps.h"
#include "game/core/mono_singleton.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"

namespace BurgerGame {

class BurgerAsset;

// The burger scene's step machine: one step at a time from the step list, Next ends it, the last
// one completes the game and the completion screen hands the burger to the session.
class BurgerController : public MonoSingleton<BurgerController> {
  ENG_COMPONENT(BurgerController, "BurgerGame.BurgerController")
 public:
  static inline eng::Signal<> OnGameCompleted;
  static inline eng::Signal<int> OnStepChanged;

  // Scene data.
  eng::Ref<Burger> _burgerHolder;
  std::vector<eng::Ref<StepBase>> _stepList;

  IUIManager* UiManager = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  Burger* BurgerHolder() const { return _burgerHolder.get(); }
  int CurrentStep() const { return _currentStep; }
  void SetCurrentStep(int step);
  int LastItemID() const { return _lastItemID; }
  bool IsCompleted() const { return _completed; }
  // Next was pressed: the current step is ending while its strip slides away.
  bool IsStepEnding() const { return _stepEnding; }
  BurgerAsset* Asset() const;

  void StartGame();
  bool NextStep();
  void CompleteGame();
  void CompleteCurrentStep(std::function<void()> onCompleted);
  void CreateItemSelected(int itemID);
  void OnNextSceneTriggerHandler();

 private:
  StepBase* Step(int index) const;
  int _currentStep = 0;
  int _lastItemID = 0;
  bool _completed = false;
  bool _stepEnding = false;
  bool _handedOver = false;
  eng::Ref<GameSession> _gameSession;
  eng::Connection _nextConnection;
};

}  // namespace BurgerGame
