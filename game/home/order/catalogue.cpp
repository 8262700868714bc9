#include "game/home/order/catalogue.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/data/data_manager.h"
#include "game/framework/framework_utility.h"

using Games::Common::BaseItemData;
using Games::Common::EUnlockType;
using Games::Common::ItemAsset;

BaseItemData* ItemAsset::GetItemDataByID(int itemID) const {
  for (const auto& d : DataList)
    if (d && d->ID == itemID) return d.get();
  return nullptr;
}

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

FoodUnlockCategory FoodUnlockData::NewCategory(const ItemAsset& items) {
  FoodUnlockCategory c{items.Name, items.Type, {}};
  for (const auto& d : items.DataList)
    if (d && d->UnlockType == EUnlockType::Unlocked) c.UnlockedItems.push_back(d->ID);
  return c;
}

void FoodUnlockData::NewData() {
  _save = {};
  if (const FoodItemsAsset* asset = Catalogues())
    for (const auto& items : asset->Items)
      if (items) _save.Categories.push_back(NewCategory(*items));
}

void FoodUnlockData::SaveData() { DataManager::Instance()->SaveData(GetName(), _save); }

void FoodUnlockData::LoadData() {
  auto body = DataManager::Instance()->LoadData<FoodUnlockSave>(GetName());
  if (!body) {
    NewData();
    return;
  }
  _save = std::move(*body);
  const FoodItemsAsset* asset = Catalogues();
  if (!asset) return;
  for (const auto& items : asset->Items) {
    if (!items) continue;
    bool held = std::ranges::any_of(
        _save.Categories, [&](const FoodUnlockCategory& c) { return c.Type == items->Type; });
    if (!held) _save.Categories.push_back(NewCategory(*items));
  }
}

int FoodUnlockData::GetRandomDataUnlocked(EFoodSubDataType type) const {
  for (size_t i = 0; i < _save.Categories.size(); ++i) {
    const FoodUnlockCategory& c = _save.Categories[i];
    if (c.Type != type) continue;
    if (c.UnlockedItems.empty()) return static_cast<int>(i);
    return FrameWorkUtility::PickRandom(c.UnlockedItems);
  }
  return -1;
}

namespace Jelly {

const eng::Sprite* LiquidMoldAsset::GetSpriteMoldShape(int moldId, EntityColor jellyColor) const {
  auto content = std::ranges::find(Contents, moldId, &MoldContent::Id);
  if (content == Contents.end()) {
    eng::Log::Error("LiquidMoldAsset: no mold {}", moldId);
    return nullptr;
  }
  auto color = std::ranges::find(content->DataList, jellyColor, &ColorData::Color);
  if (color == content->DataList.end() || color->JellySprites.empty()) {
    eng::Log::Error("LiquidMoldAsset: no picture for mold {} colour {}", moldId,
                    static_cast<int>(jellyColor));
    return nullptr;
  }
  return color->JellySprites[0];
}

const FoodItemsAsset* JellyData::Catalogues() const {
  return DataManager::Instance()->GetAsset<JellyAsset>();
}

}  // namespace Jelly

namespace Dalgona {

const eng::Sprite* PrintShapeAsset::GetCandySprite(int presserId) const {
  auto it = std::ranges::find(ShapeDataList, presserId, &PrintShapeDataItem::ID);
  if (it == ShapeDataList.end()) {
    eng::Log::Error("PrintShapeAsset: no shape {}", presserId);
    return nullptr;
  }
  return it->CandyShapeSprite;
}

const FoodItemsAsset* DalgonaData::Catalogues() const {
  return DataManager::Instance()->GetAsset<DalgonaAsset>();
}

}  // namespace Dalgona
