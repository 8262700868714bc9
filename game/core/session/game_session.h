#pragma once
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace Character {
class MotionStateMachine;
}

// Which making game the stream is about.
enum class EFoodType { None = 0, Jelly = 1, Dalgona = 2 };

// The finished foods that the games hand to the live show. Each game's food component also
// derives from its interface, so the session holds it without knowing the game.
class IPizzaHandler {
 public:
  virtual ~IPizzaHandler() = default;
};
class IBubbleTeaCup {
 public:
  virtual ~IBubbleTeaCup() = default;
};
class IBurger {
 public:
  virtual ~IBurger() = default;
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
  void SetCharacter(eng::GameObject* character) { _mainCharacter = character; }

 private:
  eng::Ref<eng::GameObject> _mainCharacter;
};
