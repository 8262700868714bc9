#pragma once
#include <functional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/comments/comment_handler.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/livestream/avatar_updater.h"
#include "game/live/livestream/chat_input.h"
#include "game/live/livestream/eat_fast_button.h"
#include "game/live/livestream/livestream_panel.h"
#include "game/live/livestream/reward_choice_popup.h"
#include "game/live/supermarket/supermarket_asset.h"
#include "game/making/jelly/clickable.h"

namespace Supermarket {

class LivestreamController;
class SupermarketController;

// The coins a finished product pays back: 1.2 times its catalogue price, multiplied in single
// precision and truncated (10 gives 12, 7 gives 8).
int PayBack(int price);

// A piece of a product, or the lifted drink, while it is dragged to the mouth.
class FoodPiece : public eng::Component {
  ENG_COMPONENT(FoodPiece, "Supermarket.FoodPiece")
 public:
  eng::Ref<eng::SpriteRenderer> _spriteRenderer;
  bool IsPassive() const override { return true; }
  void SetSprite(const eng::Sprite* sprite) {
    if (_spriteRenderer) _spriteRenderer->set_sprite(sprite);
  }
};

// A product served on stream: packaged until a tap unboxes it, then eaten whole (a bite per
// approach to the mouth) or piece by piece (a press makes a piece to drag to the mouth).
class SupermarketFoodBase : public eng::Component, public Jelly::IClickable {
  ENG_COMPONENT(SupermarketFoodBase, "Supermarket.SupermarketFoodBase")
 public:
  static constexpr float kMouthDistance = 0.5f;
  static constexpr float kPopSeconds = 0.35f;

  int _currentStep = 0;
  bool _isTriggered = false;
  bool _isDraggable = true;
  bool _isEmpty = false;
  bool _isDragging = false;
  bool _isCountdown = false;
  bool _isPrepare = true;
  eng::Ref<eng::SpriteRenderer> _foodSr;
  float _dragSpeed = 20;
  float _offsetY = 2;
  eng::Vector3 _offsetDrag;
  eng::Vector3 _cachedPosition;
  eng::Ref<eng::Transform> _target;
  eng::Ref<FoodPiece> _currentPiece;
  const eng::Sprite* _pieceSprite = nullptr;  // the piece template's picture
  eng::Ref<eng::Camera> _mainCamera;
  std::vector<const eng::Sprite*> _phaseSprites;
  int _price = 0;
  FoodTaste _taste = FoodTaste::happy;
  ESound _eatSound = ESound::SPMK_Food_eat;
  eng::Ref<Character::MotionStateMachine> _characterAnimator;
  eng::Ref<LivestreamController> _controller;
  eng::Signal<SupermarketFoodBase*> OnEatItemCompletedAction;
  bool IsDink = false;

  FoodTaste GetFoodTaste() const { return _taste; }
  int FoodPrice() const { return _price; }
  int PhaseCount() const { return static_cast<int>(_phaseSprites.size()); }

  void Awake() override;
  virtual void Initialized(LivestreamController* controller);
  void SetData(std::vector<const eng::Sprite*> phases) { _phaseSprites = std::move(phases); }
  void SetTarget(eng::Transform* target) { _target = target; }
  void SetFoodPiece(const eng::Sprite* piece) { _pieceSprite = piece; }
  void SetDraggable(bool draggable) { _isDraggable = draggable; }
  void SetTaste(FoodTaste taste) { _taste = taste; }
  void SetEatSound(ESound sound) { _eatSound = sound; }
  void SetPrice(int price) { _price = price; }
  void SetPackagingSprite(const eng::Sprite* sprite);
  void AddCollider();
  void RemoveCollider();
  eng::Vector3 WordPosition(eng::Vector2 screen, float z) const;
  void UnboxFood();
  bool IsEmpty();
  void Rollback();
  virtual void EatFoodHasDraggableTrigger();
  virtual void EatFoodPieceTrigger();

  void OnMouseButtonDown() override;
  void OnMouseButtonDrag() override;
  void OnMouseButtonUp() override;
  // The piece or lifted drink in hand goes away.
  void DropPiece();

 protected:
  void SetPhase(int step);
  FoodPiece* MakePiece(const eng::Sprite* sprite);
  void FollowPointer(eng::Transform* t, eng::Vector3 offset);
  bool NearMouth(const eng::Transform* t) const;
  bool Eating() const;
  void ChangeState(Character::IState& state, bool loop, std::function<void()> onStart = nullptr,
                   std::function<void()> onEnd = nullptr);
};

// A drink: lifted (a copy follows the finger) and emptied by one sip at the mouth.
class Drink : public SupermarketFoodBase {
  ENG_COMPONENT(Drink, "Supermarket.Drink")
 public:
  FoodPiece* CurrentFoodPiece() const { return _currentPiece.get(); }
  const eng::Sprite* GetLastPhase() const;
  void SetLastPhase();
  void Show();
  void Hide();

