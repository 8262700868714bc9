/*
 * Keeps the record of unlocked burger items and brings it in line with the catalogue. New and
 * loaded records both pass through AddMissingFreeItems, which adds what the catalogue offers for
 * free and removes nothing. UnlockItem adds single items during play and saves after each
 * addition.
 */
#include "game/cooking/burger/data_burger.h"

#include <algorithm>

#include "game/cooking/burger/burger_asset.h"
#include "game/core/data/data_manager.h"

namespace BurgerGame {

const BurgerAsset* DataBurger::Catalogue() const {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetAsset<BurgerAsset>() : nullptr;
}

// Skips ids already present, so it can run on every load: a list of 1, 4 with free items 1 and 2
// becomes 1, 4, 2.
void DataBurger::SetupNewData(
    const std::vector<std::shared_ptr<Games::Common::BaseItemData>>& items,
    std::vector<int>& unlockedList) {
  for (const auto& item : items)
    if (item && item->UnlockType == Games::Common::EUnlockType::Unlocked &&
        std::ranges::find(unlockedList, item->ID) == unlockedList.end())
      unlockedList.push_back(item->ID);
}

void DataBurger::NewData() {
  _dataSave = {};
  AddMissingFreeItems();
}

void DataBurger::AddMissingFreeItems() {
  const BurgerAsset* asset = Catalogue();
  if (!asset) return;
  auto& list = _dataSave.DataUnlockedList;
  for (int i = 0; i < asset->Count(); ++i) {
    // Entries are matched by ID, not by position, so their order in a saved record does not
    // matter.
    auto it = std::ranges::find_if(list, [i](const DataUnlocked& d) { return d.ID == i; });
    if (it == list.end()) {
      list.push_back({i, {}});
      // push_back may move the list's storage, so the iterator is taken afresh.
      it = list.end() - 1;
    }
    if (const auto* items = asset->GetItemAsset(i))
      SetupNewData(items->DataList, it->UnlockedItems);
  }
}

void DataBurger::SaveData() {
  if (!Catalogue()) return;
  DataManager::Instance()->SaveData(GetName(), _dataSave);
}

void DataBurger::LoadData() {
  auto body = DataManager::Instance()->LoadData<DataSaveBurger>(GetName());
  if (!body) {
    NewData();
    return;
  }
  _dataSave = std::move(*body);
  AddMissingFreeItems();
}

// Creates the entry for an index that has none. An item already held returns false without a save.
bool DataBurger::UnlockItem(int index, int itemID) {
  auto& list = _dataSave.DataUnlockedList;
  auto it = std::ranges::find_if(list, [index](const DataUnlocked& d) { return d.ID == index; });
  if (it == list.end()) {
    list.push_back({index, {}});
    it = list.end() - 1;
  }
  if (std::ranges::find(it->UnlockedItems, itemID) != it->UnlockedItems.end()) return false;
  it->UnlockedItems.push_back(itemID);
  SaveData();
  return true;
}

bool DataBurger::HasUnlockedItem(int index, int itemID) const {
  for (const auto& d : _dataSave.DataUnlockedList)
    if (d.ID == index) return std::ranges::find(d.UnlockedItems, itemID) != d.UnlockedItems.end();
  return false;
}

}  // namespace BurgerGame
