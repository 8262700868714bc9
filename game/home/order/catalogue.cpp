/*
 * Finds food items in their catalogues and keeps, for each food category, the list of item IDs the
 * player has unlocked. Loading takes the save, or builds a new one, and adds the items the
 * catalogue marks as unlocked from the start. Callers turn a category name or type into a position
 * and use that position for every later question; UnlockItem saves as soon as something is added.
 * The Jelly and Dalgona parts name their own catalogue and look up sprites by mold and colour or
 * by presser, logging an ID they can't find.
 */
#include "game/home/order/catalogue.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/data/data_manager.h"
#include "game/framework/framework_utility.h"

using Games::Common::BaseItemData;
using Games::Common::EUnlockType;
using Games::Common::ItemAsset;

// Empty entries are skipped, and with duplicate IDs the first one wins. The list keeps ownership
// of the returned item.
BaseItemData* ItemAsset::GetItemDataByID(int itemID) const {
  for (const auto& d : DataList)
    if (d && d->ID == itemID) return d.get();
  return nullptr;
}

ItemAsset* FoodItemsAsset::GetItemAsset(int index) const {
  // GetIndex answers -1 for an unknown asset, and that comes back from here as null.
  if (index < 0 || index >= static_cast<int>(Items.size())) return nullptr;
  return Items[static_cast<size_t>(index)].get();
}

// Compares addresses, not contents: another asset with the same name is not a match.
int FoodItemsAsset::GetIndex(const ItemAsset* asset) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i].get() == asset) return static_cast<int>(i);
  return -1;
}

ItemAsset* FoodItemsAsset::GetItemAssetByName(std::string_view name) const {
  for (const auto& a : Items)
    if (a && a->Name == name) return a.get();
  return nullptr;
}

// Gives the position, not the ID: in a list with IDs 5 and 7, ID 7 gives 1. Empty entries still
// count towards the position, so the result fits GetItemDataByIndex.
int ItemAsset::GetItemDataIndexByID(int itemID) const {
  for (size_t i = 0; i < DataList.size(); ++i)
    if (DataList[i] && DataList[i]->ID == itemID) return static_cast<int>(i);
  return -1;
}

BaseItemData* ItemAsset::GetItemDataByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(DataList.size())) return nullptr;
  return DataList[static_cast<size_t>(index)].get();
}

ItemAsset* FoodItemsAsset::GetItemAssetByEnum(EFoodSubDataType type) const {
  for (const auto& a : Items)
    if (a && a->Type == type) return a.get();
  return nullptr;
}

// Only adds what is missing, so it can run on every load without doubling an ID or taking away an
// earned one. With 1 and 4 unlocked and 1 and 2 free from the start, the list becomes 1, 4, 2.
void FoodUnlockData::SetupNewData(const std::vector<std::shared_ptr<BaseItemData>>& items,
                                  std::vector<int>& unlocked) {
  for (const auto& d : items)
    if (d && d->UnlockType == EUnlockType::Unlocked &&
        std::ranges::find(unlocked, d->ID) == unlocked.end())
      unlocked.push_back(d->ID);
}

// Fills the save in memory only; nothing is written until SaveData runs. Without a catalogue the
// save stays empty.
void FoodUnlockData::NewData() {
  _save = {};
  if (const FoodItemsAsset* asset = Catalogues())
    for (const auto& items : asset->Items) {
      if (!items) continue;
      _save.Data.push_back({items->Name, items->Type, {}});
      // The category is pushed first because the starting items go straight into its list.
      SetupNewData(items->DataList, _save.Data.back().UnlockedItems);
    }
}

void FoodUnlockData::SaveData() { DataManager::Instance()->SaveData(GetName(), _save); }

