#pragma once
#include "game/cooking/common/base_item_panel.h"

namespace BubbleTeaGame {

// The bubble tea strip: a cell is free when the bubble tea record holds its id for the current
// step; a chosen item goes to the controller, which records every choice and applies it.
class ItemPanel : public BaseItemPanel {
  ENG_COMPONENT(ItemPanel, "BubbleTeaGame.ItemPanel")
 public:
  void SetupItemUI(const BaseItemData& itemData, ItemUI* itemUI) override;
  void SelectedItemUI(ItemUI* itemUI) override;
};

}  // namespace BubbleTeaGame
