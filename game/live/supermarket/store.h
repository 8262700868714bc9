/*
 * Declares the supermarket scene: the screens and popup of its interface, the clickable objects of
 * its world, and a controller with references to the world objects and the UI manager. Shelf
 * items, the video machine and the basket each refer back to that controller, and the basket keeps
 * its products in PointData slots. The screens report presses outward through signals and are
 * driven by setters such as SetPrice and SetItemCounter, so they keep no basket data of their own.
 * Objects refer to each other through eng::Ref, which can be empty.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/supermarket/supermarket_asset.h"
#include "game/making/jelly/clickable.h"
#include "game/making/jelly/item_animator.h"

namespace Supermarket {

using Jelly::IClickable;
// SupermarketController is defined further down, but Basket, ItemBase and AdMachineButton hold a
// Ref to it before that. ScanMachine and LivestreamController are only held by Ref or returned as
// pointers here, so their names are enough.
class SupermarketController;
class ScanMachine;
class LivestreamController;

// ---- the store's user interface ----

// A floating notice: fades out while rising 150 units, then comes back to its place.
class NotiCanvas : public eng::Component {
  ENG_COMPONENT(NotiCanvas, "Supermarket.NotiCanvas")
 public:
  // Added to the y of _cachedAnchorPosition: a notice resting at y 20 ends its rise at y 170.
  static constexpr float kRise = 150;
  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Ref<eng::RectTransform> _rectTransform;
  // Resting place, read in Awake. Show measures the rise from here and ResetItem returns here, so
  // an interrupted rise cannot shift the next one.
  eng::Vector2 _cachedAnchorPosition;
  bool _isShowing = false;

  void Awake() override;
  // Ignored while a notice is running: the call returns and its onCompleted is not run. To restart
  // a running notice, call ResetItem first.
  void Show(float duration, std::function<void()> onCompleted = nullptr);
  void ResetItem();
};

// A button with an enabled look: a click counts only while enabled.
class MarketButton : public eng::Component {
  ENG_COMPONENT(MarketButton, "Supermarket.MarketButton")
 public:
  eng::Signal<> onClick;
  eng::Ref<eng::Button> _button;
  const eng::Sprite* _onSprite = nullptr;
  const eng::Sprite* _offSprite = nullptr;
  // Kept apart from the engine button's own state. The inner button still reports its clicks, and
  // OnSelectedButtonClicked drops them while this is false.
  bool _enableToClick = false;

 private:
  // Made in OnEnable and dropped in OnDisable, so switching the object off and on does not leave
  // two listeners that would emit onClick twice for one press.
  eng::Connection _listening;

 public:
  void OnEnable() override;
  void OnDisable() override { _listening.Disconnect(); }
  void EnableState(bool enable);
  void OnSelectedButtonClicked();
};

// Serves two stages: choosing products, with the order button and the bottom panel, and then
// paying, with the buy button, which stays inactive from OnInit until SetActiveBuyButton(true).
class StoreScreen : public ScreenBase {
  ENG_COMPONENT(StoreScreen, "Supermarket.StoreScreen")
 public:
  static constexpr float kHideSeconds = 0.1f;
  static constexpr float kShowSeconds = 0.35f;
  // Placement names handed to the ad gate. OnClose passes kOrderPlacement too, so changing that
  // string affects both the order button and the close button.
  static constexpr const char* kOrderPlacement = "nex_step";
  static constexpr const char* kBuyPlacement = "buy_food";

  eng::Ref<eng::Text> _itemCountText;
  eng::Ref<eng::Text> _priceText;
  eng::Ref<eng::Button> _leftButton;
  eng::Ref<eng::Button> _rightButton;
  eng::Ref<MarketButton> _confirmOrderButton;
  eng::Ref<MarketButton> _confirmBuyButton;
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<eng::GameObject> _bottomPanel;
  eng::Ref<NotiCanvas> _cartFullNotiCanvas;
  // The slides move these rectangles, while clicks come from the buttons above. SlideX and SlideY
  // skip an empty one, so a control without its rectangle simply stays where it is.
  eng::Ref<eng::RectTransform> _leftButtonRectTransform;
  eng::Ref<eng::RectTransform> _rightButtonRectTransform;
  eng::Ref<eng::RectTransform> _itemCounterRectTransform;
  eng::Ref<eng::RectTransform> _totalPriceRectTransform;
  eng::Ref<eng::RectTransform> _closeButtonTransform;
  eng::Ref<eng::RectTransform> _moneyRectTransform;
  // The two move signals fire on the click itself. The order and buy signals fire from the ad
  // gate's callback, so they need not come in the same frame as the press.
  eng::Signal<> OnMoveLeftClicked, OnMoveRightClicked, OnOrderButtonClicked, OnBuyButtonClicked;

  eng::Button* LeftButton() const { return _leftButton.get(); }
  eng::Button* RightButton() const { return _rightButton.get(); }

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void SetActiveShoppingUI(bool active);
  void ShowCartFullNotification(float duration);
  void SetActiveBuyButton(bool active);
  void OnShowButtons(float duration);
  void OnHideButtons(float duration);
  void SetItemCounter(int count);
  void SetPrice(int price);
  void EnableConfirmOrderButton(bool enable);

 private:
  void OnConfirmOrder();
  void OnConfirmBuy();
  void OnClose();
  // The order and the payment each go once through their gate.
  bool _ordered = false;
  // No method of this class sets either flag back, so one StoreScreen instance accepts one order
  // and one payment.
  bool _bought = false;
};

// Only announces the press through OnOpenDoorAction; moving the door is left to whoever listens.
class DoorScreen : public ScreenBase {
  ENG_COMPONENT(DoorScreen, "Supermarket.DoorScreen")
 public:
  eng::Ref<eng::Button> _openDoorButton;
  eng::Signal<> OnOpenDoorAction;
  void OnInit(UIManager* manager) override;
};

// "Leave the store?": Yes goes home (the order is dropped, nothing paid), No stays.
class QuitPopup : public PopupBase {
  ENG_COMPONENT(QuitPopup, "Supermarket.QuitPopup")
 public:
  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::Button> _yesButton;
  eng::Ref<eng::Button> _noButton;

  static QuitPopup* Build(eng::Transform* parent);
  void OnInit(UIManager* manager) override;
  void OnShow() override;

 private:
  // Shared by both buttons, so the first answer wins. OnShow clears it, which lets the same popup
  // be answered again the next time it is shown.
  bool _answered = false;
};

// ---- the store's world ----

enum class State { Free = 0, Moving = 1, Placed = 2 };

// Named ahead because PointData refers to a product before the class is defined.
class OrderingFood;

// One slot for a product. A fresh slot is Free and has no Food. The two are separate fields, so
// code that fills or empties a slot has to keep them in step.
struct PointData {
  eng::Ref<eng::Transform> Point;
  State state = State::Free;
  eng::Ref<OrderingFood> Food;
};

// The product as bought: in the basket, then on the checkout counter.
class OrderingFood : public eng::Component, public IClickable {
  ENG_COMPONENT(OrderingFood, "Supermarket.OrderingFood")
 public:
  static constexpr float kDragSpeed = 20;
  static constexpr float kScanDistance = 0.5f;

  bool _isTriggered = false;
  eng::Ref<eng::SpriteRenderer> _food;
  // Carries the product itself, so one handler can serve several products and read Price or Id
  // from the one it was given.
  eng::Signal<OrderingFood*> OnScanItem;
  int _id = 0;
  std::string _foodName;
  int _price = 0;
  eng::Ref<eng::Transform> _target;
  eng::Vector3 _cachedEuler, _cachedPosition;
  eng::Ref<eng::Camera> _mainCamera;
  float _dragSpeed = kDragSpeed;

  int Id() const { return _id; }
  int Price() const { return _price; }
  const std::string& FoodName() const { return _foodName; }
  float HalfWidth() const;
  float HalfHeight() const;

  void SetSprite(const eng::Sprite* sprite);
  // The price is an argument of its own, which leaves room for a product that costs 0, such as the
  // one from the video machine.
  void SetData(std::string name, int price, int id);
  void InitializedBuying(eng::Transform* target);
  void AddCollider();
  void RemoveCollider();
  void FadeOut(float duration, std::function<void()> onCompleted);
  eng::Vector3 WordPosition(eng::Vector2 screen, float z) const;
  void OnDestroy() override;

  // On the checkout counter only.
  void OnMouseButtonDown() override;
  void OnMouseButtonDrag() override;
  void OnMouseButtonUp() override;
  // The target doubles as the stage flag: empty means not yet on the counter, set means on it.
  // Assigning or clearing _target therefore also changes this answer.
  bool OnCounter() const { return static_cast<bool>(_target); }
};

// Copies a product picture's look onto a new bought product under `parent`.
OrderingFood* MakeOrderingFood(const OrderingFood* prefab, eng::Transform* parent,
                               eng::SpriteRenderer* shelfPicture, const SupermarketItemData& data,
                               int price);

// Keeps the chosen products in the slots of _point. Counts and sums are offered as methods, with
// no stored total beside the slots that could fall out of step. As a clickable it reacts to the
// press only, since drag and release have empty bodies.
class Basket : public eng::Component, public IClickable {
  ENG_COMPONENT(Basket, "Supermarket.Basket")
 public:
  static constexpr float kFadeSeconds = 1;
  static constexpr float kFadeRise = 5;

  eng::Ref<Jelly::ItemAnimator> _animator;
  std::vector<PointData> _point;
  eng::Ref<SupermarketController> _controller;

  void OnInitialized(SupermarketController* controller);
  PointData* GetPointData();
  bool IsFull() const;
  std::vector<OrderingFood*> GetOrderingFoods() const;
  int GetTotalItem() const;
  int GetTotalPrice() const;
  int GetReviewPrice() const;
  void RemoveLastPoint();

  void OnMouseButtonDown() override;
  void OnMouseButtonDrag() override {}
  void OnMouseButtonUp() override {}
};

// A product on a shelf: a tap buys a copy into the basket.
class ItemBase : public eng::Component, public IClickable {
  ENG_COMPONENT(ItemBase, "Supermarket.ItemBase")
 public:
  static constexpr float kFlySeconds = 1;
  static constexpr float kPopSeconds = 0.35f;
  static constexpr float kBasketScale = 1.923077f;
  static constexpr float kShakeAngle = 5, kShakeStep = 0.15f;
  static constexpr int kShakeLoops = 4;
  static constexpr int kShortVibrationMs = 100;

  int Id = 0;
  eng::Ref<eng::TextMesh> _priceText;
  eng::Ref<eng::TextMesh> _nameText;  // optional: the shelf label
  eng::Ref<eng::BoxCollider2D> _collider;
  std::vector<eng::Ref<eng::SpriteRenderer>> _itemsSr;
  bool _isCountdown = false;
  eng::Ref<SupermarketController> Controller;
  // Null until assigned, so code that may run before then has to check it.
  const SupermarketItemData* _data = nullptr;

  void OnInit(SupermarketController* controller);
  eng::SpriteRenderer* GetFirstItem() const;
  void SetEnableBoxCollider(bool enable);
  void Shake(eng::Transform* t);

  void OnMouseButtonDown() override;
  void OnMouseButtonDrag() override {}
  void OnMouseButtonUp() override {}
};

// One random product for a rewarded video; its price in the basket is 0.
class AdMachineButton : public eng::Component, public IClickable {
  ENG_COMPONENT(AdMachineButton, "Supermarket.AdMachineButton")
 public:
  static constexpr float kLeverSeconds = 0.5f;
  static constexpr float kGrowSeconds = 0.35f;
  static constexpr float kFlySeconds = 1;
  static constexpr float kRestSeconds = 0.25f;

  eng::Ref<eng::Transform> _spawnPoint;
  eng::Ref<eng::Transform> _button;
  eng::Ref<SupermarketController> _controller;
  bool _countdown = false;
  // A video is on screen: one at a time.
  bool _waitingReward = false;

  void OnInit(SupermarketController* controller);
  void HandleMachineAds();
  static bool VideoOnScreen();

  void OnMouseButtonDown() override;
  void OnMouseButtonDrag() override {}
  void OnMouseButtonUp() override {}
};

// The freezer: closed and wobbling until its first tap opens it for the rest of the visit.
class IceCreamShelf : public eng::Component, public IClickable {
  ENG_COMPONENT(IceCreamShelf, "Supermarket.IceCreamShelf")
 public:
  static constexpr float kWobble = 2.5f, kWobbleSeconds = 1.5f;
  static constexpr float kOpenX = 6, kOpenSeconds = 1;

  bool _isOpen = false;
  eng::Ref<eng::BoxCollider2D> _boxCollider2D;
  eng::Ref<eng::Transform> _leftDoor, _rightDoor;
  std::vector<eng::Ref<ItemBase>> _items;

  void OnInit();
  void OnShow();
  void OpenDoor();

  void OnMouseButtonDown() override;
  void OnMouseButtonDrag() override {}
  void OnMouseButtonUp() override {}
};

class Door : public eng::Component {
  ENG_COMPONENT(Door, "Supermarket.Door")
 public:
  static constexpr float kOpenX = 10;
  eng::Ref<eng::Transform> _leftDoor, _rightDoor;

  bool IsPassive() const override { return true; }
  // A duration of 0 means there is no slide to wait for at the start. Open takes a callback for
  // whatever must follow the movement, while Hide offers none.
  void OnInit() { Hide(0); }
  void Hide(float duration);
  void Open(float duration, std::function<void()> onCompleted);
};

// Sideways scrolling of the shelf row with friction and clamp; a release without a drag is a tap.
class InputHandler : public eng::Component {
  ENG_COMPONENT(InputHandler, "Supermarket.InputHandler")
 public:
  static constexpr float kDragThreshold = 5;  // pixels between two frames
  static constexpr float kStopSpeed = 0.01f;
  static constexpr float kPage = 10;
  static constexpr float kPageSeconds = 0.5f;

  // Off by default, so dragging has to be allowed with EnableToDrag(true).
  bool _draggable = false;
  eng::Ref<eng::Transform> _target;
  // Both limits default to 0, which leaves the clamp no room to move, so the scene has to supply a
  // real range.
  float _minX = 0, _maxX = 0;
  float _dragSpeed = 1;
  float _friction = 0.9f;
  eng::Signal<> OnClickedAction;
  eng::Ref<eng::Button> _leftButton, _rightButton;
  bool _isOverUi = false, _isClicking = false, _isDragging = false;
  float _velocity = 0;
  float _lastMousePositionX = 0;

  void Update() override;
  void SetButtons(eng::Button* left, eng::Button* right);
  void EnableToDrag(bool enable) { _draggable = enable; }
  void MoveLeft();
  void MoveRight();
  void CheckButtons();
  void EndDrag();
  // Clears the drag flag alone. _velocity and _isClicking keep their values, so this is not a full
  // reset of the gesture.
  void OnDragEnd() { _isDragging = false; }
  // Passes the tap on without saying what was hit; finding that out is left to the listeners.
  void OnClick() { OnClickedAction.Emit(); }
  static bool IsPointerOverUIObject();

 private:
  void MoveBy(float dx);
  void Page(float dx);
};

// The hub of the scene: other components reach the door, basket, scanner and catalogue through its
// getters. Those that read a Ref return a plain pointer, which is null when the Ref is empty.
class SupermarketController : public eng::Component {
  ENG_COMPONENT(SupermarketController, "Supermarket.SupermarketController")
 public:
  static constexpr float kDoorSeconds = 1;
  static constexpr float kFullNoticeSeconds = 1;
  static constexpr float kRayLength = 100;
  static constexpr float kShowDelay = 2;

  const SupermarketAsset* _asset = nullptr;
  eng::Ref<InputHandler> _inputHandler;
  eng::Ref<eng::Transform> _itemContainer;
  eng::Ref<eng::GameObject> _storeGo;
  eng::Ref<Basket> _basket;
  eng::Ref<OrderingFood> _orderingFood;  // the template
  eng::Ref<AdMachineButton> adMachineButton;
  eng::Ref<ScanMachine> _scanMachine;
  eng::Ref<Door> _door;
  eng::Ref<IceCreamShelf> _iceCreamShelf;
  eng::Ref<LivestreamController> _livestreamController;
  eng::Ref<UIManager> UiManager;
  eng::Ref<GameSession> _gameSession;
  // Shown, with its way home, when the products bought cannot be served.
  eng::Ref<eng::GameObject> _wayHomePanel;

  Door* GetDoor() const { return _door.get(); }
  Basket* GetBasket() const { return _basket.get(); }
  const SupermarketAsset* Asset() const { return _asset; }
  ScanMachine* GetScanMachine() const { return _scanMachine.get(); }
  // The object to copy from, not a product anyone bought; it has the type MakeOrderingFood takes
  // as its prefab.
  OrderingFood* OrderingFoodPrefab() const { return _orderingFood.get(); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Initialized();
  void OnClickedHandler();
  void OnOpenDoorHandler();
  void OrderItemsHandler();
  void OrderingCompletedHandler();
  void BuyItemsCompletedHandler();
  void UpdateBasket();
  void FullBasketTrigger();
  void EnableConfirmOrderButton(bool enable);
  ItemBase* GetItemInStore(int id) const;
  StoreScreen* Screen() const;
  // Reads the stored figure instead of adding up the basket again. It is 0 until _orderTotal is
  // set and does not follow later basket changes by itself.
  int OrderTotal() const { return _orderTotal; }

 private:
  eng::Routine StartShowAfterDelay();
  // Whether every product bought has a catalogue entry and a serving spot.
  bool CanServe() const;
  eng::Connection _clicked;
  int _orderTotal = 0;
  bool _paid = false;
};

}  // namespace Supermarket
