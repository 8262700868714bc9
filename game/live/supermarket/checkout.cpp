/*
 * Runs the checkout, from the filled basket to the start of the live show. OrderItemsHandler swaps
 * the shelves for the scanner and hands it the basket's products; a product that reports
 * OnScanItem locks dragging while the scan line runs and the receipt is printed. Once no active
 * product is left on the counter, CheckOrderingCompleted calls the controller, which brings up the
 * Buy button. BuyItemsCompletedHandler then takes the stored total once and starts the show after
 * a delay. The scanned ids link the two halves: they decide whether the meal can be served.
 */
#include "game/live/supermarket/checkout.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/random.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration.h"
#include "game/core/money/money_manager.h"
#include "game/framework/helper.h"
#include "game/live/supermarket/eating_show.h"
#include "uikit/wiring.h"

namespace Supermarket {

using Framework::AudioHelper;

// ---- BillLine ----

void BillLine::SetData(std::string name, int price) {
  _itemName = std::move(name);
  _time = 1;
  _totalPrice = price;
  Write();
}

// Adds one more unit to the line: a product at 30 scanned twice goes from x1 and 30 to x2 and 60.
void BillLine::UpdatePrice(int price) {
  _totalPrice += price;
  ++_time;
  Write();
}

// The count and the sum live in the fields, so a missing text loses the display but not the amount
// that Total reads.
void BillLine::Write() {
  if (_itemNameText) _itemNameText->text = _itemName + " x" + std::to_string(_time);
  if (_priceText) _priceText->text = std::to_string(_totalPrice);
}

// ---- ScanMachine ----

void ScanMachine::OnInitialized(SupermarketController* controller) {
  // These references are used further down without a null test, so they have to be wired before
  // the first checkout.
  GameScenes::CheckWired(TypeName(), {{"_billLine", _billLine},
                                      {"_billContainer", _billContainer},
                                      {"_totalText", _totalText},
                                      {"_scanSr", _scanSr},
                                      {"_scanLineTf", _scanLineTf},
                                      {"_containerFood", _containerFood},
                                      {"_billGo", _billGo},
                                      {"_introGo", _introGo}});
  _supermarketController = controller;
  _cameraMain = eng::Camera::main();
  _foodsDictionary.clear();
  // The receipt and the scan line both start out of sight: the first scan turns the receipt on,
  // and ScanAnimation scales the line up for its run.
  _billGo->SetActive(false);
  _scanLineTf->set_localScale(eng::Vector3::zero());
}

void ScanMachine::SetActive(bool active) {
  gameObject()->SetActive(active);
  _introGo->SetActive(active);
}

void ScanMachine::SetData(const std::vector<OrderingFood*>& foods) {
  _orderingFoods.clear();
  _orderedIds.clear();
  eng::Transform* counter = _containerFood.get();
  eng::Random& random = eng::Random::Shared();
  for (OrderingFood* food : foods) {
    if (!food) continue;
    _orderingFoods.emplace_back(food);
    _orderedIds.push_back(food->Id());
    food->transform()->SetParent(counter, false);
    food->transform()->set_localScale(eng::Vector3::one());
    float hw = food->HalfWidth(), hh = food->HalfHeight();
    // The half size is taken off the spread so that the whole product stays inside it: a half
    // width of 0.5 leaves x between -4.5 and 4.5.
    float x = random.Range(-(kSpreadX - hw), kSpreadX - hw);
    float y = random.Range(-(kSpreadY - hh), kSpreadY - hh);
    food->transform()->set_localPosition({x, y, 0});
    food->OnScanItem.Connect(this, [this](OrderingFood* f) { OnScanItemHandler(f); });
    food->AddCollider();
    food->InitializedBuying(_scanSr->transform());
  }
}

bool ScanMachine::CheckHit(eng::Collider2D* collider, OrderingFood*& clickable) {
  clickable = collider ? collider->gameObject()->GetComponent<OrderingFood>() : nullptr;
  return clickable != nullptr;
}

// Passes one pointer gesture on to the product it started on, and ignores input while a scan has
// dragging locked.
void ScanMachine::Update() {
  if (!_draggable) return;
  eng::Input& input = eng::Input::Get();
  if (input.GetMouseButtonDown(0)) {
    // Tested on the press and kept for the whole gesture, so a drag begun on the UI moves no
    // product even after it leaves the UI.
    _isOverUi = Helper::IsPointerOverUIElement();
    if (!_isOverUi) {
      eng::Camera* cam = _cameraMain ? _cameraMain.get() : eng::Camera::main();
      eng::Vector2 m = input.mousePosition();
      eng::Vector3 p = cam ? cam->ScreenToWorldPoint({m.x, m.y, 0}) : eng::Vector3{};
      // A ray without direction works as a point test for the collider under the pointer.
      if (eng::RaycastHit2D hit = eng::Physics2D::Raycast({p.x, p.y}, {0, 0})) {
        OrderingFood* found = nullptr;
        _hitItemStatus = CheckHit(hit.collider, found);
        _clickable = found;
        if (found) found->OnMouseButtonDown();
      }
      _isDown = true;
    }
  }
  if (input.GetMouseButton(0) && !_isOverUi && _isDown && _hitItemStatus)
    if (OrderingFood* f = _clickable.get()) f->OnMouseButtonDrag();
  if (input.GetMouseButtonUp(0) && !_isOverUi && _hitItemStatus) {
    _isDown = false;
    if (OrderingFood* f = _clickable.get()) f->OnMouseButtonUp();
  }
}

void ScanMachine::OnScanItemHandler(OrderingFood* food) {
  if (!food) return;
  _introGo->SetActive(false);
  _billGo->SetActive(true);
  // A second product must not start its scan while the line is moving, as both would drive the
  // same line. The animation's last callback unlocks this again.
  _draggable = false;
  AudioHelper::PlaySound(ESound::SPMK_Pay_machine);
  // The tweens end later, when either object may be gone, so the callbacks hold references and
  // test them. Name and price are copied, so the receipt line doesn't need the product to be
  // alive.
  eng::Ref<ScanMachine> self = this;
  eng::Ref<OrderingFood> scanned = food;
  std::string name = food->FoodName();
  int price = food->Price();
  ScanAnimation(
      [self, name, price] {
        if (ScanMachine* m = self.get()) m->AddBillLine(name, price);
        Vibration::Vibrate(kVibrationMs);
      },
      [self, scanned] {
        ScanMachine* m = self.get();
        if (!m) return;
        // Unlocked before the slide, so the next product can be picked up while this one is still
        // moving away.
        m->_draggable = true;
        OrderingFood* f = scanned.get();
        if (!f) return m->CheckOrderingCompleted(nullptr);
        // Without its collider the sliding product can't be grabbed and scanned again.
        f->RemoveCollider();
        eng::DOLocalMoveX(f->transform(), f->transform()->localPosition().x + kSlideX,
                          kSlideSeconds)
            .SetTarget(f->transform())
            .OnComplete([self, scanned] {
              OrderingFood* food = scanned.get();
              if (food) {
                // Switched off as well as destroyed, because the counter check skips inactive
                // products.
                food->gameObject()->SetActive(false);
                eng::Object::Destroy(food->gameObject());
              }
              if (ScanMachine* sm = self.get()) sm->CheckOrderingCompleted(food);
            });
      });
}

// Runs the line from -0.4 up to 0.6 and then down to -0.6, half a second each way. The receipt is
// written at the top, after 0.5 s, and the completion callback comes at the bottom, after about 1
// s.
void ScanMachine::ScanAnimation(std::function<void()> onTriggerBillLine,
                                std::function<void()> onAnimationCompleted) {
  _scanSr->set_sprite(_buttonOnSprite);
  eng::Transform* line = _scanLineTf.get();
  line->set_localPosition({0, kLineFrom, 0});
  line->set_localScale(eng::Vector3::one());
  eng::Ref<ScanMachine> self = this;
  eng::Ref<eng::Transform> lineRef = line;
  eng::DOLocalMoveY(line, kLineUp, kLineSeconds)
      .SetEase(eng::Ease::Linear)
      .SetTarget(line)
      .OnComplete([self, lineRef, onTriggerBillLine, onAnimationCompleted] {
        if (onTriggerBillLine) onTriggerBillLine();
        eng::Transform* l = lineRef.get();
        if (!l) return;
        eng::DOLocalMoveY(l, kLineDown, kLineSeconds)
            .SetEase(eng::Ease::Linear)
            .SetTarget(l)
            .OnComplete([self, lineRef, onAnimationCompleted] {
              ScanMachine* m = self.get();
              if (m)
                if (eng::SpriteRenderer* sr = m->_scanSr.get()) sr->set_sprite(m->_buttonOffSprite);
              if (eng::Transform* l2 = lineRef.get()) l2->set_localScale(eng::Vector3::zero());
              if (onAnimationCompleted) onAnimationCompleted();
            });
      });
}

// Lines are keyed by product name, so scans at 30, 30 and 45 under two names give lines of 60 and
// 45 and a total of 105. A line that no longer exists is replaced by a new one.
void ScanMachine::AddBillLine(const std::string& name, int price) {
  auto it = _foodsDictionary.find(name);
  if (it != _foodsDictionary.end() && it->second) {
    it->second->UpdatePrice(price);
  } else {
    BillLine* line = eng::Instantiate(_billLine.get(), _billContainer.get());
    line->gameObject()->SetActive(true);
    line->SetData(name, price);
    _foodsDictionary[name] = line;
  }
  UpdateTotalText();
}

// Summed afresh from the lines, so there is no running total to keep in step with them.
int ScanMachine::Total() const {
  int sum = 0;
  for (const auto& [name, line] : _foodsDictionary)
    if (line) sum += line->TotalPrice();
  return sum;
}

void ScanMachine::UpdateTotalText() { _totalText->text = std::to_string(Total()); }

// Looks for an active product other than the one just finished, which is passed in because it may
// still be a child of the counter. When two slides overlap, the first to end finds the second
// still active and leaves the report to it.
void ScanMachine::CheckOrderingCompleted(const OrderingFood* despawned) {
  eng::Transform* counter = _containerFood.get();
  for (int i = 0; i < counter->childCount(); ++i) {
    eng::Transform* child = counter->GetChild(i);
    if (child->gameObject()->activeSelf() &&
        child->gameObject()->GetComponent<OrderingFood>() != despawned)
      return;
  }
  if (SupermarketController* c = _supermarketController.get()) c->OrderingCompletedHandler();
}

// ---- the controller's checkout handlers ----

void SupermarketController::OrderItemsHandler() {
  _inputHandler->EnableToDrag(false);
  _itemContainer->gameObject()->SetActive(false);
  _storeGo->SetActive(false);
  // Nothing is left to scroll: the arrows go with the shelves.
  if (StoreScreen* screen = Screen())
    for (eng::Button* arrow : {screen->LeftButton(), screen->RightButton()})
      if (arrow) arrow->gameObject()->SetActive(false);
  // Activating the scanner comes before SetData, so the products are laid out on a counter that is
  // already in use.
  ScanMachine* scanner = _scanMachine.get();
  scanner->SetActive(true);
  std::vector<OrderingFood*> foods = _basket->GetOrderingFoods();
  // The scanned products go away; what they cost is kept for the payment.
  _orderTotal = _basket->GetTotalPrice();
  _basket->gameObject()->SetActive(false);
  scanner->SetData(foods);
}

void SupermarketController::OrderingCompletedHandler() {
  if (StoreScreen* screen = UiManager->ShowScreen<StoreScreen>()) screen->SetActiveBuyButton(true);
}

// GenData skips ids it doesn't know and stops when the spots run out, so both cases are ruled out
// here, before payment. Four products on three spots, for instance, are refused.
bool SupermarketController::CanServe() const {
  const ScanMachine* scanner = _scanMachine.get();
  const LivestreamController* show = _livestreamController.get();
  if (!scanner || !show || !_asset) return false;
  if (scanner->OrderedIds().size() > show->_points.size()) {
    eng::Log::Error("Supermarket: {} products bought but {} serving spots",
                    scanner->OrderedIds().size(), show->_points.size());
    return false;
  }
  for (int id : scanner->OrderedIds())
    if (!_asset->GetData(id)) {
      eng::Log::Error("Supermarket: product {} is not in the catalogue", id);
      return false;
    }
  return true;
}

void SupermarketController::BuyItemsCompletedHandler() {
  // A second press on Buy ends here, so the order is charged once. The flag is set after CanServe
  // passes, which leaves a refused order unpaid.
  if (_paid) return;
  try {
    // Nothing is paid for a meal that could not be served.
    if (!CanServe()) throw std::runtime_error("the products bought cannot be served");
    _paid = true;
    if (MoneyManager* money = MoneyManager::Instance()) money->UpdateMoney(-_orderTotal);
    eng::StartRoutine(this, StartShowAfterDelay());
  } catch (const std::exception& e) {
    eng::Log::Error("ex :{}", e.what());
    _wayHomePanel->SetActive(true);
  }
}

eng::Routine SupermarketController::StartShowAfterDelay() {
  co_await eng::WaitForSeconds(kShowDelay);
  // Serving throws when a template or a spot is missing; the catch then offers the way home.
  try {
    _scanMachine->SetActive(false);
    UiManager->HideScreen<StoreScreen>();
    UiManager->ShowScreen<LiveScreen>();
    _livestreamController->gameObject()->SetActive(true);
    _livestreamController->StartLivestream(this);
  } catch (const std::exception& e) {
    eng::Log::Error("ex :{}", e.what());
    _wayHomePanel->SetActive(true);
  }
}

}  // namespace Supermarket
