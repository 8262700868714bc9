/*
 * Keeps the unlocked item ids of each catalogue in memory and moves them to and from the data
 * manager. NewData and LoadData both set _backed from whether the catalogue asset was found, and
 * SaveData obeys that flag, so one of them has to run before an unlock can be stored. Lookups go
 * through Entry, which turns an index outside the list into null.
 */
#include "game/cooking/bubbletea/data_bubble_tea.h"

#include <algorithm>

#include "game/cooking/common/bubble_tea_asset.h"
#include "game/core/data/data_manager.h"

namespace BubbleTeaGame {

using Games::Common::EUnlockType;

const BubbleTeaAsset* DataBubbleTea::Catalogues() {
  return DataManager::Instance()->GetAsset<BubbleTeaAsset>();
}

DataUnlocked DataBubbleTea::FreeItemsOf(const BubbleTeaAsset& asset, int index) {
  // A catalogue with no item asset still yields an entry with an empty list, so list position and
  // catalogue index stay equal.
  DataUnlocked entry{index, {}};
  if (const auto* items = asset.GetItemAsset(index))
    for (const auto& d : items->DataList)
      if (d && d->UnlockType == EUnlockType::Unlocked) entry.UnlockedItems.push_back(d->ID);
  return entry;
}

void DataBubbleTea::NewData() {
  _dataSave = {};
  const BubbleTeaAsset* asset = Catalogues();
  _backed = asset != nullptr;
  if (!asset) return;
  for (int i = 0; i < asset->Count(); ++i)
    _dataSave.DataUnlockedList.push_back(FreeItemsOf(*asset, i));
}

void DataBubbleTea::SaveData() {
  if (!_backed) return;  // nothing was made from the catalogues: keep what is stored
  DataManager::Instance()->SaveData(GetName(), _dataSave);
}

void DataBubbleTea::LoadData() {
  auto body = DataManager::Instance()->LoadData<DataSaveBubbleTea>(GetName());
  if (!body) {
    NewData();  // an unreadable record was set aside by the data manager
    return;
  }
  _dataSave = std::move(*body);
  const BubbleTeaAsset* asset = Catalogues();
  _backed = asset != nullptr;
  // With 3 stored entries and 5 catalogues the loop adds only indexes 3 and 4; the stored entries
  // are not changed.
  if (!asset) return;
  // Catalogues added since the record was saved start with their free items.
  for (int i = static_cast<int>(_dataSave.DataUnlockedList.size()); i < asset->Count(); ++i)
    _dataSave.DataUnlockedList.push_back(FreeItemsOf(*asset, i));
}

const DataUnlocked* DataBubbleTea::Entry(int index) const {
  if (index < 0 || index >= static_cast<int>(_dataSave.DataUnlockedList.size())) return nullptr;
  return &_dataSave.DataUnlockedList[static_cast<size_t>(index)];
}

bool DataBubbleTea::UnlockItem(int index, int itemID) {
  const DataUnlocked* entry = Entry(index);
  if (!entry) {
    eng::Log::Error("{}: no catalogue {} to unlock item {} in", GetName(), index, itemID);
    return false;
  }
  if (HasUnlockedItem(index, itemID)) return false;
  // Entry hands out a const pointer, so the append goes through the index it has just checked.
  _dataSave.DataUnlockedList[static_cast<size_t>(index)].UnlockedItems.push_back(itemID);
  SaveData();
  return true;
}

bool DataBubbleTea::HasUnlockedItem(int index, int itemID) const {
  const DataUnlocked* entry = Entry(index);
  return entry && std::ranges::find(entry->UnlockedItems, itemID) != entry->UnlockedItems.end();
}

}  // namespace BubbleTeaGame
