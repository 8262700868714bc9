#pragma once
#include "game/making/frame/item_panel.h"

namespace Jelly {

// The jelly game's strip: "Jelly.JellyData" and the JellyItemUI cells.
class ItemPanel : public Making::ItemPanel {
  ENG_COMPONENT(ItemPanel, "Jelly.ItemPanel")
 public:
  FoodUnlockData* Record() const override;
  int UnlockIndex() const override;
  PoolType CellPool() const override { return PoolType::JellyItemUI; }
};

}  // namespace Jelly
