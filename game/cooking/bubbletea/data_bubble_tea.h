#pragma once
#include <vector>

#include "engine/platform/json_record.h"
#include "game/core/data/game_data.h"

namespace BubbleTeaGame {

class BubbleTeaAsset;

// The unlocked item ids of one catalogue, in the order they were unlocked, without repeats.
struct DataUnlocked {
  int ID = 0;  // the catalogue's index
  std::vector<int> UnlockedItems;
};
ENG_RECORD_FIELDS(DataUnlocked, ID, UnlockedItems)

// One entry per catalogue of BubbleTeaAsset::ItemAssets, in catalogue order.
struct DataSaveBubbleTea {
  std::vector<DataUnlocked> DataUnlockedList;
};
ENG_RECORD_FIELDS(DataSaveBubbleTea, DataUnlockedList)

// The bubble tea unlock record, saved as "BubbleTeaGame.DataBubbleTea". A new record unlocks
// every catalogue's free items and is first written by the first UnlockItem (or the pause and
// quit saves). A record saved before the catalogue list grew gets the new catalogues' free ids
// when it loads. Without the catalogue list (a broken file) the record is left as stored: it is
// neither extended nor written.
class DataBubbleTea : public GameData {
  ENG_COMPONENT(DataBubbleTea, "BubbleTeaGame.DataBubbleTea")
 public:
  DataSaveBubbleTea& DataSave() { return _dataSave; }

  void NewData() override;
  void SaveData() override;
  void LoadData() override;

  // Appends the id to that catalogue's list and saves at once; false when it was there already
  // or the index names no catalogue.
  bool UnlockItem(int index, int itemID);
  bool HasUnlockedItem(int index, int itemID) const;

 private:
  static const BubbleTeaAsset* Catalogues();
  static DataUnlocked FreeItemsOf(const BubbleTeaAsset& asset, int index);
  const DataUnlocked* Entry(int index) const;

  DataSaveBubbleTea _dataSave;
  bool _backed = false;  // made or loaded against the catalogue list
};

}  // namespace BubbleTeaGame
