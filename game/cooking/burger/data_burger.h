#pragma once
#include <vector>

#include "engine/platform/json_record.h"
#include "game/core/data/game_data.h"
#include "game/home/order/catalogue.h"

namespace BurgerGame {

class BurgerAsset;

// The burger's unlock record: one entry per catalogue index, the unlocked ids in unlock order.
class DataBurger : public GameData {
  ENG_COMPONENT(DataBurger, "BurgerGame.DataBurger")
 public:
  struct DataUnlocked {
    int ID = 0;
    std::vector<int> UnlockedItems;
  };
  struct DataSaveBurger {
    std::vector<DataUnlocked> DataUnlockedList;
  };

  DataSaveBurger& DataSave() { return _dataSave; }

  void NewData() override;
  // Writes nothing while the catalogue is missing, so a broken catalogue never costs a record.
  void SaveData() override;
  // A record saved before a catalogue grew gets the new catalogues and free items.
  void LoadData() override;

  static void SetupNewData(const std::vector<std::shared_ptr<Games::Common::BaseItemData>>& items,
                           std::vector<int>& unlockedList);
  // True when newly added (then saved).
  bool UnlockItem(int index, int itemID);
  bool HasUnlockedItem(int index, int itemID) const;

 private:
  const BurgerAsset* Catalogue() const;
  void AddMissingFreeItems();
  DataSaveBurger _dataSave;
};

ENG_RECORD_FIELDS(DataBurger::DataUnlocked, ID, UnlockedItems)
ENG_RECORD_FIELDS(DataBurger::DataSaveBurger, DataUnlockedList)

}  // namespace BurgerGame
