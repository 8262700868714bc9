/*
 * Declares the steps of the pizza scene and the manager that runs them. The manager calls
 * Initialized on the steps once, then StartStep and EndStep on one step at a time, and moves on
 * when a step invokes the callback given to EndStep. Steps reach the shared pizza, animators and
 * screen through the pointers set by the base Initialized, so overrides call the base version
 * first.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/async/routine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/cooking/pizza/pizza_assets.h"
#include "game/cooking/pizza/pizza_handler.h"
#include "game/cooking/pizza/pizza_ui.h"
#include "game/core/character/skeleton_animation_handler.h"

namespace Pizza {

// Declared ahead because the steps point to the manager, while the manager's own definition comes
// after them.
class PizzaGameManager;

// One pizza step, on an object of its own: shown from StartStep to EndStep.
class PizzaStepBase : public eng::Component {
 public:
  static constexpr std::string_view kTypeName = "Pizza.PizzaStepBase";
  std::string_view TypeName() const override { return kTypeName; }

  PizzaGameManager* GameManager = nullptr;  // the scene's, which outlives its steps
  eng::Ref<ScreenInGame> ScreenInGameRef;

  virtual void Initialized(PizzaGameManager* gameManager);
  virtual void StartStep();
  // An override must pass onDone on to the base version: the manager's index advances only inside
  // that callback.
  virtual void EndStep(std::function<void()> onDone);
  static bool IsPointerOverUIElement();
};

class StepDough : public PizzaStepBase {
  ENG_COMPONENT(StepDough, "Pizza.StepDough")
 public:
  // Handed to the handler's dough animation when the kneading starts.
  const eng::Sprite* _doughCompletedSprite = nullptr;  // scene data
  void StartStep() override;
  void Update() override;
  void PlayAnimationDough();
  // Stays true after the tap, even when the animation is over.
  bool Kneading() const { return _isStepTrigger; }

 private:
  bool _isEnableToCheck = false;
  bool _isStepTrigger = false;
};

// Each pick changes the skin of the pizza animation; picks are not limited, so the last one
// counts.
class StepChooseSauce : public PizzaStepBase {
  ENG_COMPONENT(StepChooseSauce, "Pizza.StepChooseSauce")
 public:
  void Initialized(PizzaGameManager* gameManager) override;
  void StartStep() override;
  void EndStep(std::function<void()> onDone) override;
  void OnSelectedItem(int id);

 private:
  // Not owned; DataManager supplies it, and it is null when the catalogue was not loaded.
  SauceAsset* _sauceAsset = nullptr;
};

// Toppings and ingredients: a pick drops one copy on every point; picks wait for the drops.
template <class Asset, EItemType Kind>
class StepDropBase : public PizzaStepBase {
 public:
  void Initialized(PizzaGameManager* gameManager) override;
  void StartStep() override;
  void EndStep(std::function<void()> onDone) override;
  void OnSelectedItem(int id);
  // False before StartStep and while a pick is still dropping.
  bool CanSelect() const { return _canSelect; }

 protected:
  Asset* _asset = nullptr;
  bool _canSelect = false;
};

class StepTopping : public StepDropBase<ToppingAsset, EItemType::Topping> {
  ENG_COMPONENT(StepTopping, "Pizza.StepTopping")
};
class StepIngredient : public StepDropBase<IngredientAsset, EItemType::Ingredient> {
  ENG_COMPONENT(StepIngredient, "Pizza.StepIngredient")
};

// Works like the drop steps, except that Next is hidden while a sprinkle runs and the hand is
// shown from the first pick to EndStep.
class StepSpice : public PizzaStepBase {
  ENG_COMPONENT(StepSpice, "Pizza.StepSpice")
 public:
  void Initialized(PizzaGameManager* gameManager) override;
  void StartStep() override;
  void EndStep(std::function<void()> onDone) override;
  void OnSelectedItem(int id);
  bool CanSelect() const { return _canSelect; }

 private:
  SpiceAsset* _spiceAsset = nullptr;
  bool _canSelect = false;
};

// Needs no input: StartStep launches the routine, which shows Next when the pizza is back in
// place.
class StepBakePizza : public PizzaStepBase {
  ENG_COMPONENT(StepBakePizza, "Pizza.StepBakePizza")
 public:
  eng::Ref<eng::Transform> _griller;           // scene data
  // The pizza's parent while it bakes.
  eng::Ref<eng::Transform> _grillerContainer;  // scene data
  void Awake() override;
  void StartStep() override;

 private:
  eng::Routine Bake();
};

// Cuts along the handler's two cut lines without input. Positions are read when the routine
// starts, so moving the lines later has no effect on the knife.
class StepSlicePizza : public PizzaStepBase {
  ENG_COMPONENT(StepSlicePizza, "Pizza.StepSlicePizza")
 public:
  eng::Ref<eng::SpriteRenderer> _knife;  // scene data
  void Awake() override;
  void Initialized(PizzaGameManager* gameManager) override;
  void StartStep() override;

 private:
  eng::Routine Slice();
};

// Adds nothing to the base: its object is shown at StartStep and hidden at EndStep.
class StepCompleted : public PizzaStepBase {
  ENG_COMPONENT(StepCompleted, "Pizza.StepCompleted")
};

// The pizza scene's controller: runs the steps once in order, then hands the pizza to the
// session and shows the completion popup.
class PizzaGameManager : public eng::Component {
  ENG_COMPONENT(PizzaGameManager, "Pizza.PizzaGameManager")
 public:
  // Scene data.
  eng::Ref<SkeletonAnimationHandler> _pizzaAnimator;
  // Hidden from Initialized until a spice is picked.
  eng::Ref<SkeletonAnimationHandler> _handAnimator;
  eng::Ref<PizzaHandler> _pizzaHandler;
  // The order in this list is the order of play.
  std::vector<eng::Ref<PizzaStepBase>> _steps;

  // Null until Start; Initialized and the steps rely on it.
  IUIManager* UiManager = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  SkeletonAnimationHandler* PizzaAnimator() const { return _pizzaAnimator.get(); }
  SkeletonAnimationHandler* HandAnimator() const { return _handAnimator.get(); }
  PizzaHandler* Handler() const { return _pizzaHandler.get(); }
  int CurrentIndex() const { return _currentIndex; }
  bool Finished() const { return _finished; }

  void Initialized();
  void StartGame();
  // Ends the current step and starts the next; does nothing once the last step has ended.
  void NextStep();
  void StartLive();
  PizzaGameManager* StopCompletedAnim();
  void SetActivePizzaAnim(bool isActive);
  void SetActiveHandAnim(bool isActive);
  void SetupPizzaEndGame();
  // Returns the sequence already playing, so the caller can attach its completion.
  eng::Sequence ShowComplete();
  void StartCompletedAnim();

 private:
  // Equals the number of steps once the last one has ended, so it must be checked before it
  // indexes _steps.
  int _currentIndex = 0;
  bool _finished = false;
  // Set by the first StartLive, which makes later calls do nothing.
  bool _live = false;
  // Null when no session is registered; each use checks it.
  GameSession* _gameSession = nullptr;
  eng::Connection _nextConnection;
};

}  // namespace Pizza
