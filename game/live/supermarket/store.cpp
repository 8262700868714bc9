/*
 * Runs the shopping part of the supermarket, from the opening doors to a filled basket. The input
 * handler sorts each press into a scroll of the shelves or a click, and the controller passes a
 * click to the clickable object under the pointer. A shelf item or the ad machine then takes a
 * free basket slot, marks it Moving and flies a copy of the product there; on landing the slot
 * becomes Placed and the controller refreshes count, price and order button. Slot states are the
 * shared record between these parts, so whoever takes a slot must also fill or free it.
 */
#include "game/live/supermarket/store.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/random.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/framework/helper.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/live/supermarket/checkout.h"
#include "game/live/supermarket/eating_show.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace Supermarket {

using Framework::AudioHelper;
using Games::GameConfig;

namespace {

void SetLocalX(eng::Transform* t, float x) {
  eng::Vector3 p = t->localPosition();
  t->set_localPosition({x, p.y, p.z});
}

}  // namespace

// ---- OrderingFood ----

float OrderingFood::HalfWidth() const {
  // The sprite's own size is multiplied by the full world scale and halved: 2 units wide at scale
  // 1.5 gives 1.5. The absolute value keeps a mirrored picture, with negative scale, from giving a
  // negative width; no picture gives 0.
  const eng::SpriteRenderer* sr = _food.get();
  if (!sr || !sr->sprite()) return 0;
  return sr->sprite()->worldSize().x * std::abs(sr->transform()->lossyScale().x) / 2;
}

float OrderingFood::HalfHeight() const {
  const eng::SpriteRenderer* sr = _food.get();
  if (!sr || !sr->sprite()) return 0;
  return sr->sprite()->worldSize().y * std::abs(sr->transform()->lossyScale().y) / 2;
}

void OrderingFood::SetSprite(const eng::Sprite* sprite) {
  if (eng::SpriteRenderer* sr = _food.get()) sr->set_sprite(sprite);
}

void OrderingFood::SetData(std::string name, int price, int id) {
  _foodName = std::move(name);
  _price = price;
  _id = id;
}

// Tilts the product by a random whole number of degrees and records that pose as the place to
// return to after a failed drag. The product must therefore already stand at its resting place
// when this is called.
void OrderingFood::InitializedBuying(eng::Transform* target) {
  int degrees = eng::Random::Shared().Range(-10, 10);
  transform()->set_localEulerAngles({0, 0, static_cast<float>(degrees)});
  _cachedEuler = transform()->localEulerAngles();
  _cachedPosition = transform()->localPosition();
  _target = target;
  _mainCamera = eng::Camera::main();
}