void FoodUnlockData::LoadData() {
  auto body = DataManager::Instance()->LoadData<FoodUnlockSave>(GetName());
  // No stored save means a first run, and NewData already adds the starting items.
  if (!body) {
    NewData();
    return;
  }
  _save = std::move(*body);
  const FoodItemsAsset* asset = Catalogues();
  if (!asset) return;
  for (size_t i = 0; i < asset->Items.size(); ++i) {
    const auto& items = asset->Items[i];
    if (!items) continue;
    // Categories are matched by name. A saved one takes its type from the current catalogue, and
    // one the save doesn't have yet is appended with an empty list.
    auto named = std::ranges::find(_save.Data, items->Name, &FoodUnlockCategory::Name);
    if (named != _save.Data.end())
      named->Type = items->Type;
    else
      _save.Data.push_back({items->Name, items->Type, {}});
    // Entries are addressed by position from here on, as every reader does.
    if (i < _save.Data.size()) SetupNewData(items->DataList, _save.Data[i].UnlockedItems);
  }
}

bool FoodUnlockData::HasUnlockedItem(int index, int itemID) const {
  // A position that doesn't exist, including the -1 of a failed search, reads as locked.
  if (index < 0 || index >= static_cast<int>(_save.Data.size())) return false;
  const auto& ids = _save.Data[static_cast<size_t>(index)].UnlockedItems;
  return std::ranges::find(ids, itemID) != ids.end();
}

// True means the item was newly added and saved. An item already owned gives false without a
// write, so a caller can't tell it from a bad position by the result alone; only the bad position
// is logged.
bool FoodUnlockData::UnlockItem(int index, int itemID) {
  if (index < 0 || index >= static_cast<int>(_save.Data.size())) {
    eng::Log::Error("{}: no unlock entry {}", GetName(), index);
    return false;
  }
  if (HasUnlockedItem(index, itemID)) return false;
  _save.Data[static_cast<size_t>(index)].UnlockedItems.push_back(itemID);
  SaveData();
  return true;
}

int FoodUnlockData::GetIndexDataByName(std::string_view name) const {
  for (size_t i = 0; i < _save.Data.size(); ++i)
    if (_save.Data[i].Name == name) return static_cast<int>(i);
  return -1;
}

int FoodUnlockData::GetIndexDataByEnum(EFoodSubDataType type) const {
  for (size_t i = 0; i < _save.Data.size(); ++i)
    if (_save.Data[i].Type == type) return static_cast<int>(i);
  return -1;
}

int FoodUnlockData::RandomOf(int index) const {
  // Both overloads of GetRandomDataUnlocked pass a position just found in the save or -1, so
  // testing for a negative value is enough before indexing.
  if (index < 0) return -1;
  const FoodUnlockCategory& c = _save.Data[static_cast<size_t>(index)];
  if (c.UnlockedItems.empty()) return index;
  return FrameWorkUtility::PickRandom(c.UnlockedItems);
}

int FoodUnlockData::GetRandomDataUnlocked(std::string_view name) const {
  return RandomOf(GetIndexDataByName(name));
}

int FoodUnlockData::GetRandomDataUnlocked(EFoodSubDataType type) const {
  return RandomOf(GetIndexDataByEnum(type));
}

