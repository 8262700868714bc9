/*
 * Splits the pizza into a picture and its controller. PizzaPiece only switches, fades and masks
 * its own layers, while PizzaHandler decides when that happens, fills the containers and runs the
 * eating. The same PizzaPiece serves both stages: it is the whole pizza during cooking and the
 * first of the pieces afterwards. The live show reaches the handler through the IPizzaHandler
 * overrides, with Register and SetUpPizza called before the mouse handlers can lead to a bite.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/session/game_session.h"

namespace Pizza {
class PizzaGameManager;
}

// The whole pizza picture: raw and baked dough, sauce, the two cut marks, seen through a mask.
class PizzaPiece : public eng::Component {
  ENG_COMPONENT(PizzaPiece, "PizzaPiece")
 public:
  // Scene data.
  eng::Ref<eng::SpriteRenderer> _doughNormal;
  eng::Ref<eng::SpriteRenderer> _doughCooked;
  // Optional: SetSauce does nothing without it, and Awake does not check it.
  eng::Ref<eng::SpriteRenderer> _sauceDone;
  eng::Ref<eng::SpriteRenderer> _cutLine1;
  eng::Ref<eng::SpriteRenderer> _cutLine2;
  eng::Ref<eng::SpriteMask> _mask;

  void Awake() override;
  void SetActiveDoughNormal(bool active);
  void SetActiveDoughCooked(bool active);
  void SetActiveCutLines(bool active);
  PizzaPiece* SetMask(const eng::Sprite* sprite, eng::Vector3 localPosition);
  void Cooked(float duration);
  void ShowCutLine1(float duration);
  void ShowCutLine2(float duration);
  void SetSauce(const eng::Sprite* sauce);
  // Ignores its argument and changes nothing; it only keeps a call chain going.
  PizzaPiece* SetMakingPizza(int /*index*/) { return this; }

 private:
  static void ShowCutLine(eng::SpriteRenderer* line, float duration, float delay);
};

// The pizza: the dough box, the placement points of toppings, ingredients and spice, the cut
// lines; then, in the live show, four masked pieces eaten one per approach to the mouth.
class PizzaHandler : public eng::Component, public IPizzaHandler {
  ENG_COMPONENT(PizzaHandler, "PizzaHandler")
 public:
  // Seconds between taking a bite and letting go.
  static constexpr float kBiteTime = 1.2f;
  // Seconds after letting go before _canEat is set again.
  static constexpr float kBiteRest = 0.2f;
  static constexpr float kKneadSeconds = 5;

  // The two ends of one cut, handed to callers through GetCutLine.
  struct CutLineData {
    eng::Ref<eng::Transform> StartPoint;
    eng::Ref<eng::Transform> EndPoint;
  };
  // The mask sprite and its local position for one piece, matched to the piece by index.
  struct PizzaCrop {
    const eng::Sprite* Mask = nullptr;
    eng::Vector3 Position;
  };

  // Scene data.
  eng::Ref<eng::BoxCollider2D> _doughBoxCollider;
  eng::Ref<eng::Transform> _sauceContainer;
  eng::Ref<eng::Transform> _bottleContainer;
  std::vector<eng::Ref<eng::Transform>> _toppingContainers;
  std::vector<eng::Ref<eng::Transform>> _ingredientContainers;
  // These transforms are moved during sprinkling, so their scene positions are kept in
  // _positionCached.
  std::vector<eng::Ref<eng::Transform>> _spiceContainers;
  std::vector<CutLineData> _cutLineData;
  std::vector<PizzaCrop> _pizzaCrops;
  // Switched on by SetUpPizza once the pieces exist.
  eng::Ref<eng::BoxCollider2D> _pizzaCollider2D;
  eng::Ref<PizzaPiece> _pizzaGo;
  // Shown while the pizza is being made and hidden when it is cut into pieces.
  eng::Ref<eng::GameObject> _tempMask;

  void Awake() override;

  PizzaPiece* Piece() const { return _pizzaGo.get(); }
  int Layer() const { return gameObject()->layer(); }
  void SetLayerValue(int layer);

  void Initialized(Pizza::PizzaGameManager* manager);
  void EnableBoxDough(bool isEnable);
  bool IsSelectBoxDough(const eng::Collider2D* col) const;
  void PlayAnimationDough(const eng::Sprite* doneDough, std::function<void()> onDoneCallback);
  void SpawnToppings(const eng::GameObject* templ, std::function<void()> onDone);
  void SpawnIngredients(const eng::GameObject* templ, std::function<void()> onDone);
  void SpawnSpice(const eng::GameObject* bottle, const eng::GameObject* flake,
                  std::vector<const eng::Sprite*> spices, std::function<void()> onDone);
  // Unlike the other spawn calls this one finishes at once, so it returns the copy and takes no
  // callback.
  eng::GameObject* SpawnSauce(const eng::GameObject* templ, eng::Vector3 localPosition);
  void Cooked(float duration);
  const std::vector<CutLineData>& GetCutLine() const { return _cutLineData; }
  PizzaHandler* SetLayer(eng::GameObject* parent, int layer);

  IPizzaHandler* Register(Character::MotionStateMachine* characterMotion,
                          std::function<void()> onEatingCompleted) override;
  void SetUpPizza() override;
  void Refresh() override;
  void OnMouseDownHandle() override;
  void OnMouseUpHandle() override;
  void OnMouseDragHandle(eng::Vector3 targetPosition) override;
  void EatPizza();
  eng::Task OnEatingPizza();
  void OnEatingPizzaCompleted();

  // The number eaten is also the index of the next piece, since pieces are taken in list order.
  int EatenPieces() const { return _currentIndexPiece; }
  bool CanEat() const { return _canEat; }
  const std::vector<eng::Ref<PizzaPiece>>& Pieces() const { return _pizzaPieces; }
  // Flakes still on their way; FlyWave raises it and each finished flight lowers it.
  int FlakesFlying() const { return _flakesFlying; }

 private:
  eng::Routine Drop(std::vector<eng::Ref<eng::Transform>> points, const eng::GameObject* templ,
                    std::function<void()> onDone);
  eng::Routine Sprinkle(const eng::GameObject* bottle, const eng::GameObject* flake,
                        std::vector<const eng::Sprite*> spices, std::function<void()> onDone);
  void FlyWave(size_t from, size_t to);
  static eng::Vector3 PointerWorld();

  // Not owned. Null until Initialized, and tested before each use.
  Pizza::PizzaGameManager* _pizzaGameManager = nullptr;
  std::vector<eng::Ref<PizzaPiece>> _pizzaPieces;
  // Local positions of the spice points, reshuffled at each sprinkling.
  std::vector<eng::Vector3> _positionCached;
  eng::Ref<PizzaPiece> _currentPizzaPiece;
  eng::Ref<eng::GameObject> _currentSpiceBottle;
  int _maxPiece = 4;
  // Runs from 0 to _maxPiece and grows by one per bite.
  int _currentIndexPiece = 0;
  eng::Vector3 _offsetDraggingObject;
  // Local position to which the held piece returns on release.
  eng::Vector3 _beforeDragPos;
  // True from a bite until the pointer is released.
  bool _isEaten = false;
  std::function<void()> _onEatingCompleted;
  bool _canEat = false;
  // Not owned; it has to live as long as bites can still be running.
  Character::MotionStateMachine* _characterMotion = nullptr;
  int _flakesFlying = 0;
};
