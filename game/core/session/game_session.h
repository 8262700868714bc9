#pragma once
#include <functional>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "game/core/session/draggable.h"

namespace Character {
class MotionStateMachine;
}

// Which making game the stream is about.
enum class EFoodType { None = 0, Jelly = 1, Dalgona = 2 };

// The finished foods that the games hand to the live show. Each game's food component also
// derives from its interface, so the session holds it without knowing the game; the interfaces
// carry what the live show's first-game path asks of each food (its eating contract).
class IPizzaHandler : public IDraggable {
 public:
  // Allows eating: the pizza keeps the character and runs onEatingCompleted after its last piece.
  virtual IPizzaHandler* Register(Character::MotionStateMachine* characterMotion,
                                  std::function<void()> onEatingCompleted) = 0;
  // Cuts the pieces and enables the drag collider.
  virtual void SetUpPizza() = 0;
  // Ends a drag and shows the whole pizza again.
  virtual void Refresh() = 0;
};
class IBubbleTeaCup : public IDraggable {
 public:
  virtual IBubbleTeaCup* SetEnableCollider(bool enable) = 0;
  // Prepares the drain: onResumeDrink and onPauseDrink as the straw reaches and leaves the
  // mouth, onCompleted once the tea is gone.
  virtual IBubbleTeaCup* RegisterDrink(std::function<void()> onResumeDrink,
                                       std::function<void()> onPauseDrink,
                                       std::function<void()> onCompleted) = 0;
  // Refills the tea at once and ends a drag.
  virtual void Refresh() = 0;
};
class IBurger : public IDraggable {
 public:
  virtual IBurger* SetEnableCollider(bool enable) = 0;
  // Allows eating: bite by bite with the character, onEatingCompleted after the last bite.
  virtual IBurger* Register(Character::MotionStateMachine* characterMotion,
                            std::function<void()> onEatingCompleted) = 0;
  // Whole again and back at its container; eating is not allowed again.
  virtual void Refresh() = 0;
};
class IJellyCup {
 public:
  virtual ~IJellyCup() = default;
};
class IDalgonaCup {
 public:
  virtual ~IDalgonaCup() = default;
};

// Carries the running game across scene changes: the main character built from the decor choice,
// the avatar, the food type, the play-a-game flag and the food handed to the live show. Registered
// on the global locator; lives on a kept-alive object.
class GameSession : public eng::Component {
  ENG_COMPONENT(GameSession, "GameSession")
 public:
  // Scene data.
  eng::Ref<eng::GameObject> _characterContainer;
  eng::Ref<eng::GameObject> _background;
  eng::Ref<IBurger> _burgerTutorial;
  eng::Ref<IBurger> _burgerAds;

  // Read and written by the games; references only, the scenes that made the foods own them.
  const eng::Sprite* Avatar = nullptr;
  eng::Ref<IPizzaHandler> Pizza;
  eng::Ref<IBubbleTeaCup> BubbleTeaCup;
  eng::Ref<IBurger> Burger;
  eng::Ref<IJellyCup> Jelly;
  eng::Ref<IDalgonaCup> Dalgona;
  bool IsPlayAGame = false;
  EFoodType FoodType = EFoodType::None;

  void Awake() override;
  // Avatar and character from the saved decor choice; the character starts hidden.
  void Start() override;

  eng::GameObject* MainCharacter() const { return _mainCharacter.get(); }
  // The main character's state machine, or null.
  Character::MotionStateMachine* CharacterMotion() const;
  eng::GameObject* Background() const { return _background.get(); }
  eng::GameObject* CharacterContainer() const { return _characterContainer.get(); }
  IBurger* BurgerTutorial() const { return _burgerTutorial.get(); }
  IBurger* BurgerAds() const { return _burgerAds.get(); }

  // Avatar = the default icon of the selected character option.
  void UpdateAvatar();
  // Replaces the main character with a copy of the selected character option's template, popping
  // it in from scale 0.
  void GenCharacter();
  void SetActiveCharacter(bool active);
  void SetActiveBackground(bool /*active*/) {}
  // Destroys the pizza's object when one is held.
  void ClearSession();
  // Destroys every food a game handed over (not the session's own burgers) and clears the slots,
  // so foods do not pile up under the session from one show to the next.
  void ReleaseFoods();
  void SetCharacter(eng::GameObject* character) { _mainCharacter = character; }

 private:
  eng::Ref<eng::GameObject> _mainCharacter;
};