  void OnMouseButtonDown() override;
  void OnMouseButtonDrag() override;
  void OnMouseButtonUp() override;
};

// The live screen of the supermarket's show: the live show's widgets, driven from here.
class LiveScreen : public ScreenBase {
  ENG_COMPONENT(LiveScreen, "Supermarket.LiveScreen")
 public:
  eng::Ref<Livestream::EatFastButton> _eatFastButton;
  eng::Ref<Livestream::LivestreamPanel> _livestreamPanel;
  eng::Ref<eng::Transform> _container;
  eng::Ref<AvatarUpdater> _avatarUpdater;
  eng::Ref<CommentHandler> _commentHandler;
  eng::Ref<Livestream::ChatInput> _chatInput;
  eng::Signal<> OnEatFastTrigger;

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  // Eat-fast takes no more uses for the rest of the show.
  void DisableEatFast();
};

// The end of the meal: 300 coins behind the "claim_coin" gate, or 300 times the multiplier under
// the arrow for a rewarded video; the home 4 s after the coins. One reward per popup, saved when
// it is claimed. The coin counter stands above the popup's dim while it shows, where it hangs.
class CompletedPopup : public Livestream::RewardChoicePopup {
  ENG_COMPONENT(CompletedPopup, "Supermarket.CompletedPopup")
 public:
  static constexpr const char* kRewardPlacement = "claim_coin";

  eng::Ref<eng::GameObject> _liveCamera;  // optional

  void OnShow() override;
  void OnHide() override;

 protected:
  int ClaimReward() const override;
  void Credit(int money) override;
  void FlyCoins(int money) override;
  const char* ClaimPlacement() const override { return kRewardPlacement; }
  bool ArrowStopsAtClaim() const override { return true; }
  void OnClaimGateClosed() override;
};

// The supermarket's show: serves the products bought, runs the press-drag-release loop, pays
// each finished product back and ends with the completed popup.
class LivestreamController : public eng::Component {
  ENG_COMPONENT(LivestreamController, "Supermarket.LivestreamController")
 public:
  static constexpr float kEatFastSeconds = 1.3f;
  static constexpr int kPayCoins = 10;
  static constexpr float kAddOnSeconds = 2;
  static constexpr float kDrinkTilt = -30;

  bool _isProgressCompleted = true;
  bool _draggable = false;
  bool _isOverUi = false;
  bool _isDown = false;
  bool _hitItemStatus = false;
  eng::Ref<SupermarketFoodBase> _foodTemplate;
  eng::Ref<SupermarketFoodBase> _drinkTemplate;
  const SupermarketAsset* _asset = nullptr;
  std::vector<eng::Ref<eng::Transform>> _points;
  eng::Ref<SupermarketController> _controller;
  eng::Ref<eng::Camera> _cameraMain;
  eng::Ref<SupermarketFoodBase> _clickable;
  eng::Ref<GameSession> _gameSession;
  eng::Ref<Character::MotionStateMachine> _characterMotion;
  std::vector<eng::Ref<SupermarketFoodBase>> _foods;
  eng::Ref<LiveScreen> _liveScreen;
  eng::Ref<eng::Transform> _characterPoint;  // where the streamer stands behind the desk
  bool IsBlock = false;

  void Awake() override;
  void Update() override;

  void StartLivestream(SupermarketController* controller);
  void GenData();
  SupermarketFoodBase* CreateDrinkItem(const SupermarketItemData& data, eng::Transform* spot);
  SupermarketFoodBase* CreateFoodItem(const SupermarketItemData& data, eng::Transform* spot);
  void OnEatItemCompletedHandler(SupermarketFoodBase* food);
  void ClearCharacterAnimation();
  bool IsCompletedLevel() const;
  void OnEatFastTrigger();
  void OnMousePressed();
  void OnMouseDragging();
  void OnMouseRelease();
  static bool CheckHit(eng::Collider2D* collider, SupermarketFoodBase*& clickable);
  void ClearClickable() { _clickable = nullptr; }
  eng::Transform* Mouth() const;
  Character::MotionStateMachine* Motion() const { return _characterMotion.get(); }

 private:
  SupermarketFoodBase* Serve(const SupermarketFoodBase* prefab, const SupermarketItemData& data,
                             eng::Transform* spot);
  void PayBackFor(const SupermarketFoodBase* food);
  void Finish();
  void ShowCompleted();
  bool _ended = false;
};

}  // namespace Supermarket
