/*
 * Runs the live meal made from the scanned products. StartLivestream places the character and
 * GenData serves one food or drink per spot; Update then passes the pointer to the product under
 * it, which checks its distance to the mouth and starts a bite or a drink. A finished product
 * emits OnEatItemCompletedAction, and the controller pays coins back, plays the reaction and ends
 * the show once every product is empty. IsBlock is the lock they share: it is raised when a bite
 * starts and lowered when the character is ready again. The eat-fast button ends the meal by a
 * separate route, and _ended keeps the two from both finishing it.
 */
#include "game/live/supermarket/eating_show.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/character/bite.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/framework/helper.h"
#include "game/home/profile/profile_manager.h"
#include "game/live/supermarket/checkout.h"
#include "game/live/supermarket/store.h"
#include "uikit/wiring.h"

namespace Supermarket {

using Character::MotionStateMachine;
namespace Bite = Character::Bite;
using Framework::AudioHelper;

namespace {

void GrantExperience() {
  ServiceLocator::Global()->Get<Profile::ProfileManager>()->ObtainExperiencePoint();
}

// Hiding by alpha leaves the renderer and its sprite in place, so Drink can still read the sprite
// and Show can bring it back.
void SetAlpha(eng::SpriteRenderer* sr, float a) {
  if (!sr) return;
  eng::Color c = sr->color;
  c.a = a;
  sr->color = c;
}

// Gives a pointer to the state member, to be applied to whichever character is playing. Happy and
// values outside the cases end at HappyState.
Bite::Pose Reaction(FoodTaste taste) {
  switch (taste) {
    case FoodTaste::sour:
      return &MotionStateMachine::SourState;
    case FoodTaste::spicy:
      return &MotionStateMachine::SpicyState;
    case FoodTaste::suprise:
      return &MotionStateMachine::SurpriseState;
    case FoodTaste::happy:
      break;
  }
  return &MotionStateMachine::HappyState;
}

}  // namespace

// Pays the price plus a fifth, with the fraction cut off: 33 gives 39.6 and so 39 coins.
int PayBack(int price) { return static_cast<int>(static_cast<float>(price) * 1.2f); }

// ---- SupermarketFoodBase ----

void SupermarketFoodBase::Awake() {
  if (!_foodSr) _foodSr = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
}

// Call this after the packaging sprite is set and the product is on its spot: the collider is
// sized from the sprite, and the current position is stored as the place to return to. The product
// starts packed, so it can't be eaten until a release opens it.
void SupermarketFoodBase::Initialized(LivestreamController* controller) {
  AddCollider();
  _mainCamera = eng::Camera::main();
  _isPrepare = true;
  _isEmpty = false;
  _cachedPosition = transform()->localPosition();
  _controller = controller;
  _characterAnimator = controller ? controller->Motion() : nullptr;
}

void SupermarketFoodBase::SetPackagingSprite(const eng::Sprite* sprite) {
  if (eng::SpriteRenderer* sr = _foodSr.get()) sr->set_sprite(sprite);
}

void SupermarketFoodBase::AddCollider() {
  RemoveCollider();
  eng::SpriteRenderer* sr = _foodSr.get();
  const eng::Sprite* s = sr ? sr->sprite() : nullptr;
  if (!s) return;
  eng::Vector2 half = s->worldSize() / 2;
  auto* c = gameObject()->AddComponent<eng::PolygonCollider2D>();
  c->set_points({{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
}

// The loop ends when the lookup finds nothing, so the removal has to be immediate; a delayed one
// would keep finding the same collider.
void SupermarketFoodBase::RemoveCollider() {
  while (auto* c = gameObject()->GetComponent<eng::PolygonCollider2D>())
    eng::Engine::Current().DestroyImmediate(c);
}

eng::Vector3 SupermarketFoodBase::WordPosition(eng::Vector2 screen, float z) const {
  eng::Camera* cam = _mainCamera ? _mainCamera.get() : eng::Camera::main();
  eng::Vector3 p = cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : eng::Vector3{};
  p.z = z;
  return p;
}

// A step outside the list clears the sprite, which is how a finished draggable food disappears (it
// passes -1).
void SupermarketFoodBase::SetPhase(int step) {
  eng::SpriteRenderer* sr = _foodSr.get();
  if (!sr) return;
  sr->set_sprite(step >= 0 && step < PhaseCount() ? _phaseSprites[step] : nullptr);
}

void SupermarketFoodBase::UnboxFood() {
  _isPrepare = false;
  // Eating counts from step 1; phase 0 is what Rollback puts back at the end.
  _currentStep = 1;
  if (eng::SpriteRenderer* sr = _foodSr.get()) {
    sr->transform()->set_localScale(eng::Vector3::zero());
    eng::DOScale(sr->transform(), 1.0f, kPopSeconds).SetTarget(sr->transform());
  }
  SetPhase(1);
  AudioHelper::PlaySound(ESound::SPMK_unbox_foodspmk);
}

// Works out the result and also stores it in _isEmpty, which the end callback and IsCompletedLevel
// read. With 4 phases, food eaten in pieces is empty at step 3, with its last sprite still
// showing, while draggable food is empty at step 4, past the last sprite.
bool SupermarketFoodBase::IsEmpty() {
  _isEmpty = _currentStep >= PhaseCount() + (_isDraggable ? 1 : 0) - 1;
  return _isEmpty;
}

// Restores the look for the end of the show and leaves the step and the empty flag alone, so a
// finished product still counts as finished.
void SupermarketFoodBase::Rollback() {
  if (eng::SpriteRenderer* sr = _foodSr.get()) {
    sr->transform()->set_localPosition({});
    SetAlpha(sr, 1);
  }
  SetPhase(0);
}

bool SupermarketFoodBase::Eating() const {
  const MotionStateMachine* m = _characterAnimator.get();
  return m && m->IsEating();
}

void SupermarketFoodBase::ChangeState(Character::IState& state, bool loop,
                                      std::function<void()> onStart, std::function<void()> onEnd) {
  if (MotionStateMachine* m = _characterAnimator.get())
    m->ChangeState(state, loop, std::move(onStart), std::move(onEnd));
}

FoodPiece* SupermarketFoodBase::MakePiece(const eng::Sprite* sprite) {
  // One piece exists at a time; an earlier one is removed before its reference is overwritten.
  DropPiece();
  eng::GameObject* go = eng::GameObject::Create("Piece", transform());
  go->transform()->set_localPosition({0, _offsetY, 0});
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->set_sprite(sprite);
  // One above the food's own order, so the piece is drawn in front of it.
  if (eng::SpriteRenderer* own = _foodSr.get()) sr->sortingOrder = own->sortingOrder + 1;
  auto* piece = go->AddComponent<FoodPiece>();
  piece->_spriteRenderer = sr;
  _currentPiece = piece;
  // The gap between piece and pointer is kept through the drag, so the piece doesn't jump to the
  // pointer when grabbed. As the pointer is taken at z 0, the gap also carries the piece's depth.
  _offsetDrag = go->transform()->position() - WordPosition(eng::Input::Get().mousePosition(), 0);
  return piece;
}

void SupermarketFoodBase::DropPiece() {
  if (FoodPiece* piece = _currentPiece.get()) {
    piece->gameObject()->SetActive(false);
    eng::Object::Destroy(piece->gameObject());
  }
  _currentPiece = nullptr;
}

void SupermarketFoodBase::FollowPointer(eng::Transform* t, eng::Vector3 offset) {
  eng::Vector3 to = WordPosition(eng::Input::Get().mousePosition(), 0) + offset;
  eng::Vector3 at = t->position();
  // The object covers this share of the remaining way per frame: at a speed of 10 and a frame of
  // 0.02 s it is 0.2. The upper limit of 1 stops a long frame from carrying it past the pointer.
  float k = std::clamp(eng::Time::deltaTime() * _dragSpeed, 0.0f, 1.0f);
  t->set_position(at + (to - at) * k);
}

// Without a mouth to aim at the answer is false, so nothing gets eaten.
bool SupermarketFoodBase::NearMouth(const eng::Transform* t) const {
  const eng::Transform* mouth = _target.get();
  return mouth && eng::Vector3::Distance(t->position(), mouth->position()) < kMouthDistance;
}

// Draggable food is moved whole and its step changes at the bite. Other food gives up a piece on
// the press, so its step goes up at once and OnMouseButtonUp may take it back.
void SupermarketFoodBase::OnMouseButtonDown() {
  if (_isPrepare) return;
  if (_isDraggable) {
    if (_isEmpty || IsEmpty()) return;
    Bite::Await(_characterAnimator.get());
    return;
  }
  // With 4 phases the step goes from 1 to 2 to 3, which makes two pieces; at step 3 there is
  // nothing left to take.
  if (Eating() || _currentStep >= PhaseCount() - 1) return;
  ++_currentStep;
  SetPhase(_currentStep);
  MakePiece(_pieceSprite);
  Bite::Await(_characterAnimator.get());
}

// _isCountdown holds back this product's next bite and IsBlock that of the whole show. Both are
// lowered once a bite has settled, so draggable food held at the mouth is bitten again without a
// new press.
void SupermarketFoodBase::OnMouseButtonDrag() {
  if (_isPrepare || _isEmpty) return;
  LivestreamController* show = _controller.get();
  bool block = show && show->IsBlock;
  if (_isDraggable) {
    _isDragging = true;
    FollowPointer(transform(), {});
    if (NearMouth(transform()) && !_isCountdown && !block) EatFoodHasDraggableTrigger();
    return;
  }
  FoodPiece* piece = _currentPiece.get();
  if (!piece) return;
  _isDragging = true;
  FollowPointer(piece->transform(), _offsetDrag);
  if (NearMouth(piece->transform()) && !_isCountdown && !_isTriggered && !block)
    EatFoodPieceTrigger();
}

void SupermarketFoodBase::OnMouseButtonUp() {
  // The first release on a packed product opens it, and that gesture does nothing else.
  if (_isPrepare) {
    UnboxFood();
    return;
  }
  if (_isEmpty) return;
  LivestreamController* show = _controller.get();
  MotionStateMachine* m = _characterAnimator.get();
  if (_isDraggable) {
    _isDragging = false;
    Bite::LetGo(m);
    if (show) show->ClearClickable();
    transform()->set_localPosition(_cachedPosition);
    return;
  }
  if (show) show->ClearClickable();
  // Let go before the mouth: the step taken on the press is given back, say from 2 to 1, and the
  // food looks whole again. The lower limit of 1 keeps opened food from returning to its packed
  // phase.
  if (m && !Eating()) {
    Bite::LetGo(m);
    _currentStep = std::clamp(_currentStep - 1, 1, PhaseCount());
    SetPhase(_currentStep);
  }
  DropPiece();
}

// Takes one bite of food that is dragged whole. Both locks go up before the animation starts,
// since the drag handler runs again on the next frame.
void SupermarketFoodBase::EatFoodHasDraggableTrigger() {
  LivestreamController* show = _controller.get();
  if (show) show->IsBlock = true;
  _isTriggered = true;
  _isCountdown = true;
  ++_currentStep;
  // IsEmpty is called after the step is raised and stores its answer for the end callback. With 3
  // phases the bites lead to steps 2 and 3, and the second one empties the food.
  SetPhase(IsEmpty() ? -1 : _currentStep);
  eng::Ref<SupermarketFoodBase> self = this;
  auto end = [self] {
    SupermarketFoodBase* f = self.get();
    if (!f) return;
    if (!f->_isEmpty) {
      // Whether the food is still held is read when the bite ends, not when it began. The locks
      // open in the callback, once the character has settled.
      Bite::Settle(f->_characterAnimator.get(), f->_isDragging, [self] {
        SupermarketFoodBase* food = self.get();
        if (!food) return;
        if (LivestreamController* c = food->_controller.get()) c->IsBlock = false;
        food->_isCountdown = false;
      });
      return;
    }
    // Finished at the mouth: back to its place, so nothing is left floating there.
    f->transform()->set_localPosition(f->_cachedPosition);
    f->RemoveCollider();
    SetAlpha(f->_foodSr.get(), 0);
    // Emitted last, with the food already empty and hidden. IsBlock stays up here; the controller
    // lowers it after the reaction.
    f->OnEatItemCompletedAction.Emit(f);
  };
  Bite::Take(_characterAnimator.get(), _eatSound, end);
}

// Eats the piece at the mouth. The step was already counted on the press, so here the piece is
// just removed and the locks raised.
void SupermarketFoodBase::EatFoodPieceTrigger() {
  LivestreamController* show = _controller.get();
  if (show) {
    show->ClearClickable();
    show->IsBlock = true;
  }
  _isTriggered = true;
  _isCountdown = true;
  DropPiece();
  eng::Ref<SupermarketFoodBase> self = this;
  auto ready = [self] {
    SupermarketFoodBase* f = self.get();
    if (!f) return;
    f->_isCountdown = false;
    f->_isTriggered = false;
    if (LivestreamController* c = f->_controller.get()) c->IsBlock = false;
  };
  auto end = [self, ready] {
    SupermarketFoodBase* f = self.get();
    if (!f) return;
    // More is left: the food is freed again once the character has settled. _isEmpty is brought up
    // to date by this test, as the press changed the step without storing it.
    if (!f->IsEmpty()) return Bite::Settle(f->_characterAnimator.get(), false, ready);
    f->RemoveCollider();
    f->OnEatItemCompletedAction.Emit(f);
  };
  Bite::Take(_characterAnimator.get(), _eatSound, end);
}

// ---- Drink ----

const eng::Sprite* Drink::GetLastPhase() const {
  return _phaseSprites.empty() ? nullptr : _phaseSprites.back();
}

// Moves the step as well as the sprite, so later presses find the drink finished: with 3 phases
// the step becomes 2.
void Drink::SetLastPhase() {
  _currentStep = PhaseCount() - 1;
  SetPhase(_currentStep);
}

void Drink::Show() {
  eng::SpriteRenderer* sr = _foodSr.get();
  if (!sr) return;
  SetAlpha(sr, 1);
  sr->transform()->set_localScale(eng::Vector3::zero());
  eng::DOScale(sr->transform(), 1.0f, kPopSeconds).SetTarget(sr->transform());
}

void Drink::Hide() { SetAlpha(_foodSr.get(), 0); }

void Drink::OnMouseButtonDown() {
  if (_isPrepare) return;
  if (PhaseCount() == _currentStep + 1) {
    _isEmpty = true;
    return;
  }
  if (_isEmpty || _isTriggered) return;
  FoodPiece* lifted = MakePiece(_pieceSprite);
  // The lifted copy uses the current sprite unless a piece sprite is set, which takes precedence
  // on the next line.
  lifted->SetSprite(_foodSr ? _foodSr->sprite() : _pieceSprite);
  if (_pieceSprite) lifted->SetSprite(_pieceSprite);
  // The drink itself turns transparent while its copy is carried, so it isn't seen twice.
  Hide();
}

void Drink::OnMouseButtonDrag() {
  if (_isPrepare || _isEmpty || _isTriggered) return;
  FoodPiece* lifted = _currentPiece.get();
  if (!lifted) return;
  FollowPointer(lifted->transform(), _offsetDrag);
  LivestreamController* show = _controller.get();
  if (!NearMouth(lifted->transform()) || (show && show->IsBlock)) return;
  // One drink finishes the product, so the flags are set before the event and a release that
  // follows leaves the lifted copy alone. That copy is kept here because the controller attaches
  // it to the mouth.
  _isEmpty = true;
  AudioHelper::PlaySound(ESound::SPMK_Drink);
  RemoveCollider();
  _isTriggered = true;
  OnEatItemCompletedAction.Emit(this);
}

void Drink::OnMouseButtonUp() {
  if (_isEmpty || _isTriggered) return;
  if (_isPrepare) {
    UnboxFood();
    return;
  }
  // Let go before the mouth: the drink pops back up on its spot and the carried copy is removed.
  SetPhase(_currentStep);
  Show();
  DropPiece();
}

// ---- LiveScreen ----

void LiveScreen::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_eatFastButton", _eatFastButton},
                                      {"_livestreamPanel", _livestreamPanel},
                                      {"_avatarUpdater", _avatarUpdater},
                                      {"_commentHandler", _commentHandler},
                                      {"_chatInput", _chatInput}});
  _chatInput->OnInit();
  Livestream::EatFastButton* fast = _eatFastButton.get();
  fast->OnInit();
  fast->onClick.Connect(this, [this] {
    // One granted use runs the sequence once: the button takes no more.
    DisableEatFast();
    OnEatFastTrigger.Emit();
  });
}

// ShowCompleted calls this too, so the button can't start its sequence after the meal has ended.
void LiveScreen::DisableEatFast() {
  Livestream::EatFastButton* fast = _eatFastButton.get();
  fast->SetEnable(false);
  fast->SetInteract(false);
}

void LiveScreen::OnShow() {
  ScreenBase::OnShow();
  _avatarUpdater->OnShow();
  _livestreamPanel->OnShow();
  // The pool is filled before the flag lets comments spawn.
  _commentHandler->WarmPool();
  _commentHandler->IsEnableToSpawnComment = true;
}

void LiveScreen::OnHide() {
  ScreenBase::OnHide();
  _livestreamPanel->OnHide();
  _commentHandler->IsEnableToSpawnComment = false;
}

// ---- CompletedPopup ----

void CompletedPopup::OnShow() {
  // What is changed here, the live camera and the lifted money counter, is undone in OnHide, so
  // the two have to be kept in step.
  PopupBase::OnShow();
  AudioHelper::PlaySound(ESound::jelly_endgame_sound);
  if (eng::GameObject* cam = _liveCamera.get()) cam->SetActive(true);
  LiftCounter(transform());
  StartChoice();
}

void CompletedPopup::OnHide() {
  PopupBase::OnHide();
  if (eng::GameObject* cam = _liveCamera.get()) cam->SetActive(false);
  PutCounterBack();
}

int CompletedPopup::ClaimReward() const { return Games::GameConfig::DefaultMoneyReward; }

void CompletedPopup::Credit(int money) {
  if (MoneyManager* m = MoneyManager::Instance()) m->UpdateMoney(money);
}

// The coins were saved by the claim; here they only fly.
void CompletedPopup::FlyCoins(int /*money*/) {
  if (MoneyManager* m = MoneyManager::Instance()) {
    // The amount is 0 because the balance has already changed; passing the money here would risk
    // counting it twice.
    m->CollectMoney(0, kCoins, nullptr);
    m->UpdateParent();
  }
}

void CompletedPopup::OnClaimGateClosed() { MRECCollapManager::Instance()->ShowCollap(); }

// ---- LivestreamController ----

void LivestreamController::Awake() { eng::Input::Get().multiTouchEnabled = false; }

// Null without a character. Serve passes that on as the target, and the other callers test for it.
eng::Transform* LivestreamController::Mouth() const {
  const MotionStateMachine* m = _characterMotion.get();
  return m ? m->CharacterMouth() : nullptr;
}

// The character and the controller are stored before GenData runs, because serving reads the mouth
// and the scanned ids through them.
void LivestreamController::StartLivestream(SupermarketController* controller) {
  GameSession* session = ServiceLocator::Global()->Get<GameSession>();
  _gameSession = session;
  _characterMotion = session->CharacterMotion();
  // A tween left from another scene must not move the streamer.
  if (eng::GameObject* character = session->CharacterContainer(); character && _characterPoint) {
    eng::Tweens::Kill(character->transform());
    character->transform()->set_position(_characterPoint->position());
  }
  session->SetActiveCharacter(true);
  _controller = controller;
  _cameraMain = eng::Camera::main();
  _isProgressCompleted = false;
  _draggable = true;
  if (LiveScreen* screen = _liveScreen.get())
    screen->OnEatFastTrigger.Connect(this, [this] { OnEatFastTrigger(); });
  if (MotionStateMachine* m = _characterMotion.get()) m->ChangeState(m->IdleState, true);
  GenData();
}

SupermarketFoodBase* LivestreamController::Serve(const SupermarketFoodBase* prefab,
                                                 const SupermarketItemData& data,
                                                 eng::Transform* spot) {
  // The exception reaches the catch around the start of the show, which opens the way-home panel.
  if (!prefab || !spot) throw std::runtime_error("no product template or serving spot");
  SupermarketFoodBase* food = eng::Instantiate(prefab, spot);
  food->gameObject()->set_name("Served" + data.ObjectName());
  food->gameObject()->SetActive(true);
  food->transform()->set_localPosition({});
  food->SetTaste(data.Taste);
  food->SetPrice(data.Price);
  food->SetPackagingSprite(data.StoreSprite);
  food->SetData(data.PhaseSprites);
  food->SetFoodPiece(data.PieceSprite);
  // Products without a separate piece are carried to the mouth whole.
  food->SetDraggable(!data.HasFoodPiece);
  food->SetTarget(Mouth());
  food->IsDink = data.IsDrink;
  return food;
}

SupermarketFoodBase* LivestreamController::CreateDrinkItem(const SupermarketItemData& data,
                                                           eng::Transform* spot) {
  return Serve(_drinkTemplate.get(), data, spot);
}

SupermarketFoodBase* LivestreamController::CreateFoodItem(const SupermarketItemData& data,
                                                          eng::Transform* spot) {
  SupermarketFoodBase* food = Serve(_foodTemplate.get(), data, spot);
  // A product without a sound of its own gets the general eating sound. Drinks need none here, as
  // Drink plays its own at the mouth.
  food->SetEatSound(data.EatSound == ESound::None ? ESound::SPMK_Food_eat : data.EatSound);
  return food;
}

void LivestreamController::GenData() {
  _foods.clear();
  SupermarketController* c = _controller.get();
  ScanMachine* scanner = c ? c->GetScanMachine() : nullptr;
  if (!scanner || !_asset) return;
  const std::vector<int>& ids = scanner->OrderedIds();
  // Product and spot share one index, so a skipped id leaves its spot empty: if the second of
  // three is unknown, spots 0 and 2 are filled.
  for (size_t i = 0; i < ids.size() && i < _points.size(); ++i) {
    const SupermarketItemData* data = _asset->GetData(ids[i]);
    if (!data) {
      eng::Log::Error("Supermarket: product {} is not in the catalogue", ids[i]);
      continue;
    }
    SupermarketFoodBase* food = data->IsDrink ? CreateDrinkItem(*data, _points[i].get())
                                              : CreateFoodItem(*data, _points[i].get());
    // Comes after serving, because the collider needs the packaging sprite and the product needs
    // its final place.
    food->Initialized(this);
    food->OnEatItemCompletedAction.Connect(
        this, [this](SupermarketFoodBase* f) { OnEatItemCompletedHandler(f); });
    _foods.emplace_back(food);
  }
}

bool LivestreamController::CheckHit(eng::Collider2D* collider, SupermarketFoodBase*& clickable) {
  clickable = collider ? collider->gameObject()->GetComponent<SupermarketFoodBase>() : nullptr;
  return clickable != nullptr;
}

void LivestreamController::Update() {
  if (!_draggable || _isProgressCompleted) return;
  eng::Input& input = eng::Input::Get();
  if (input.GetMouseButtonDown(0)) {
    // Where the press began decides for the whole gesture, so dragging from the UI onto the table
    // grabs nothing.
    _isOverUi = Helper::IsPointerOverUIElement();
    if (!_isOverUi) {
      OnMousePressed();
      _isDown = true;
    }
  }
  if (input.GetMouseButton(0) && !_isOverUi && _isDown && _hitItemStatus) OnMouseDragging();
  if (input.GetMouseButtonUp(0) && !_isOverUi && _hitItemStatus) {
    _isDown = false;
    OnMouseRelease();
  }
}

void LivestreamController::OnMousePressed() {
  // No new product is picked up while a bite or a reaction is running.
  if (IsBlock) return;
  eng::Camera* cam = _cameraMain ? _cameraMain.get() : eng::Camera::main();
  if (!cam) return;
  eng::Vector2 m = eng::Input::Get().mousePosition();
  eng::Vector3 p = cam->ScreenToWorldPoint({m.x, m.y, 0});
  eng::RaycastHit2D hit = eng::Physics2D::Raycast({p.x, p.y}, {0, 0});
  if (!hit) return;
  SupermarketFoodBase* found = nullptr;
  _hitItemStatus = CheckHit(hit.collider, found);
  _clickable = found;
  if (found) found->OnMouseButtonDown();
}

void LivestreamController::OnMouseDragging() {
  if (SupermarketFoodBase* f = _clickable.get()) f->OnMouseButtonDrag();
}

void LivestreamController::OnMouseRelease() {
  if (SupermarketFoodBase* f = _clickable.get()) f->OnMouseButtonUp();
}

void LivestreamController::PayBackFor(const SupermarketFoodBase* food) {
  int coins = PayBack(food->FoodPrice());
  MoneyManager* money = MoneyManager::Instance();
  if (!money) return;
  // Saved as it is earned; the coins then only fly.
  money->UpdateMoney(coins);
  money->CollectMoney(0, kPayCoins, nullptr);
  money->ShowMoneyAddOn(coins, kAddOnSeconds);
}

// Keeps the show locked from the last bite to the end of the reaction. Food is paid for at once
// and followed by its taste reaction; a drink is first drunk at the mouth and paid for afterwards.
void LivestreamController::OnEatItemCompletedHandler(SupermarketFoodBase* food) {
  if (!food) return;
  IsBlock = true;
  MotionStateMachine* m = _characterMotion.get();
  eng::Ref<LivestreamController> self = this;
  eng::Ref<SupermarketFoodBase> ref = food;
  auto clear = [self] {
    if (LivestreamController* c = self.get()) c->ClearCharacterAnimation();
  };
  if (!food->IsDink) {
    PayBackFor(food);
    // When no ending can be played, its callback won't come, so the lock is released directly.
    if (!Bite::HappyEnding(m, clear, Reaction(food->GetFoodTaste()))) ClearCharacterAnimation();
    return;
  }
  // The cast relies on IsDink products being made from the drink template, as GenData does.
  auto* drink = static_cast<Drink*>(food);
  FoodPiece* lifted = drink->CurrentFoodPiece();
  if (lifted && Mouth()) {
    // Attached to the mouth, the lifted copy follows the character through the drinking animation.
    // The drink still refers to it, so DropPiece can remove it there.
    lifted->transform()->SetParent(Mouth(), false);
    lifted->transform()->set_localPosition({});
    lifted->transform()->set_localEulerAngles({0, 0, kDrinkTilt});
  }
  auto end = [self, ref, clear] {
    LivestreamController* c = self.get();
    auto* d = static_cast<Drink*>(ref.get());
    if (!c || !d) return;
    c->PayBackFor(d);
    // The last phase is set before Show, so the drink pops back up already finished.
    d->SetLastPhase();
    d->DropPiece();
    d->Show();
    if (!Bite::HappyEnding(c->_characterMotion.get(), clear)) c->ClearCharacterAnimation();
  };
  // Without a character there is no animation to wait for, so the drink is paid for and finished
  // right away.
  if (!m) return end();
  m->ChangeState(
      m->DrinkState, false,
      [ref] {
        auto* d = static_cast<Drink*>(ref.get());
        // The copy at the mouth switches to the final look as drinking starts.
        if (d && d->CurrentFoodPiece()) d->CurrentFoodPiece()->SetSprite(d->GetLastPhase());
      },
      end);
}

// The reaction is over (the happy ending puts the character back to idle).
void LivestreamController::ClearCharacterAnimation() {
  // The lock goes down before the completion check. As this runs after the reaction, the completed
  // popup waits for the last one to end.
  IsBlock = false;
  if (!_ended && IsCompletedLevel()) Finish();
}

// Products that no longer exist count as eaten, so a lost one can't hold up the end.
bool LivestreamController::IsCompletedLevel() const {
  return std::all_of(_foods.begin(), _foods.end(),
                     [](const eng::Ref<SupermarketFoodBase>& f) { return !f || f->_isEmpty; });
}

void LivestreamController::Finish() {
  // Set first, so neither another reaction nor the eat-fast button can end the show a second time.
  _ended = true;
  DataManager::Instance()->GetData<DataUser>()->Tracking().AddSupermarket();
  GrantExperience();
  ShowCompleted();
}

void LivestreamController::ShowCompleted() {
  // Finished products were made invisible or stripped to their last phase; this puts their first
  // look back behind the popup.
  for (auto& f : _foods)
    if (f) f->Rollback();
  if (LiveScreen* screen = _liveScreen.get()) screen->DisableEatFast();
  SupermarketController* c = _controller.get();
  if (c && c->UiManager) c->UiManager->ShowPopup<CompletedPopup>();
}

void LivestreamController::OnEatFastTrigger() {
  if (_ended) return;
  // Claimed at the start, not at the end: a reaction still running may call
  // ClearCharacterAnimation, which must not finish the show alongside this sequence.
  _ended = true;
  IsBlock = true;
  _draggable = false;
  eng::Vector3 mouth = Mouth() ? Mouth()->position() : eng::Vector3{};
  for (auto& ref : _foods) {
    SupermarketFoodBase* f = ref.get();
    if (!f) continue;
    f->RemoveCollider();
    // Products fly to the mouth and shrink to nothing over the same time, so they vanish as they
    // arrive.
    eng::DOMove(f->transform(), mouth, kEatFastSeconds).SetTarget(f->transform());
    eng::DOScale(f->transform(), 0.0f, kEatFastSeconds).SetTarget(f->transform());
  }
  MotionStateMachine* m = _characterMotion.get();
  eng::Ref<LivestreamController> self = this;
  // Shared ending of the fast route, run after the bite or at once when there is no character, so
  // the popup doesn't depend on an animation.
  auto done = [self] {
    LivestreamController* c = self.get();
    if (!c) return;
    MotionStateMachine* motion = c->_characterMotion.get();
    if (motion) motion->ChangeState(motion->IdleState, true);
    GrantExperience();
    for (auto& f : c->_foods)
      if (f) f->Rollback();
    if (motion && motion->Animator()) motion->Animator()->PauseAnimation();
    c->ShowCompleted();
  };
  if (!m) return done();
  eng::Ref<MotionStateMachine> mref = m;
  // The character waits first and takes one bite for the whole meal. If it is gone by then, the
  // ending runs directly.
  m->ChangeState(m->WaitState, false, nullptr, [mref, done] {
    MotionStateMachine* motion = mref.get();
    if (!motion) return done();
    Bite::Take(motion, ESound::jelly_eat_jelly, done);
  });
}

}  // namespace Supermarket
