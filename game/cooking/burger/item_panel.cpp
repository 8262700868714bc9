/*
 * Links the burger's item strip to the unlock record and the controller: cells are set up with the
 * lock state for the current step, and a picked item's id goes to the controller.
 */
#include "game/cooking/burger/item_panel.h"

#include "game/cooking/burger/burger_controller.h"
#include "game/cooking/burger/data_burger.h"
#include "game/core/data/data_manager.h"

namespace BurgerGame {

void ItemPanel::SetupItemUI(const BaseItemData& itemData, BubbleTeaGame::ItemUI* itemUI) {
  BurgerController* c = BurgerController::HasInstance() ? BurgerController::Instance() : nullptr;
  auto* record = DataManager::Instance()->GetData<DataBurger>();
  // Without a controller or a record the item is shown as locked.
  bool unlocked = c && record && record->HasUnlockedItem(c->CurrentStep(), itemData.ID);
  SetupCell(itemData, itemUI, unlocked);
}

void ItemPanel::SelectedItemUI(BubbleTeaGame::ItemUI* itemUI) {
  BaseItemPanel::SelectedItemUI(itemUI);
  if (BurgerController::HasInstance())
    BurgerController::Instance()->CreateItemSelected(itemUI->GetItemID());
}

}  // namespace BurgerGame