// Replaces the old collider with a rectangle around the current sprite. The corners are in the
// sprite's unscaled units because the collider sits on the picture's own object, whose transform
// scales it. Without a sprite the product is left with no collider.
void OrderingFood::AddCollider() {
  RemoveCollider();
  eng::SpriteRenderer* sr = _food.get();
  if (!sr || !sr->sprite()) return;
  eng::Vector2 half = sr->sprite()->worldSize() / 2;
  auto* c = sr->gameObject()->AddComponent<eng::PolygonCollider2D>();
  c->set_points({{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
}

void OrderingFood::RemoveCollider() {
  // Removal has to be immediate: with a deferred destroy the same component would be found again
  // and the loop would not end.
  if (eng::SpriteRenderer* sr = _food.get())
    while (auto* c = sr->gameObject()->GetComponent<eng::PolygonCollider2D>())
      eng::Engine::Current().DestroyImmediate(c);
}

// Raises and fades the picture, not the product's root object. The callback runs even without a
// picture, at once, because the basket relies on it to free the slot.
void OrderingFood::FadeOut(float duration, std::function<void()> onCompleted) {
  eng::SpriteRenderer* sr = _food.get();
  if (!sr) {
    if (onCompleted) onCompleted();
    return;
  }
  eng::DOLocalMoveY(sr->transform(), Basket::kFadeRise, duration).SetTarget(sr->transform());
  eng::DOFade(sr, 0, duration).SetTarget(sr).OnComplete(std::move(onCompleted));
}

// Uses the camera cached by InitializedBuying, or the main camera before that. The converted depth
// is replaced by the caller's z, so a dragged product stays on its plane; with no camera the
// result is the origin at that z.
eng::Vector3 OrderingFood::WordPosition(eng::Vector2 screen, float z) const {
  eng::Camera* cam = _mainCamera ? _mainCamera.get() : eng::Camera::main();
  eng::Vector3 p = cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : eng::Vector3{};
  p.z = z;
  return p;
}

// Its colliders go with it: destroying them here, while the engine takes the object down, would
// pull them out from under it.
void OrderingFood::OnDestroy() { OnScanItem.DisconnectAll(); }

void OrderingFood::OnMouseButtonDown() {
  if (!OnCounter()) return;
  transform()->set_localEulerAngles({});
}

void OrderingFood::OnMouseButtonDrag() {
  if (!OnCounter() || _isTriggered) return;
  eng::Vector3 to = WordPosition(eng::Input::Get().mousePosition(), 0);
  eng::Vector3 at = transform()->position();
  // Moves a share of the remaining distance each frame, so the product trails the finger and slows
  // as it nears. The clamp stops a long frame from overshooting: at speed 20, 0.01 s covers 0.2 of
  // the way, while 0.1 s would give 2 and is cut to 1.
  float k = std::clamp(eng::Time::deltaTime() * _dragSpeed, 0.0f, 1.0f);
  transform()->set_position(at + (to - at) * k);
  if (eng::Transform* target = _target.get();
      target &&
      eng::Vector3::Distance(transform()->position(), target->position()) < kScanDistance) {
    // Set before the signal goes out, so that further drag calls do not scan the product again and
    // the release does not put it back on the counter.
    _isTriggered = true;
    OnScanItem.Emit(this);
  }
}

// A release before the scan returns the product to its cached place and tilt, undoing the
// straightening done on the press.
void OrderingFood::OnMouseButtonUp() {
  if (!OnCounter() || _isTriggered) return;
  transform()->set_localEulerAngles(_cachedEuler);
  transform()->set_localPosition(_cachedPosition);
}

// Builds the basket copy of a shelf product under the given slot. The price is a separate argument
// because the ad machine gives the product for 0 while the shelf passes the catalogue price.
OrderingFood* MakeOrderingFood(const OrderingFood* prefab, eng::Transform* parent,
                               eng::SpriteRenderer* shelfPicture, const SupermarketItemData& data,
                               int price) {
  OrderingFood* copy = eng::Instantiate(prefab, parent);
  copy->gameObject()->SetActive(true);
  // The copy is left at the world origin, not at its slot; callers place it at its starting point
  // and then tween its local position to zero, which is the slot.
  copy->transform()->set_position({});
  copy->transform()->set_eulerAngles({});
  // Based on the picture's world scale, so that the copy matches what the shelf shows whatever the
  // shelf's parents are scaled by. The sign is dropped, so a mirrored shelf yields an unmirrored
  // copy.
  float s = std::abs(shelfPicture->transform()->lossyScale().x) * ItemBase::kBasketScale;
  copy->transform()->set_localScale({s, s, 1});
  copy->SetSprite(shelfPicture->sprite());
  copy->SetData(data.LocalizedName(), price, data.Id);
  copy->gameObject()->set_name("Bought" + data.ObjectName());
  return copy;
}

// ---- Basket ----

void Basket::OnInitialized(SupermarketController* controller) { _controller = controller; }

// Gives the first free slot in list order, or null when none is free. Nothing is reserved: the
// caller has to set Food and state itself before anyone else asks. The pointer goes into _point
// and holds only while that list is not resized.
PointData* Basket::GetPointData() {
  for (PointData& p : _point)
    if (p.state == State::Free) return &p;
  return nullptr;
}

// A slot counts as taken from the moment a product starts flying to it until a removed one has
// faded out. A basket without slots is full.
bool Basket::IsFull() const {
  return std::none_of(_point.begin(), _point.end(),
                      [](const PointData& p) { return p.state == State::Free; });
}

// Includes products still in flight or fading out, unlike GetTotalItem, which counts landed ones
// only.
std::vector<OrderingFood*> Basket::GetOrderingFoods() const {
  std::vector<OrderingFood*> out;
  for (const PointData& p : _point)
    if (p.state != State::Free && p.Food) out.push_back(p.Food.get());
  return out;
}

int Basket::GetTotalItem() const {
  return static_cast<int>(std::count_if(
      _point.begin(), _point.end(), [](const PointData& p) { return p.state == State::Placed; }));
}

int Basket::GetTotalPrice() const {
  int sum = 0;
  for (const PointData& p : _point)
    if (p.state == State::Placed && p.Food) sum += p.Food->Price();
  return sum;
}

// Also counts products on the move, so quick taps cannot commit more than the player has. With 10
// landed and 7 in flight, GetTotalPrice gives 10 and this gives 17.
int Basket::GetReviewPrice() const {
  int sum = 0;
  for (const PointData& p : _point)
    if (p.state != State::Free && p.Food) sum += p.Food->Price();
  return sum;
}

void Basket::RemoveLastPoint() {
  // Ordering is off while a product leaves; UpdateBasket turns it back on afterwards if enough
  // remain.
  if (SupermarketController* c = _controller.get()) c->EnableConfirmOrderButton(false);
  // Searches from the highest slot down, so "last" means position in the basket, not the order of
  // buying. The test decrements before the body runs: for 3 slots i takes 2, 1, 0, without the
  // unsigned index wrapping inside the loop.
  for (size_t i = _point.size(); i-- > 0;) {
    PointData& slot = _point[i];
    if (slot.state != State::Placed) continue;
    // Moving takes the slot out of the count at once and keeps it from being refilled or emptied a
    // second time during the fade.
    slot.state = State::Moving;
    OrderingFood* food = slot.Food.get();
    eng::Ref<Basket> self = this;
    // Captures the index and a checked reference instead of a slot pointer, since the basket may
    // be gone when the fade ends.
    auto done = [self, i] {
      Basket* b = self.get();
      if (!b || i >= b->_point.size()) return;
      PointData& s = b->_point[i];
      if (OrderingFood* f = s.Food.get()) eng::Object::Destroy(f->gameObject());
      s.Food = nullptr;
      s.state = State::Free;
      if (SupermarketController* c = b->_controller.get()) c->UpdateBasket();
    };
    if (food)
      food->FadeOut(kFadeSeconds, done);
    else
      done();
    return;
  }
  // Nothing placed: the count is as it was.
  if (SupermarketController* c = _controller.get()) c->UpdateBasket();
}

void Basket::OnMouseButtonDown() {
  if (Jelly::ItemAnimator* a = _animator.get()) a->ShowUp();
  RemoveLastPoint();
}

// ---- ItemBase ----

void ItemBase::OnInit(SupermarketController* controller) {
  Controller = controller;
  // The catalogue entry is looked up once by Id and kept. A null _data also makes later presses on
  // this item do nothing.
  _data = controller && controller->Asset() ? controller->Asset()->GetData(Id) : nullptr;
  if (!_data) {
    eng::Log::Error("Supermarket: shelf item {} has no product {} in the catalogue; it is hidden",
                    gameObject()->name(), Id);
    gameObject()->SetActive(false);
    return;
  }
  if (_priceText) _priceText->text = std::to_string(_data->Price);
  if (_nameText) _nameText->text = _data->LocalizedName();
}

eng::SpriteRenderer* ItemBase::GetFirstItem() const {
  return _itemsSr.empty() ? nullptr : _itemsSr.front().get();
}

void ItemBase::SetEnableBoxCollider(bool enable) {
  if (_collider) _collider->set_enabled(enable);
}

// Swings the picture from one side to the other as a refusal. _isCountdown blocks further taps
// until the swing is over, so shakes do not pile up.
void ItemBase::Shake(eng::Transform* t) {
  if (!t) return;
  _isCountdown = true;
  eng::Tweens::Kill(t);
  t->set_localEulerAngles({0, 0, -kShakeAngle});
  eng::Ref<ItemBase> self = this;
  eng::Ref<eng::Transform> target = t;
  eng::DOLocalRotate(t, {0, 0, kShakeAngle}, kShakeStep)
      .SetEase(eng::Ease::Linear)
      .SetLoops(kShakeLoops, eng::LoopType::Yoyo)
      .SetTarget(t)
      .OnComplete([self, target] {
        // The swing ends at one of its two extremes, so the picture has to be set upright by hand.
        if (eng::Transform* tt = target.get()) tt->set_localEulerAngles({});
        if (ItemBase* i = self.get()) i->_isCountdown = false;
      });
}

// Buys one product. The checks run in order: item busy, basket full, money short. A refused tap
// shakes the picture and takes no slot; no money is deducted here.
void ItemBase::OnMouseButtonDown() {
  SupermarketController* c = Controller.get();
  eng::SpriteRenderer* picture = GetFirstItem();
  if (_isCountdown || !c || !_data || !picture) return;
  Basket* basket = c->GetBasket();
  if (!basket) return;
  if (basket->IsFull()) {
    Shake(picture->transform());
    c->FullBasketTrigger();
    return;
  }
  int money = DataManager::Instance()->GetData<DataUser>()->GetMoney();
  // The sum is made in 64 bits so that large prices cannot overflow int. Products already in the
  // basket count too: with 30 coins and 17 in the basket, a price of 15 needs 32 and is refused,
  // while 13 passes exactly.
  if (static_cast<long long>(money) <
      static_cast<long long>(basket->GetReviewPrice()) + _data->Price) {
    Shake(picture->transform());
    Vibration::Vibrate(kShortVibrationMs);
    if (UIManager* ui = c->UiManager.get()) ui->ShowPopup<NotEnoughMoneyPopup>();
    return;
  }
  // The item stays locked through the flight and the pop of the returning picture, not just until
  // the copy lands.
  _isCountdown = true;
  // Cannot be null here: IsFull was false just above and nothing has taken a slot since.
  PointData* slot = basket->GetPointData();
  OrderingFood* copy =
      MakeOrderingFood(c->OrderingFoodPrefab(), slot->Point.get(), picture, *_data, _data->Price);
  picture->gameObject()->SetActive(false);
  slot->Food = copy;
  slot->state = State::Moving;
  // The copy is already a child of the slot, so starting at the picture's world position and
  // tweening to local zero carries it from shelf to slot.
  copy->transform()->set_position(picture->transform()->position());
  eng::Ref<ItemBase> self = this;
  eng::Ref<Basket> basketRef = basket;
  eng::Ref<OrderingFood> food = copy;
  eng::DOLocalMove(copy->transform(), eng::Vector3::zero(), kFlySeconds)
      .SetEase(eng::Ease::InBack)
      .SetTarget(copy->transform())
      .OnComplete([self, basketRef, food] {
        // The slot is found again by its product, and only one still Moving is promoted, so a slot
        // that has changed hands in the meantime is left alone.
        Basket* b = basketRef.get();
        if (b)
          for (PointData& p : b->_point)
            if (p.Food.get() == food.get() && p.state == State::Moving) p.state = State::Placed;
        ItemBase* item = self.get();
        if (!item) return;
        if (SupermarketController* ctl = item->Controller.get()) ctl->UpdateBasket();
        eng::SpriteRenderer* pic = item->GetFirstItem();
        if (!pic) return;
        // The shelf picture comes back by growing from nothing to local scale 1, which is
        // therefore its resting scale.
        pic->transform()->set_localScale(eng::Vector3::zero());
        pic->gameObject()->SetActive(true);
        eng::DOScale(pic->transform(), 1.0f, kPopSeconds)
            .SetTarget(pic->transform())
            .OnComplete([self] {
              if (ItemBase* i = self.get()) i->_isCountdown = false;
            });
      });
}

// ---- AdMachineButton ----

void AdMachineButton::OnInit(SupermarketController* controller) { _controller = controller; }

// Plays a rewarded video for a free random product. A full basket is turned away first, so that no
// video is watched for a gift that would not fit.
void AdMachineButton::OnMouseButtonDown() {
  SupermarketController* c = _controller.get();
  if (!c || !c->GetBasket()) return;
  if (c->GetBasket()->IsFull()) {
    c->FullBasketTrigger();
    return;
  }
  if (_countdown || (_waitingReward && VideoOnScreen())) return;
  _waitingReward = true;
  eng::Ref<AdMachineButton> self = this;
  AdServices::Rewarded().ShowRewardVideo(
      [self] {
        // The waiting flag is cleared before the gift is handed out, so a gift that gets dropped
        // does not hold up the next press.
        if (AdMachineButton* m = self.get()) {
          m->_waitingReward = false;
          m->HandleMachineAds();
        }
      },
      "");
}

// A video that never came, or was closed before its end, never calls back: the machine takes a
// new press once no video is on screen or waiting to pay.
bool AdMachineButton::VideoOnScreen() {
  auto* ads = dynamic_cast<AdsManager*>(&AdServices::Rewarded());
  // Another video service: its reward is waited for.
  if (!ads) return true;
  return ads->isAdsShowing || AdsManager::actionRewarded;
}

void AdMachineButton::HandleMachineAds() {
  SupermarketController* c = _controller.get();
  if (!c || !c->Asset() || _countdown) return;
  Basket* basket = c->GetBasket();
  // Locks the machine for the whole gift; each early return below has to release it, or the
  // machine would stay dead.
  _countdown = true;
  const SupermarketItemData* data = c->Asset()->PickRandomData();
  // Past the order (the basket is away) or with the basket filled up while the video played, the
  // gift is dropped with a notice.
  bool shopping = basket && basket->gameObject()->activeInHierarchy();
  PointData* slot = shopping ? basket->GetPointData() : nullptr;
  ItemBase* item = data ? c->GetItemInStore(data->Id) : nullptr;
  // The full-basket notice appears only while the basket is on show; after the order the gift ends
  // silently.
  if (!slot) {
    if (shopping) c->FullBasketTrigger();
    _countdown = false;
    return;
  }
  // The gift borrows its picture from the shelf, so a product with no shelf item or no picture
  // there cannot be given.
  if (!data || !item || !item->GetFirstItem()) {
    _countdown = false;
    return;
  }
  if (eng::Transform* lever = _button.get()) {
    eng::Tweens::Kill(lever);
    lever->set_localEulerAngles({});
    // Two yoyo loops make one pull: 0 to 90 degrees and back to 0.
    eng::DOLocalRotate(lever, {0, 0, 90}, kLeverSeconds)
        .SetLoops(2, eng::LoopType::Yoyo)
        .SetTarget(lever)
        .OnComplete([lever = eng::Ref<eng::Transform>(lever)] {
          if (eng::Transform* l = lever.get()) l->set_localEulerAngles({});
        });
  }
  // A price of 0 lets the gift count towards the number of products needed to order without adding
  // to the total.
  OrderingFood* copy =
      MakeOrderingFood(c->OrderingFoodPrefab(), slot->Point.get(), item->GetFirstItem(), *data, 0);
  slot->Food = copy;
  slot->state = State::Moving;
  // Keeps the size MakeOrderingFood worked out before it is set to zero, as the target for
  // growing.
  eng::Vector3 scale = copy->transform()->localScale();
  copy->transform()->set_localScale(eng::Vector3::zero());
  if (eng::Transform* spawn = _spawnPoint.get()) copy->transform()->set_position(spawn->position());
  eng::Ref<AdMachineButton> self = this;
  eng::Ref<OrderingFood> food = copy;
  eng::Ref<Basket> basketRef = basket;
  // The copy grows fully at the spawn point before it flies; the slot stays Moving through both
  // steps and counts only after the second.
  eng::Sequence seq = eng::Tweens::Sequence();
  seq.Append(eng::DOScale(copy->transform(), scale, kGrowSeconds));
  seq.Append(eng::DOLocalMove(copy->transform(), eng::Vector3::zero(), kFlySeconds)
                 .SetEase(eng::Ease::InBack));
  seq.SetTarget(copy->transform()).OnComplete([self, food, basketRef] {
    if (Basket* b = basketRef.get())
      for (PointData& p : b->_point)
        if (p.Food.get() == food.get() && p.state == State::Moving) p.state = State::Placed;
    AdMachineButton* m = self.get();
    if (!m) return;
    if (SupermarketController* ctl = m->_controller.get()) ctl->UpdateBasket();
    // The machine rests for kRestSeconds after the landing before it accepts another press.
    eng::Tweens::DelayedCall(kRestSeconds, [self] {
      if (AdMachineButton* mm = self.get()) mm->_countdown = false;
    });
  });
}

// ---- IceCreamShelf ----

void IceCreamShelf::OnInit() {
  // While the freezer is shut its own collider takes the tap and the products' colliders are off,
  // so the first tap opens the doors instead of buying.
  _isOpen = false;
  if (_boxCollider2D) _boxCollider2D->set_enabled(true);
  for (auto& item : _items)
    if (item) item->SetEnableBoxCollider(false);
}

// Rocks both doors without end as a hint to tap. Only OpenDoor stops this, by killing the tweens.
void IceCreamShelf::OnShow() {
  if (_isOpen) return;
  if (eng::Transform* l = _leftDoor.get())
    eng::DOLocalMoveX(l, -kWobble, kWobbleSeconds).SetLoops(-1, eng::LoopType::Yoyo).SetTarget(l);
  if (eng::Transform* r = _rightDoor.get())
    eng::DOLocalMoveX(r, kWobble, kWobbleSeconds).SetLoops(-1, eng::LoopType::Yoyo).SetTarget(r);
}

// The freezer's collider goes off at once but the products' come on only when the right door has
// finished sliding, so nothing can be bought through a moving door. With no right door they come
// on immediately.
void IceCreamShelf::OpenDoor() {
  _isOpen = true;
  if (_boxCollider2D) _boxCollider2D->set_enabled(false);
  eng::Transform* l = _leftDoor.get();
  eng::Transform* r = _rightDoor.get();
  if (l) {
    // The endless rocking must be killed first, or it would keep writing the same x as the opening
    // slide.
    eng::Tweens::Kill(l);
    eng::DOLocalMoveX(l, -kOpenX, kOpenSeconds).SetTarget(l);
  }
  eng::Ref<IceCreamShelf> self = this;
  auto open = [self] {
    if (IceCreamShelf* s = self.get())
      for (auto& item : s->_items)
        if (item) item->SetEnableBoxCollider(true);
  };
  if (!r) return open();
  eng::Tweens::Kill(r);
  eng::DOLocalMoveX(r, kOpenX, kOpenSeconds).SetTarget(r).OnComplete(open);
}

void IceCreamShelf::OnMouseButtonDown() {
  if (!_isOpen) OpenDoor();
}

// ---- Door ----

void Door::Hide(float duration) {
  // Shuts both doors by bringing them to local x 0. They are reactivated first because Open
  // switches them off at its end; a duration of 0 or less places them without a tween.
  for (eng::Transform* t : {_leftDoor.get(), _rightDoor.get()}) {
    if (!t) continue;
    t->gameObject()->SetActive(true);
    if (duration <= 0) {
      SetLocalX(t, 0);
    } else {
      eng::DOLocalMoveX(t, 0, duration).SetTarget(t);
    }
  }
}

void Door::Open(float duration, std::function<void()> onCompleted) {
  AudioHelper::PlaySound(ESound::SPMK_Open_door_SPMK);
  if (eng::Transform* l = _leftDoor.get())
    eng::DOLocalMoveX(l, -kOpenX, duration).SetEase(eng::Ease::OutQuad).SetTarget(l);
  eng::Ref<Door> self = this;
  // Completion hangs on the right door's tween alone. The caller's callback runs even if the door
  // object is gone by then, and at once if there is no right door.
  auto done = [self, onCompleted = std::move(onCompleted)] {
    if (Door* d = self.get())
      for (eng::Transform* t : {d->_leftDoor.get(), d->_rightDoor.get()})
        if (t) t->gameObject()->SetActive(false);
    if (onCompleted) onCompleted();
  };
  eng::Transform* r = _rightDoor.get();
  if (!r) return done();
  eng::DOLocalMoveX(r, kOpenX, duration).SetEase(eng::Ease::OutQuad).SetTarget(r).OnComplete(done);
}

// ---- InputHandler ----

bool InputHandler::IsPointerOverUIObject() { return Helper::IsPointerOverUIElement(); }

void InputHandler::SetButtons(eng::Button* left, eng::Button* right) {
  _leftButton = left;
  _rightButton = right;
}

// The step is in world units but the limits are local, so the target is moved first and its local
// x clamped afterwards.
void InputHandler::MoveBy(float dx) {
  eng::Transform* t = _target.get();
  if (!t) return;
  eng::Vector3 p = t->position();
  t->set_position({p.x + dx, p.y, p.z});
  SetLocalX(t, std::clamp(t->localPosition().x, _minX, _maxX));
}

// Slides by one page, clamped to the ends: from x 3 with a step of 5 and a maximum of 6 it stops
// at 6.
void InputHandler::Page(float dx) {
  eng::Transform* t = _target.get();
  if (!t) return;
  // With dragging off, Update returns before its own MoveBy and does not fight the slide. Zeroing
  // the speed keeps an earlier glide from resuming when dragging comes back.
  _draggable = false;
  _velocity = 0;
  float to = std::clamp(t->localPosition().x + dx, _minX, _maxX);
  eng::Ref<InputHandler> self = this;
  eng::DOLocalMoveX(t, to, kPageSeconds).SetTarget(t).OnComplete([self] {
    if (InputHandler* h = self.get()) h->_draggable = true;
  });
}

// Moving left adds to x: the shelves shift right to bring those on the left into view.
void InputHandler::MoveLeft() { Page(kPage); }
void InputHandler::MoveRight() { Page(-kPage); }

void InputHandler::CheckButtons() {
  eng::Transform* t = _target.get();
  if (!t) return;
  float x = t->localPosition().x;
  // The highest x is the left end of the store, so the left button goes dead there, and the right
  // one at the lowest x.
  if (eng::Button* l = _leftButton.get()) l->interactable = x < _maxX;
  if (eng::Button* r = _rightButton.get()) r->interactable = x > _minX;
}

void InputHandler::EndDrag() {
  if (_isDragging)
    OnDragEnd();
  else
    OnClick();
}

void InputHandler::Update() {
  eng::Input& input = eng::Input::Get();
  if (input.GetKeyDown(eng::Key::Left)) MoveLeft();
  if (input.GetKeyDown(eng::Key::Right)) MoveRight();
  // The arrow keys are read before this test, so they work even while dragging is off.
  if (!_draggable) return;
  float x = input.mousePosition().x;
  if (input.GetMouseButtonDown(0)) {
    // Where the press began decides the whole gesture: one that starts on the UI neither scrolls
    // nor clicks the store, even if the pointer later leaves the UI.
    _isOverUi = IsPointerOverUIObject();
    if (_isOverUi) return;
    _isClicking = true;
    _isDragging = false;
    _lastMousePositionX = x;
  }
  if (input.GetMouseButton(0) && _isClicking && !_isOverUi) {
    // Compared with the pointer's place in the previous frame. Once set, the flag lasts until the
    // next press, so a gesture that scrolled does not end as a click when the finger comes to
    // rest.
    if (std::abs(_lastMousePositionX - x) > kDragThreshold) _isDragging = true;
    _velocity = (x - _lastMousePositionX) * _dragSpeed * eng::Time::deltaTime();
    _lastMousePositionX = x;
    MoveBy(_velocity);
  } else {
    // After release the last speed carries on and shrinks by the friction factor each frame: at
    // 0.9, a step of 0.2 becomes 0.18, then 0.162. Below kStopSpeed it is set to zero to end the
    // tail.
    _velocity *= _friction;
    MoveBy(_velocity);
    if (std::abs(_velocity) < kStopSpeed) _velocity = 0;
  }
  if (input.GetMouseButtonUp(0) && !_isOverUi && _isClicking) {
    _isClicking = false;
    EndDrag();
  }
  CheckButtons();
}

// ---- SupermarketController ----

StoreScreen* SupermarketController::Screen() const { return UiManager->GetScreen<StoreScreen>(); }

void SupermarketController::Awake() {
  // The shelves follow a single pointer, so a second finger must not disturb the drag.
  eng::Input::Get().multiTouchEnabled = false;
  Initialized();
}

void SupermarketController::OnEnable() {
  // The connection is kept so that OnDisable can drop it; otherwise each disable and enable would
  // add another handler and one click would act several times.
  _clicked = _inputHandler->OnClickedAction.Connect(this, [this] { OnClickedHandler(); });
}

void SupermarketController::OnDisable() { _clicked.Disconnect(); }

void SupermarketController::Initialized() {
  // The lines below use these references without null checks, so they all have to be wired in the
  // scene.
  GameScenes::CheckWired(TypeName(), {{"_inputHandler", _inputHandler},
                                      {"_itemContainer", _itemContainer},
                                      {"_storeGo", _storeGo},
                                      {"_basket", _basket},
                                      {"_orderingFood", _orderingFood},
                                      {"adMachineButton", adMachineButton},
                                      {"_scanMachine", _scanMachine},
                                      {"_door", _door},
                                      {"_iceCreamShelf", _iceCreamShelf},
                                      {"_livestreamController", _livestreamController},
                                      {"UiManager", UiManager},
                                      {"_wayHomePanel", _wayHomePanel}});
  // Inactive shelf items are initialised as well, so they have their product data if they are
  // switched on later.
  for (ItemBase* item : _itemContainer->gameObject()->GetComponentsInChildren<ItemBase>(true))
    item->OnInit(this);
  _basket->OnInitialized(this);
  adMachineButton->OnInit(this);
  _scanMachine->OnInitialized(this);
  // Sets the starting stage: shelves and basket on, scan machine and livestream off until their
  // turn comes.
  _scanMachine->SetActive(false);
  _storeGo->SetActive(true);
  _basket->gameObject()->SetActive(true);
  _livestreamController->gameObject()->SetActive(false);
  _door->OnInit();
  _iceCreamShelf->OnInit();
}

void SupermarketController::Start() {
  // The visit begins at the closed doors; the store screen is shown only once the player has
  // opened them.
  if (auto* doors = UiManager->ShowScreen<DoorScreen>())
    doors->OnOpenDoorAction.Connect(this, [this] { OnOpenDoorHandler(); });
  GameSession* session = ServiceLocator::Global()->Get<GameSession>();
  _gameSession = session;
  session->SetActiveCharacter(false);
  if (MoneyManager* money = MoneyManager::Instance()) money->RefreshMoney();
  _door->gameObject()->SetActive(true);
  if (StoreScreen* screen = UiManager->GetScreen<StoreScreen>())
    _inputHandler->SetButtons(screen->LeftButton(), screen->RightButton());
}

void SupermarketController::OnOpenDoorHandler() {
  Door* door = _door.get();
  eng::Ref<SupermarketController> self = this;
  // The shop's buttons are connected and dragging is enabled only when the doors have finished
  // opening, so shopping does not start during the animation. The checked reference covers the
  // controller being destroyed meanwhile.
  door->Open(kDoorSeconds, [self] {
    SupermarketController* c = self.get();
    if (!c) return;
    c->UiManager->HideScreen<DoorScreen>();
    if (auto* screen = c->UiManager->ShowScreen<StoreScreen>()) {
      InputHandler* input = c->_inputHandler.get();
      if (input) {
        screen->OnMoveLeftClicked.Connect(c, [input] { input->MoveLeft(); });
        screen->OnMoveRightClicked.Connect(c, [input] { input->MoveRight(); });
        input->EnableToDrag(true);
      }
      screen->OnOrderButtonClicked.Connect(c, [c] { c->OrderItemsHandler(); });
      screen->OnBuyButtonClicked.Connect(c, [c] { c->BuyItemsCompletedHandler(); });
      screen->SetActiveShoppingUI(true);
    }
    if (Door* d = c->_door.get()) d->gameObject()->SetActive(false);
    // The freezer starts rocking only now, when the player can see it.
    if (IceCreamShelf* freezer = c->_iceCreamShelf.get()) freezer->OnShow();
  });
}

void SupermarketController::OnClickedHandler() {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  eng::Vector3 p = cam->ScreenToWorldPoint(
      {eng::Input::Get().mousePosition().x, eng::Input::Get().mousePosition().y, 0});
  // A ray with zero direction tests just the point under the pointer. The clickable has to be on
  // the same object as the collider that was hit; parents are not searched.
  eng::RaycastHit2D hit = eng::Physics2D::Raycast({p.x, p.y}, {0, 0}, kRayLength);
  if (!hit) return;
  auto* clickable = hit.collider->gameObject()->GetComponent<IClickable>();
  if (!clickable) return;
  AudioHelper::PlaySound(ESound::click);
  clickable->OnMouseButtonDown();
}

void SupermarketController::UpdateBasket() {
  Basket* basket = _basket.get();
  StoreScreen* screen = Screen();
  if (!basket || !screen) return;
  int n = basket->GetTotalItem();
  screen->SetItemCounter(n);
  screen->SetPrice(basket->GetTotalPrice());
  // Ordering needs at least three landed products: 2 leave the button off, 3 turn it on. Gifts
  // from the machine count, products still in flight do not.
  EnableConfirmOrderButton(n > 2);
}

void SupermarketController::FullBasketTrigger() {
  if (StoreScreen* screen = Screen()) screen->ShowCartFullNotification(kFullNoticeSeconds);
}

void SupermarketController::EnableConfirmOrderButton(bool enable) {
  if (StoreScreen* screen = Screen()) screen->EnableConfirmOrderButton(enable);
}

// Searches inactive shelf items too and returns the first with this id, or null if the store has
// none; the ad machine depends on that null to drop a gift it cannot show.
ItemBase* SupermarketController::GetItemInStore(int id) const {
  eng::Transform* items = _itemContainer.get();
  for (ItemBase* item : items->gameObject()->GetComponentsInChildren<ItemBase>(true))
    if (item->Id == id) return item;
  return nullptr;
}

}  // namespace Supermarket
