/*
 * Declares the two screens of the burger game. The in-game one lends its item strip to the steps,
 * which fetch it in their OnInit and look the screen up again through the UI manager whenever they
 * show or hide Next. The completion one pairs its Next button with a routine and reports the press
 * through a signal.
 */
#pragma once
#include <functional>

#include "engine/async/routine.h"
#include "engine/core/signal.h"
#include "engine/ui/widgets.h"
#include "game/cooking/burger/item_panel.h"
#include "game/core/ui/ui_manager.h"

namespace BurgerGame {

// The in-game screen: the item strip and Next.
class ScreenInGame : public ScreenBase {
  ENG_COMPONENT(ScreenInGame, "BurgerGame.ScreenInGame")
 public:
  // Scene data.
  eng::Ref<eng::Button> _btnNextStep;
  eng::Ref<ItemPanel> _itemPanel;

  void Awake() override;
  void OnInit(UIManager* manager) override;
  // A borrowed pointer, null when the scene reference is empty; the steps keep it in a Ref and
  // test it before each use.
  ItemPanel* ItemPanelOf() const { return _itemPanel.get(); }

  void SetActiveButtonNextStep(bool isActive, std::function<void()> onCompleted = {});
  void SetButtonAnimLoop(bool isActive);
  void NextStep();
  void OnButtonNextStepClicked();
};

// The finished burger, a glow and Next, which shows up after DurationToNextGame.
class ScreenComplete : public ScreenBase {
  ENG_COMPONENT(ScreenComplete, "BurgerGame.ScreenComplete")
 public:
  static constexpr float kDurationToNextGame = 3;

  // Scene data.
  eng::Ref<eng::GameObject> _background;
  eng::Ref<eng::RectTransform> _completeImage;
  eng::Ref<eng::RectTransform> _glowEffect;
  eng::Ref<eng::Button> _btnNext;

  eng::Signal<> OnButtonNextTrigger;

  void Awake() override;
  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  void ShowCompleteImage();
  void StartGlowEffect();
  void StopGlowEffect();
  eng::Routine ShowButtonNext();
  void OnBtnNextClicked();
  void NextGame();

 private:
  eng::RoutineHandle _showNext;
  bool _nextPressed = false;
};

}  // namespace BurgerGame
