#pragma once
#include <memory>
#include <vector>

#include "game/core/data/game_data.h"
#include "game/home/order/catalogue.h"

namespace BubbleTeaGame {

// The ordered catalogues of a multi-step food, one per step of its game's step list: the step at
// index i offers ItemAssets[i]. Found through DataManager::GetAsset; the burger's catalogue list
// derives from it under its own type name.
class BubbleTeaAsset : public GameAsset {
  ENG_TYPE_NAME("BubbleTeaGame.BubbleTeaAsset")
 public:
  std::vector<std::shared_ptr<Games::Common::ItemAsset>> ItemAssets;

  // ItemAssets[index]; null outside the list.
  Games::Common::ItemAsset* GetItemAsset(int index) const;
  // The position of that catalogue in ItemAssets, or -1.
  int GetIndex(const Games::Common::ItemAsset* asset) const;
  int Count() const { return static_cast<int>(ItemAssets.size()); }
};

}  // namespace BubbleTeaGame
