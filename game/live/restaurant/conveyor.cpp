/*
 * Builds a belt from two rows of dish copies, slides it in a loop, and carries a tapped dish
 * between belt and table. Conveyor::Create makes both rows, pairs the two copies of an entry and
 * sets itemCount; Start reads that count, so Create has to run first. A tap goes through OnClicked
 * to the restaurant handler, which calls MoveToTable back if it accepts the tap. The copies share
 * one rule: while one is on the table, its partner is hidden.
 */
#include "game/live/restaurant/conveyor.h"

#include <fmt/format.h>

#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/service_locator.h"
#include "game/live/restaurant/restaurant_handler.h"
#include "uikit/wiring.h"

namespace Restaurant {

// Gap included, so n dishes take n steps: a 200 wide cell with spacing 20 gives 220, and five
// dishes make a row of 1100.
float Conveyor::Step() const {
  const float cell = dishTemplate->GetComponent<eng::RectTransform>()->sizeDelta().x;
  return cell + gridLayoutGroup->spacing;
}

void Conveyor::Create() {
  GameScenes::CheckWired(TypeName(), {{"dishTemplate", dishTemplate},
                                      {"CovenyorRect", CovenyorRect},
                                      {"loopCovenyorRect", loopCovenyorRect},
                                      {"gridLayoutGroup", gridLayoutGroup}});
  if (!data) return;
  for (const DishOnConveyorData& entry : data->Dishes) {
    auto* a = eng::Instantiate(dishTemplate->gameObject(), CovenyorRect.get())
                  ->GetComponent<DishOnConveyor>();
    auto* b = eng::Instantiate(dishTemplate->gameObject(), loopCovenyorRect.get())
                  ->GetComponent<DishOnConveyor>();
    a->gameObject()->set_name("BeltDish" + std::to_string(itemCount + 1));
    b->gameObject()->set_name("BeltDishCopy" + std::to_string(itemCount + 1));
    a->Init(entry, b);
    b->Init(entry, a);
    // Named by the dish, so a dish can be found and tapped by its name.
    a->displayRect->gameObject()->set_name(entry.DataSO->Name + "Dish");
    b->displayRect->gameObject()->set_name(entry.DataSO->Name + "DishCopy");
    dishes.emplace_back(a);
    dishes.emplace_back(b);
    ++itemCount;
  }
  // The first row's copies were added to the same parent after this rect, so it goes to the end to
  // be laid out behind them.
  loopCovenyorRect->SetAsLastSibling();
  const float row = Step() * static_cast<float>(itemCount);
  loopCovenyorRect->set_sizeDelta({row, kHeight});
  CovenyorRect->set_sizeDelta({2 * row, kHeight});
}

void Conveyor::Start() {
  if (itemCount == 0) return;
  // One pass moves the belt by one row, so the two rows of copies never show an end.
  const float row = Step() * static_cast<float>(itemCount);
  const float y = CovenyorRect->anchoredPosition().y;
  // The belt starts and ends exactly one row apart, where both rows show the same dishes, so the
  // jump back is not seen. With a row of 1100, five dishes and speed 1, it goes from -1100 to 0 in
  // 5 seconds; flip swaps the ends.
  CovenyorRect->set_anchoredPosition({flip ? 0 : -row, y});
  eng::DOAnchorPos(CovenyorRect.get(), {flip ? -row : 0, y}, speed * static_cast<float>(itemCount))
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Restart);
}

}  // namespace Restaurant

void DishOnConveyor::Init(const DishOnConveyorData& data, DishOnConveyor* clone) {
  dish = data;
  dishClone = clone;
  priceText->text = fmt::format("{0}$", data.Cost);
  displayImage->set_sprite(data.DataSO->Data.FoodSprite);
  // Clearing first keeps a repeated Init from making one tap count twice.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(this, [this] { OnClicked(); });
}

void DishOnConveyor::OnClicked() {
  Framework::AudioHelper::PlayClickWithHaptic();
  Restaurant::RestaurantHandler* handler = nullptr;
  // The flag is not changed here: MoveToTable flips it, so a tap the handler refuses leaves the
  // dish as it was.
  if (ServiceLocator::ForSceneOf(this)->TryGet(handler))
    handler->OnDishOnConvenyorClick(!isMovedToTable, this);
}

void DishOnConveyor::SetDisplay(bool display) {
  displayRect->gameObject()->SetActive(display);
  button->interactable = display;
}

void DishOnConveyor::MoveToTable(eng::RectTransform* tableRect) {
  eng::RectTransform* picture = displayRect.get();
  if (!isMovedToTable) {
    priceText->transform()->parent()->gameObject()->SetActive(false);
    picture->SetParent(tableRect, true);
    moveTween = eng::DOAnchorPos(picture, {0, 0}, kMoveSeconds);
    // Only the partner is disabled; this copy's button stays active, so the next tap can bring the
    // dish back.
    dishClone->SetDisplay(false);
    isMovedToTable = true;
    return;
  }
  priceText->transform()->parent()->gameObject()->SetActive(true);
  // A tap within the 0.65 s flight finds the tween still running; left alive, it would go on
  // moving the picture after its return to the belt.
  moveTween.Kill();
  picture->SetParent(transform(), false);
  picture->set_anchoredPosition({0, 0});
  // The partner was hidden meanwhile, so both pictures grow from nothing together and the rows
  // match again.
  for (eng::RectTransform* rt : {picture, dishClone->displayRect.get()}) {
    rt->set_localScale({0, 0, 0});
    eng::DOScale(rt, eng::Vector3{1, 1, 0}, kPopSeconds).SetEase(eng::Ease::OutQuint);
  }
  dishClone->SetDisplay(true);
  isMovedToTable = false;
}
