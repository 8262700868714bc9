/*
 * Looks catalogues up by position and by pointer identity: an equal but separate catalogue is not
 * found, and no catalogue appears under index -1.
 */
#include "game/cooking/common/bubble_tea_asset.h"

namespace BubbleTeaGame {

using Games::Common::ItemAsset;

ItemAsset* BubbleTeaAsset::GetItemAsset(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return ItemAssets[static_cast<size_t>(index)].get();
}

int BubbleTeaAsset::GetIndex(const ItemAsset* asset) const {
  if (!asset) return -1;
  for (int i = 0; i < Count(); ++i)
    if (ItemAssets[static_cast<size_t>(i)].get() == asset) return i;
  return -1;
}

}  // namespace BubbleTeaGame
