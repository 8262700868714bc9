/*
 * Keeps one cup on the drink: the step starts by putting on a free one and later choices swap it.
 * CreateCup does the replacing for both paths, while SwapCup wraps it in the slide out and in. The
 * position stored in OnStart is the resting place both slides refer to, so OnStart must run before
 * any swap.
 */
#include "game/cooking/bubbletea/step_cup.h"

#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/item_panel.h"
#include "game/cooking/bubbletea/screen_in_game.h"

namespace BubbleTeaGame {

Cup* StepCup::CreateCup(int itemID) {
  BubbleTeaCup* drink = Drink();
  if (!drink) return nullptr;
  // The old cup is despawned and cleared first, so if the new item has no template the drink holds
  // null and not a cup already returned to its pool.
  if (Cup* old = drink->CurrentCup()) {
    old->DespawnSelf();
    drink->SetCup(nullptr);
  }
  const eng::Transform* templ = ItemTemplate(itemID);
  if (!templ) return nullptr;
  Cup* cup = CreateItem<Cup>(templ, drink->transform());
  if (!cup) return nullptr;
  cup->transform()->set_localPosition({});
  drink->SetCup(cup);
  return cup;
}

int StepCup::FirstFreeItemID() const {
  ItemPanel* strip = Strip();
  if (!strip) return -1;
  // With two or more free cups the shuffle has put one first; with fewer the strip keeps the
  // data order, and the cup put on for nothing must still be a free one.
  for (const auto& cell : strip->itemList)
    if (cell && cell->UnlockType() == Games::Common::EUnlockType::Unlocked)
      return cell->GetItemID();
  return strip->GetFirstItemID();
}

void StepCup::OnStart() {
  StepBase::OnStart();
  ItemPanel* strip = Strip();
  int first = FirstFreeItemID();
  if (Cup* cup = CreateCup(first)) _targetPos = cup->transform()->localPosition();
  if (ScreenInGame) ScreenInGame->SetActiveButtonNextStep(true);
  if (strip) strip->SetSelectedItemUI(first);
  // This cup was not picked by the player, so the controller is told of it here; otherwise
  // pressing Next at once would check the order against some earlier item.
  if (Controller) Controller->SetLastItemID(first);
  Hint(EPointType::NextButton, 2);
}

void StepCup::OnUpdateStep(int itemID) {
  StepBase::OnUpdateStep(itemID);
  if (ItemPanel* strip = Strip()) {
    // The mask and the disabled Next hold until SwapCup lifts them, which keeps a second swap from
    // starting while the old cup is still sliding out.
    strip->SetActiveMask(true);
    strip->SetSelectedItemUI(itemID);
  }
  if (ScreenInGame) ScreenInGame->SetInteractableButtonNext(false);
  eng::StartRoutine(this, SwapCup(itemID));
}

eng::Routine StepCup::SwapCup(int itemID) {
  _swapping = true;
  BubbleTeaCup* drink = Drink();
  if (Cup* old = drink ? drink->CurrentCup() : nullptr) {
    eng::Task out = old->OnHide(_targetPos);
    co_await out;
  }
  // The new cup's slide is not awaited, so the strip and Next are released as soon as it begins.
  if (Cup* cup = CreateCup(itemID)) cup->OnShow(_targetPos);
  if (ItemPanel* strip = Strip()) strip->SetActiveMask(false);
  if (ScreenInGame) ScreenInGame->SetInteractableButtonNext(true);
  _swapping = false;
}

void StepCup::OnComplete(std::function<void()> onCompleted) {
  // Repeats the release at the end of SwapCup, so neither block outlasts the step.
  if (ItemPanel* strip = Strip()) strip->SetActiveMask(false);
  if (ScreenInGame) ScreenInGame->SetInteractableButtonNext(true);
  StandardComplete(std::move(onCompleted));
}

}  // namespace BubbleTeaGame