namespace Jelly {

// Searches for the mold first and then for the colour within it, with a separate message for each
// miss, so the log tells which of the two is absent. The result points into the asset's own list
// and lasts only as long as that list is unchanged.
const LiquidMoldAsset::ColorData* LiquidMoldAsset::Find(int moldId, EntityColor jellyColor) const {
  auto content = std::ranges::find(Contents, moldId, &MoldContent::Id);
  if (content == Contents.end()) {
    eng::Log::Error("LiquidMoldAsset: no mold {}", moldId);
    return nullptr;
  }
  auto color = std::ranges::find(content->DataList, jellyColor, &ColorData::Color);
  if (color == content->DataList.end()) {
    eng::Log::Error("LiquidMoldAsset: no colour {} for mold {}", static_cast<int>(jellyColor),
                    moldId);
    return nullptr;
  }
  return &*color;
}

const eng::Sprite* LiquidMoldAsset::GetDataLiquid(int moldId, EntityColor jellyColor) const {
  const ColorData* c = Find(moldId, jellyColor);
  return c ? c->LiquidSprite : nullptr;
}

const eng::Sprite* LiquidMoldAsset::GetSpriteMoldShape(int moldId, EntityColor jellyColor) const {
  const ColorData* c = Find(moldId, jellyColor);
  if (!c) return nullptr;
  // A colour can exist without pictures, so the list is tested before its first entry is taken.
  if (c->JellySprites.empty()) {
    eng::Log::Error("LiquidMoldAsset: no picture for mold {} colour {}", moldId,
                    static_cast<int>(jellyColor));
    return nullptr;
  }
  return c->JellySprites[0];
}

// There is one step per picture: three pictures give 3, with 2 as the last usable index. An
// unknown mold or colour gives 0.
int LiquidMoldAsset::GetMaxStep(int moldId, EntityColor jellyColor) const {
  const ColorData* c = Find(moldId, jellyColor);
  return c ? static_cast<int>(c->JellySprites.size()) : 0;
}

// The caller gets its own copy of the list, though the sprites it points to are shared.
std::vector<const eng::Sprite*> LiquidMoldAsset::GetJellyDataSprites(int moldId,
                                                                     EntityColor jellyColor) const {
  const ColorData* c = Find(moldId, jellyColor);
  return c ? c->JellySprites : std::vector<const eng::Sprite*>{};
}

// Deals the loose Sprites out to the molds from the front, up to three each, into the colour slot
// IndexLiquid. Seven sprites over three molds go out as 3, 3 and 1. What has been dealt is removed
// from Sprites, so a second call carries on with what is left.
void LiquidMoldAsset::UpdateData() {
  constexpr size_t kContents = 6, kPerEntry = 3;
  for (size_t i = 0; i < kContents && i < Contents.size(); ++i) {
    auto& list = Contents[i].DataList;
    // A mold without that slot is passed over and uses up no sprites, so the next mold gets them.
    if (IndexLiquid < 0 || IndexLiquid >= static_cast<int>(list.size())) continue;
    // Near the end fewer than three may be left; the smaller count keeps the ranges below inside
    // the list.
    size_t n = std::min(kPerEntry, Sprites.size());
    list[static_cast<size_t>(IndexLiquid)].JellySprites.assign(Sprites.begin(),
                                                               Sprites.begin() + n);
    // Removed only after the copy above, so the next mold again starts from the front.
    Sprites.erase(Sprites.begin(), Sprites.begin() + n);
  }
}

// This is the hook through which the shared unlock code reaches the jelly items; NewData and
// LoadData both accept null from it.
const FoodItemsAsset* JellyData::Catalogues() const {
  return DataManager::Instance()->GetAsset<JellyAsset>();
}

}  // namespace Jelly

namespace Dalgona {

// The returned shape stays owned by ShapeDataList. A miss is logged here, so the sprite getters
// below just pass the null on.
const PrintShapeDataItem* PrintShapeAsset::Find(int presserId) const {
  auto it = std::ranges::find(ShapeDataList, presserId, &PrintShapeDataItem::ID);
  if (it != ShapeDataList.end()) return &*it;
  eng::Log::Error("PrintShapeAsset: no shape {}", presserId);
  return nullptr;
}

const eng::Sprite* PrintShapeAsset::GetCandySprite(int presserId) const {
  const PrintShapeDataItem* shape = Find(presserId);
  return shape ? shape->CandyShapeSprite : nullptr;
}

const eng::Sprite* PrintShapeAsset::GetPresserSprite(int presserId) const {
  const PrintShapeDataItem* shape = Find(presserId);
  return shape ? shape->PresserSprite : nullptr;
}

const PrintShapeDataItem* PrintShapeAsset::ShapeOrFirst(int presserId) const {
  const PrintShapeDataItem* shape = Find(presserId);
  // With an empty list there is no first shape to fall back on, so the result can still be null
  // and callers have to test it.
  if (shape || ShapeDataList.empty()) return shape;
  // An unknown presser leaves two messages, the miss from Find and this one, which says that a
  // replacement was used.
  eng::Log::Error("PrintShapeAsset: shape {} is not in ShapeDataList; the first shape stands in",
                  presserId);
  return &ShapeDataList.front();
}

// The unlock rules are the same as for jelly; only the catalogue differs.
const FoodItemsAsset* DalgonaData::Catalogues() const {
  return DataManager::Instance()->GetAsset<DalgonaAsset>();
}

}  // namespace Dalgona
