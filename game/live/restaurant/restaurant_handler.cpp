/*
 * Keeps the order on the table, prices it, takes payment and starts the meal. The list
 * dishesOnConveyor is the shared state: a tap on a belt dish changes it, and the count, the total
 * and the Pay button's look are worked out from it again. Paying freezes the order through _paid,
 * and the scene loader's callback then hands each picked dish's data to the meal dish with the
 * same index. OnInit registers the screen with the scene's service locator, through which belt
 * dishes and meal dishes reach it.
 */
#include "game/live/restaurant/restaurant_handler.h"

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/live/restaurant/restaurant_manager.h"
#include "game/live/restaurant/restaurant_popups.h"
#include "uikit/wiring.h"

namespace Restaurant {

void RestaurantHandler::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"dishAmountText", dishAmountText},
                                      {"costText", costText},
                                      {"buttonPay", buttonPay},
                                      {"_btnBack", _btnBack}});
  // Setup goes on after the error. The loops below stop at the shorter list, and with fewer than
  // three table places the order cannot fill up, so Pay stays without effect.
  if (tableTransforms.size() < kPlaces || dishesOnTable.size() != kPlaces)
    eng::Log::Error(
        "Restaurant.RestaurantHandler: {} table places and {} table dishes; {} of each "
        "needed",
        tableTransforms.size(), dishesOnTable.size(), kPlaces);
  eng::Input::Get().multiTouchEnabled = false;
  ServiceLocator::ForSceneOf(this)->Register<RestaurantHandler>(this);
  // The empty entries are the free places; without them a tap would find nowhere to put a dish.
  dishesOnConveyor.assign(kPlaces, {});
  buttonPay->onClick.AddListener(this, [this] { OnButtonPayClick(); });
  _btnBack->onClick.AddListener(this, [this] { OnBtnBackClicked(); });
  SetDishAmountUI();
  SetCostUI();
  OnShow();
  MoneyManager::Instance()->RefreshMoney();
}

int RestaurantHandler::FilledPlaces() const {
  int n = 0;
  for (const auto& d : dishesOnConveyor) n += d ? 1 : 0;
  return n;
}

// Empty entries and disabled dishes both count as eaten; a dish disables itself after its last
// portion.
bool RestaurantHandler::IsAllDishesEaten() const {
  for (const auto& d : dishesOnTable)
    if (d && d->enabled()) return false;
  return true;
}

void RestaurantHandler::OnDishOnConvenyorClick(bool isSelect, DishOnConveyor* dish) {
  // The meal is filled from this list after payment, so it must not change any more.
  if (_paid) return;
  const size_t places = std::min<size_t>(dishesOnConveyor.size(), tableTransforms.size());
  if (isSelect) {
    // Takes the lowest free place: with the middle one of three empty, the new dish goes to index
    // 1.
    size_t i = 0;
    while (i < places && dishesOnConveyor[i]) ++i;
    // MoveToTable is not called, so the dish stays on the belt and its next tap is again a pick.
    if (i == places) return;  // every place is taken
    dishesOnConveyor[i] = dish;
    dish->MoveToTable(tableTransforms[i].get());
  } else {
    // The other dishes keep their places; the gap is filled by a later pick. MoveToTable does not
    // use its argument on the way back, so null will do.
    for (auto& place : dishesOnConveyor)
      if (place.get() == dish) place = nullptr;
    dish->MoveToTable(nullptr);
  }
  SetDishAmountUI();
  SetCostUI();
}

void RestaurantHandler::SetDishAmountUI() {
  const int filled = FilledPlaces();
  dishAmountText->text = fmt::format("{0}/{1}", filled, kPlaces);
  if (filled < kPlaces)
    StopButtonPlayAnim();
  else
    StartButtonPlayAnim();
}

void RestaurantHandler::SetCostUI() {
  // Summed afresh on each change: dishes of 12 and 8 give 20, and taking the 8 back gives 12.
  _price = 0;
  for (const auto& d : dishesOnConveyor)
    if (d) _price += d->GetCost();
  costText->text = fmt::format("{0}$", _price);
  if (auto* image = buttonPay->GetComponent<eng::Image>())
    image->set_sprite(_price != 0 ? _buttonOn : _buttonOff);
}

void RestaurantHandler::StartButtonPlayAnim() {
  // Ends a pulse already running, so two loops do not scale the same button.
  StopButtonPlayAnim();
  eng::DOScale(buttonPay->transform(), kPulseScale, kPulseSeconds)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo);
}

void RestaurantHandler::StopButtonPlayAnim() {
  eng::Tweens::Kill(buttonPay->transform());
  // A killed pulse leaves the button at whatever scale it had reached, up to 1.1.
  buttonPay->transform()->set_localScale({1, 1, 1});
}

void RestaurantHandler::OnButtonPayClick() {
  if (_paid || FilledPlaces() < kPlaces) return;
  Framework::AudioHelper::PlayClickWithHaptic();
  if (DataManager::Instance()->GetData<DataUser>()->GetMoney() < _price) {
    // Returns with _paid still false, so the player can swap dishes and press Pay again.
    UiManager->ShowPopup<PopupEnoughMoney>();
    return;
  }
  PayFood();
}

// The coins leave the balance (and the saved record) before the fade: the meal is bought once.
void RestaurantHandler::PayFood() {
  // Set before anything else, so neither another press nor a belt tap can alter the order while
  // the fade runs.
  _paid = true;
  buttonPay->interactable = false;
  StopButtonPlayAnim();
  Framework::AudioHelper::PlaySound(ESound::buying);
  MoneyManager::Instance()->UpdateMoney(-_price);
  // The callback runs later, when this screen may be gone; the reference lets it check.
  eng::Ref<RestaurantHandler> self(this);
  ServiceLocator::Global()->Get<SceneLoader>()->Translate([self] {
    if (!self) return;
    RestaurantManager::Instance()->ShowScreenLive();
    // Place and meal dish are matched by index, so a dish is served where it was put.
    for (size_t i = 0; i < self->dishesOnTable.size() && i < self->dishesOnConveyor.size(); ++i)
      if (self->dishesOnConveyor[i])
        self->dishesOnTable[i]->Init(self->dishesOnConveyor[i]->GetData());
  });
}

void RestaurantHandler::OnBtnBackClicked() {
  Framework::AudioHelper::PlayClickWithHaptic();
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::HomeScene);
}

void RestaurantHandler::Refresh() {
  for (auto& dish : dishesOnTable)
    if (dish) dish->ShowWhole();
}

}  // namespace Restaurant
