#pragma once
#include "game/cooking/common/base_item_panel.h"

namespace BurgerGame {

// The burger's item strip: locks come from the burger record, a pick goes to the controller
// (which records it).
class ItemPanel : public BubbleTeaGame::BaseItemPanel {
  ENG_COMPONENT(ItemPanel, "BurgerGame.ItemPanel")
 public:
  void SetupItemUI(const BaseItemData& itemData, BubbleTeaGame::ItemUI* itemUI) override;
  void SelectedItemUI(BubbleTeaGame::ItemUI* itemUI) override;
};

}  // namespace BurgerGame
