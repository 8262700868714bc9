#pragma once
#include <functional>
#include <vector>

#include "engine/core/signal.h"
#include "game/cooking/bubbletea/bubble_tea_cup.h"
#include "game/cooking/bubbletea/data_bubble_tea.h"
#include "game/cooking/bubbletea/step_base.h"
#include "game/cooking/common/bubble_tea_asset.h"
#include "game/core/mono_singleton.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"

namespace BubbleTeaGame {

// The bubble tea scene's controller: runs the step list in order (step i offers catalogue i of
// BubbleTeaAsset and keeps its unlocks at index i of the record), applies and records each
// choice, and after the last step shows the completion screen. Its button hands the drink to the
// game session and loads the burger game once the saved tutorial flag is set, else the live show.
class BubbleTeaController : public MonoSingleton<BubbleTeaController> {
  ENG_COMPONENT(BubbleTeaController, "BubbleTeaGame.BubbleTeaController")
 public:
  static inline eng::Signal<> OnGameCompleted;
  static inline eng::Signal<int> OnStepChanged;
  static constexpr int kDrinkMissionId = 1;

  // Scene data.
  eng::Ref<BubbleTeaCup> _teaCup;
  std::vector<eng::Ref<StepBase>> _stepList;

  IUIManager* UIManager() const { return _uiManager.get(); }
  BubbleTeaCup* TeaCup() const { return _teaCup.get(); }
  const std::vector<eng::Ref<StepBase>>& StepList() const { return _stepList; }
  int CurrentStep() const { return _currentStep; }
  void SetCurrentStep(int index);
  int LastItemID() const { return _lastItemID; }
  void SetLastItemID(int id) { _lastItemID = id; }
  DataBubbleTea* Record() const { return _dataBubbleTea.get(); }
  BubbleTeaAsset* Asset() const { return _bubbleTeaAsset.get(); }
  StepBase* Step() const;
  bool IsCompleted() const { return _completed; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartGame();
  // The next step, or the completion after the last one (false then).
  bool NextStep();
  void CompleteCurrentStep(std::function<void()> onCompleted);
  // Records and applies a choice of the current step.
  void CreateItemSelected(int itemID);
  bool IsBeverageStep() const;
  // Records the id in every catalogue named "Beverage".
  void UnlockBeverageItems(int itemID);
  void CompleteGame();
  // The completion screen's button: hand the drink over and load the next scene (once).
  void OnNextSceneTriggerHandler();

 private:
  eng::Ref<IUIManager> _uiManager;
  int _currentStep = 0;
  int _lastItemID = 0;
  eng::Ref<GameSession> _gameSession;
  eng::Ref<DataBubbleTea> _dataBubbleTea;
  eng::Ref<BubbleTeaAsset> _bubbleTeaAsset;
  bool _completed = false;
  bool _handedOver = false;
  eng::Connection _nextTrigger;
};

}  // namespace BubbleTeaGame
