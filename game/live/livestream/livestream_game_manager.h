#pragma once
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/session/draggable.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/tutorial_controller.h"
#include "game/live/livestream/livestream_panel.h"
#include "game/making/bite_arbiter.h"
#include "game/making/dalgona/dalgona_cup.h"
#include "game/making/jelly/jelly_cup.h"

namespace Livestream {

// The live show's scene controller. It sets the kept food up for eating in the scene's food
// containers (a copy of the session's jelly per Jelly container; or, when the show starts with
// food type None and the session holds a bubble tea cup, the first game's drink and two
// burgers), runs the touch loop that drags the food held by the press toward the character's
// mouth, serialises bites across every food of the show (IsEating, set and cleared by the
// foods), runs eat-fast, and ends the show with the completed popup. A show that cannot be set
// up is logged and shows its way home.
class LivestreamGameManager : public eng::Component, public IBiteArbiter {
  ENG_COMPONENT(LivestreamGameManager, "Livestream.LivestreamGameManager")
 public:
  enum class EItemType { Pizza = 0, BubbleTea = 1, Burger = 2, Jelly = 3, Dalgona = 4 };
  // One food place of the scene.
  struct ItemData {
    EItemType ItemType = EItemType::Jelly;
    bool IsDone = false;
    eng::Ref<eng::Transform> Container;
  };

  static constexpr float kEatFastDuration = 1.3f;
  static constexpr float kBubbleTeaScale = 0.25f;
  static constexpr float kEndDelay = 2;

  bool _isInitialized = false;
  bool _hitItemStatus = false;
  bool _isDone = false;
  eng::Ref<LivestreamPanel> _livestreamPanel;
  std::vector<ItemData> _itemsData;
  bool IsBlock = false;
  bool _isShowedReward = false;
  eng::Ref<eng::Camera> _cameraMain;
  eng::Ref<GameSession> _gameSession;
  eng::Ref<eng::Transform> _characterMouth;
  eng::Ref<Character::MotionStateMachine> _characterMotion;
  int _currentView = 0;
  IUIManager* _uiManager = nullptr;
  eng::Ref<IDraggable> _draggable;
  bool _hasItemAds = false;
  std::optional<std::vector<eng::Ref<JellyCup>>> _jellyCups;
  std::optional<std::vector<eng::Ref<DalgonaCup>>> _dalgonaCups;
  // Shown, with its way home, when the show cannot be set up.
  eng::Ref<eng::GameObject> _noFoodPanel;
  bool IsEating = false;

  bool IsHitItem() const { return _hitItemStatus; }
  void SetIsHitItem(bool hit) override { _hitItemStatus = hit; }
  bool GetIsEating() const override { return IsEating; }
  void SetIsEating(bool eating) override { IsEating = eating; }
  int CurrentView() const { return _livestreamPanel->CurrentView(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void StartGame();
  // Dalgona for a dalgona show, the jelly for every other food type.
  void Setup();
  void SetupJelly();
  void SetupDalgona();
  // Every container of that kind gets the copy `serve` makes; the others are hidden.
  template <typename Cup, typename Serve>
  void SetupFood(EItemType type, std::optional<std::vector<eng::Ref<Cup>>>& cups, Serve serve);
  void BetterTouching();
  bool CheckHit(eng::Collider2D* collider, eng::Ref<IDraggable>& draggable) const;
  void ClearDraggable();
  void OnEatingJellyPiece(bool value);
  void OnEatingJellyCompleted();
  bool IsCompletedEating() const;
  void OnEatingCompleted();
  void EatFast();
  int SetRandomView();
  void SetHasItemAds(bool hasItemAds) { _hasItemAds = hasItemAds; }

  // First-game path.
  void SetupForFirstGame();
  eng::Transform* GetContainer(EItemType type);
  void OnResumeDrink();
  void OnPauseDink();
  void OnDrinkCompleted();
  void OnEatingBurgerCompleted();
  void OnEatingPizzaCompleted();
  void SetDoneItem(EItemType type);
  // Counts only the places this path serves (drink, burger, pizza): all of them once the
  // tutorial is completed or the ads item was taken, otherwise exactly two.
  bool IsDone() const;
  void EndGame();
  void Refresh();

  // Before the show hands back to the home: the session's own burgers go back to it (hidden)
  // and the foods the games handed over are released.
  void ReleaseFoods();

 private:
  bool FirstGameShow() const;
  void PlaceFood(eng::Component* food, eng::Transform* container);
  void HideTutorialHand();
  void ShowWayHome();
  eng::Routine EndGameAfterDelay();
  static bool Served(EItemType type);

  eng::Ref<TutorialController> _tutorial;
  // The foods the first-game path put in its Burger and Pizza places.
  eng::Ref<IBurger> _burgerServed;
  eng::Ref<IBurger> _pizzaPlaceBurger;
  eng::Ref<IPizzaHandler> _pizzaServed;
};

}  // namespace Livestream
