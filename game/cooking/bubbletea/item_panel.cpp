/*
 * Connects the item strip to the controller: cells take their lock state from its unlock record,
 * and a selection is handed back by item id.
 */
#include "game/cooking/bubbletea/item_panel.h"

#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/data_bubble_tea.h"

namespace BubbleTeaGame {

void ItemPanel::SetupItemUI(const BaseItemData& itemData, ItemUI* itemUI) {
  BubbleTeaController* controller = BubbleTeaController::Instance();
  DataBubbleTea* record = controller ? controller->Record() : nullptr;
  // Without a controller or record the cell shows as locked; the short circuit also keeps a null
  // controller from being used.
  bool unlocked = record && record->HasUnlockedItem(controller->CurrentStep(), itemData.ID);
  SetupCell(itemData, itemUI, unlocked);
}

void ItemPanel::SelectedItemUI(ItemUI* itemUI) {
  if (!itemUI) return;
  BaseItemPanel::SelectedItemUI(itemUI);
  if (BubbleTeaController* controller = BubbleTeaController::Instance())
    controller->CreateItemSelected(itemUI->GetItemID());
}

}  // namespace BubbleTeaGame
